/*
 * Builds one short turn-and-wait sequence and wraps it in an endless repeat, new for each caller.
 */
#include "core/scene/SceneActions.h"

#include "engine/actions/Delay.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"

engine::Action* spinnerSteps() {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(0, 22.5f), engine::Delay::create(0.045)}));
}
