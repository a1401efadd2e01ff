#pragma once

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

// A running director over a 480 x 320 design canvas on a 480 x 320 frame, with the resource
// directory in a fresh temporary folder that holds a few images:
// "box.png" 40 x 20 px, "small.png" 10 x 10 px, "tall.png" 20 x 60 px.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    // Runs a new empty scene and returns it.
    engine::Scene* runEmptyScene();
    // Frames of dt seconds.
    void step(int frames, float dt = 1.f / 60);
    // Touch began then ended at one point, a frame apart.
    void tap(float x, float y);

    TempDir resources;
};

}  // namespace testsupport
