/*
 * Turns a node by setting its angle each step from the rotation read at start and the fraction of
 * time gone, so rounding does not add up over frames.
 */
#include "engine/actions/RotateBy.h"

#include <algorithm>

#include "engine/actions/Timing.h"
#include "engine/nodes/Node.h"

namespace engine {

RotateBy* RotateBy::create(double seconds, float degrees) {
    return static_cast<RotateBy*>((new RotateBy(seconds, degrees))->autorelease());
}

void RotateBy::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
    m_done = false;
    m_startRotation = target ? target->getRotation() : 0;
}

void RotateBy::step(double& dt) {
    m_elapsed += dt;
    dt = 0;
    const bool finished = reached(m_elapsed, m_duration);
    // A duration of 0 counts as reached, so it does not get to the division.
    const double fraction = finished ? 1.0 : m_elapsed / m_duration;
    if (m_target) m_target->setRotation(m_startRotation + float(m_degrees * fraction));
    if (finished) {
        dt = std::max(0.0, m_elapsed - m_duration);
        m_done = true;
    }
}

}  // namespace engine
