#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

void expectRect(const Rect& got, const Rect& expected) {
    EXPECT_NEAR(got.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(got.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(got.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, expected.size.height, 1e-3);
}

TEST(Letterbox, TheFrameFitsWholeWithItsAspectKeptAndIsCentredBetweenBars) {
    struct Case {
        Size frame, area;
        Rect shown;
    };
    const Case cases[] = {
        {{450, 800}, {900, 800}, {225, 0, 450, 800}},                  // a wide window: bars left and right
        {{450, 800}, {450, 1000}, {0, 100, 450, 800}},                 // a tall one: bars above and below
        {{450, 800}, {225, 400}, {0, 0, 225, 400}},                    // the same shape, smaller: no bars
        {{450, 800}, {1229.4f, 691.2f}, {420.3f, 0, 388.8f, 691.2f}},  // 90% of a 1366 x 768 screen
        {{800, 450}, {691.2f, 691.2f}, {0, 151.2f, 691.2f, 388.8f}},   // a landscape frame on a square
    };
    for (const Case& c : cases) expectRect(engine::letterbox(c.frame, c.area), c.shown);
}

TEST(Letterbox, APointOfTheWindowLandsOnTheFramePixelShownThereAndOffTheFrameOnTheBars) {
    const Size frame{450, 800}, window{900, 400};  // the frame shows at half size from x = 337.5
    struct Case {
        Vec2 window, frame;
    };
    const Case cases[] = {
        {{337.5f, 0}, {0, 0}},    {{562.5f, 400}, {450, 800}},
        {{450, 200}, {225, 400}}, {{100, 200}, {-475, 400}},  // on the left bar
        {{800, 10}, {925, 20}},                               // on the right bar
    };
    for (const Case& c : cases) {
        const Vec2 got = engine::areaToFrame(c.window, frame, window);
        EXPECT_NEAR(got.x, c.frame.x, 1e-3);
        EXPECT_NEAR(got.y, c.frame.y, 1e-3);
    }
}

}  // namespace
