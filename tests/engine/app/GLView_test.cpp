/*
 * Checks how a 480 x 320 design is scaled onto frames of other shapes under NoBorder: first the
 * visible size and origin, then the mapping of frame corners back to design points.
 */
#include "engine/app/GLView.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

TEST(GLView, TheNoBorderPolicyFillsTheFrameAndCropsTheCanvas) {
    struct Case {
        engine::Size frame;
        engine::Size visible;
        engine::Vec2 origin;
    };
    // The scale is the larger ratio: for 1080 x 1920, 1080/480 = 2.25 and 1920/320 = 6 give 6, so
    // 1080/6 = 180 points show, starting at (480 - 180) / 2 = 150.
    const Case cases[] = {
        {{1080, 1920}, {180, 320}, {150, 0}},
        {{1536, 2048}, {240, 320}, {120, 0}},
        {{480, 320}, {480, 320}, {0, 0}},
        {{1000, 320}, {480, 153.6f}, {0, 83.2f}},
    };
    for (const Case& c : cases) {
        engine::RefPtr<engine::GLView> view = engine::GLView::create("test", c.frame);
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3);
    }
}

TEST(GLView, FramePixelsMapToDesignPoints) {
    engine::RefPtr<engine::GLView> view = engine::GLView::create("test", {1080, 1920});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
    const engine::Vec2 topLeft = view->frameToDesign({0, 0});
    // Frame y runs down and design y runs up, so this corner is (150 + 180, 0).
    const engine::Vec2 bottomRight = view->frameToDesign({1080, 1920});
    EXPECT_NEAR(topLeft.x, 150, 1e-3);
    EXPECT_NEAR(topLeft.y, 320, 1e-3);
    EXPECT_NEAR(bottomRight.x, 330, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
}

}  // namespace
