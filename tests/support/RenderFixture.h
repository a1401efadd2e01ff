#pragma once

#include <string>

#include "engine/render/SdlCanvas.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// An engine fixture that draws into an offscreen frame, with "fonts/arial.ttf" among the resources
// and "red.png" (40 x 20), "green.png" (20 x 20) beside the fixture's other images.
class RenderFixture : public EngineFixture {
protected:
    RenderFixture();
    ~RenderFixture() override;

    // A frame of the given pixel size with the design canvas mapped onto it by the no-border policy.
    engine::SdlCanvas& useFrame(int width, int height, float contentScale = 1);
    engine::SdlCanvas& canvas() const;
    // Draws the running scene and reads the frame back.
    void drawAndRead();
    // The colour of a frame pixel of the last read, origin at the top-left.
    engine::Color4B pixel(int x, int y) const;

private:
    std::string m_shot;
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
};

bool sameColor(engine::Color4B a, engine::Color4B b, int tolerance = 2);

}  // namespace testsupport
