/*
 * Checks how a ScrollView sizes, holds and moves its inner container under drags, flings and wheel
 * steps. Positions are read as the inner offset, which runs from the view's height minus the
 * content's at the top end up to 0 at the bottom end. Drags go through the director with frames
 * stepped between the moves; further steps then let a fling or a bounce play out.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using engine::ScrollView;

class ScrollViewTest : public testsupport::EngineFixture {
protected:
    ScrollView* makeView(float innerHeight) {
        ScrollView* view = ScrollView::create();
        // The view's own size is set before the inner one, because a smaller inner size is raised
        // to it.
        view->setContentSize({480, 278.4f});
        view->setTouchEnabled(true);
        view->setBounceEnabled(true);
        view->setInertiaScrollEnabled(true);
        view->setInnerContainerSize({480, innerHeight});
        runEmptyScene()->addChild(view);
        return view;
    }
    // Spreads the way evenly over the frames: from 100 to 200 in 10 frames, the moves go to 110,
    // 120 and so on up to 200. A frame passes before each move, so the drag has a speed when it is
    // released.
    void drag(float fromY, float toY, int frames) {
        director()->touchBegan(0, {240, fromY});
        for (int i = 1; i <= frames; ++i) {
            step(1);
            director()->touchMoved(0, {240, fromY + (toY - fromY) * float(i) / float(frames)});
        }
        director()->touchEnded(0, {240, toY});
    }
};

TEST_F(ScrollViewTest, ASmallerInnerSizeIsRaisedToTheViewWithALogLine) {
    // The capture must exist before the view is made, as the line is logged while makeView sets
    // the inner size.
    testsupport::LogCapture log;
    ScrollView* view = makeView(100);
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(480, 278.4f));
    EXPECT_FALSE(log.lines().empty());
    view->setInnerContainerSize({480, 1000});
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(480, 1000));
}

TEST_F(ScrollViewTest, ScrollToTopShowsTheTopEndOfTheContent) {
    ScrollView* view = makeView(1000);
    // Starts from the bottom end, so that the jump to the top, at 278.4 - 1000 = -721.6, is a real
    // move.
    view->getInnerContainer()->setPosition(0, 0);
    view->scrollToTop();
    EXPECT_FLOAT_EQ(view->getInnerOffset(), 278.4f - 1000);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    ScrollView* view = makeView(1000);
    engine::Node* row = engine::Node::create();
    view->addChild(row, 2, 770);
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(770), row);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    // Only the children placed in the inner container go; the container itself belongs to the
    // view.
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view) << "the inner container stays";
}

TEST_F(ScrollViewTest, ADragScrollsAndTheContentCoastsAfterRelease) {
    ScrollView* view = makeView(1000);
    view->scrollToTop();
    const float top = view->getInnerOffset();
    drag(100, 200, 10);
    const float released = view->getInnerOffset();
    EXPECT_NEAR(released - top, 100, 1);
    step(60);
    EXPECT_GT(view->getInnerOffset(), released + 10) << "inertia carries it further";
    EXPECT_LE(view->getInnerOffset(), 0);
}

TEST_F(ScrollViewTest, PullingPastTheTopBouncesBack) {
    ScrollView* view = makeView(1000);
    view->scrollToTop();
    const float top = view->getInnerOffset();
    drag(200, 100, 10);
    EXPECT_LT(view->getInnerOffset(), top) << "pulled past the end, at half speed";
    // The pull is 100 long, and the content must follow by less than that.
    EXPECT_GT(view->getInnerOffset(), top - 100);
    // These frames give the bounce time to finish, and it must end exactly at the top.
    step(120);
    EXPECT_FLOAT_EQ(view->getInnerOffset(), top);
}

TEST_F(ScrollViewTest, AWheelMovesTheContentAsADragWouldHeldAtBothEndsAndLeavesNoFling) {
    ScrollView* view = makeView(1000);
    view->scrollToTop();
    const float top = view->getInnerOffset();
    // Only the difference between the two points counts: 130 - 100 moves the content by 30.
    view->scrollBy({240, 100}, {240, 130});
    EXPECT_FLOAT_EQ(view->getInnerOffset(), top + 30);
    view->scrollBy({240, 100}, {240, 70});
    EXPECT_FLOAT_EQ(view->getInnerOffset(), top);
    // Bouncing is enabled, yet 20 past the end moves nothing, where a drag would pull the content
    // over.
    view->scrollBy({240, 100}, {240, 50});
    EXPECT_FLOAT_EQ(view->getInnerOffset(), top) << "held at the top end, no overshoot";
    view->scrollBy({240, 100}, {240, 5000});
    EXPECT_FLOAT_EQ(view->getInnerOffset(), 0) << "held at the bottom end";

    view->scrollToTop();
    // The drag is released at speed and would coast on, as the test of inertia shows; the wheel
    // step right after it has to end that.
    drag(100, 200, 10);
    view->scrollBy({240, 100}, {240, 110});
    const float scrolled = view->getInnerOffset();
    step(60);
    EXPECT_FLOAT_EQ(view->getInnerOffset(), scrolled) << "the drag's fling stopped, and the wheel starts none";
}

}  // namespace
