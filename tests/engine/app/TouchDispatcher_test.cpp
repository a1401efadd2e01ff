/*
 * Checks which node a touch or a wheel turn reaches, and what that node then reports. Input enters
 * through the director, as whole taps or as separate began, moved and ended calls, and the items
 * and buttons append what they hear to one shared log. The tests compare that log in full, so an
 * event too many fails them just as a missing one does. Scroll views add two rules: a drag can
 * take a press away from a button, and content outside the view's bounds is out of reach.
 */
#include "engine/app/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Menu.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Button;
using engine::ImageMenuItem;
using engine::Menu;

class TouchTest : public testsupport::EngineFixture {
protected:
    // An item of "box.png" (40 x 20) centred at (x, y) in its own menu, logging its taps.
    Menu* addItem(engine::Node* parent, const std::string& name, float x, float y, int z = 0) {
        // The name is captured by value because the callback runs long after this function has
        // returned.
        ImageMenuItem* item =
            ImageMenuItem::create("box.png", "small.png", [this, name](engine::Ref*) { taps.push_back(name); });
        item->setPosition(x, y);
        Menu* menu = Menu::create({item});
        parent->addChild(menu, z);
        return menu;
    }
    // A button of "box.png" centred at (x, y), logging every event it hears.
    Button* addButton(engine::Node* parent, const std::string& name, float x, float y) {
        Button* button = Button::create("box.png", "small.png");
        button->setTouchEnabled(true);
        button->setPosition(x, y);
        button->addTouchEventListener([this, name](engine::Ref*, Button::TouchEvent event) {
            // Indexed by the event's number, so the order here must match that of the TouchEvent
            // values.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            taps.push_back(name + " " + names[int(event)]);
        });
        parent->addChild(button);
        return button;
    }
    // A scroll view 200 high over 600 of content, at its top, taking touches.
    engine::ScrollView* addScrollView(engine::Node* parent) {
        engine::ScrollView* view = engine::ScrollView::create();
        view->setContentSize({480, 200});
        view->setTouchEnabled(true);
        view->setInnerContainerSize({480, 600});
        // At the top the offset is 200 - 600 = -400, so content from y 400 to 600 shows. The sizes
        // have to be set first, since the offset follows from them.
        view->scrollToTop();
        parent->addChild(view);
        return view;
    }
    std::vector<std::string> taps;
};

TEST_F(TouchTest, TheTopmostElementTakesTheTouchAndSwallowsIt) {
    engine::Scene* scene = runEmptyScene();
    addItem(scene, "below", 100, 100, 1);
    addItem(scene, "above", 110, 100, 2);
    addItem(scene, "later", 90, 100, 1);  // same z as "below", added after it: drawn above it
    // The items are 40 wide: "below" spans x 80 to 120, "above" 90 to 130, "later" 70 to 110. At
    // 110 the highest z wins; 80 misses "above" and goes to the later of the two at z 1; (200,
    // 200) hits nothing.
    tap(110, 100);
    tap(80, 100);
    tap(200, 200);
    EXPECT_EQ(taps, (std::vector<std::string>{"above", "later"}));
}

TEST_F(TouchTest, InvisibleElementsAndDisabledMenusTakeNothing) {
    engine::Scene* scene = runEmptyScene();
    addItem(scene, "bottom", 100, 100, 0);
    Menu* hidden = addItem(scene, "hidden", 100, 100, 1);
    engine::Node* hiddenParent = engine::Node::create();
    scene->addChild(hiddenParent, 2);
    addItem(hiddenParent, "under hidden parent", 100, 100);
    Menu* disabled = addItem(scene, "disabled", 100, 100, 3);

    // All four items share one spot. The three upper ones are put out of action in different ways,
    // so the tap falls through to the lowest.
    hidden->setVisible(false);
    hiddenParent->setVisible(false);
    disabled->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(taps, (std::vector<std::string>{"bottom"}));
}

TEST_F(TouchTest, AMenuItemFiresOnlyWhenTheTouchEndsOnIt) {
    engine::Scene* scene = runEmptyScene();
    Menu* menu = addItem(scene, "item", 100, 100);
    auto* item = static_cast<ImageMenuItem*>(menu->getChildren()[0].get());

    director()->touchBegan(0, {100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(taps.empty()) << "nothing fires on touch down";
    // Leaving the item drops its selection but not the touch: in the second round below, coming
    // back to (105, 102) makes the release fire again.
    director()->touchMoved(0, {300, 300});
    EXPECT_FALSE(item->isSelected());
    director()->touchEnded(0, {300, 300});
    EXPECT_TRUE(taps.empty());

    director()->touchBegan(0, {100, 100});
    director()->touchMoved(0, {300, 300});
    director()->touchMoved(0, {105, 102});
    director()->touchEnded(0, {105, 102});
    EXPECT_EQ(taps, (std::vector<std::string>{"item"}));

    item->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(taps.size(), 1u) << "a disabled item does not fire";
}

TEST_F(TouchTest, AButtonHearsEveryPhaseAndAReleaseOutsideEndsAsCancelled) {
    engine::Scene* scene = runEmptyScene();
    Button* button = addButton(scene, "b", 100, 100);
    director()->touchBegan(0, {100, 100});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getShownImage(), "small.png");
    director()->touchMoved(0, {101, 100});
    director()->touchEnded(0, {101, 100});
    director()->touchBegan(0, {100, 100});
    // No move comes before this release, so the button must judge by the release point itself:
    // outside its box the event is cancelled, not ended.
    director()->touchEnded(0, {300, 300});
    EXPECT_EQ(taps, (std::vector<std::string>{"b began", "b moved", "b ended", "b began", "b cancelled"}));
    EXPECT_EQ(button->getShownImage(), "box.png");
}

TEST_F(TouchTest, ADragInsideAScrollViewCancelsTheButtonPressUnderIt) {
    engine::Scene* scene = runEmptyScene();
    engine::ScrollView* view = addScrollView(scene);
    addButton(view, "row", 100, 500);  // inner y 500 shows at 500 - 400 = 100
    const float top = view->getInnerOffset();

    tap(100, 100);
    director()->touchBegan(0, {100, 100});
    // Three points are too few to count as a drag, so the button still hears a move. At 30 points
    // the scroll view takes over: the button is cancelled and hears nothing of the release.
    director()->touchMoved(0, {100, 103});
    director()->touchMoved(0, {100, 130});
    director()->touchEnded(0, {100, 130});
    EXPECT_EQ(taps, (std::vector<std::string>{"row began", "row ended", "row began", "row moved", "row cancelled"}));
    EXPECT_GT(view->getInnerOffset(), top) << "the drag scrolled the content up";
}

TEST_F(TouchTest, AButtonClippedOutOfItsScrollViewTakesNoTouch) {
    engine::Scene* scene = runEmptyScene();
    addButton(scene, "outside", 100, 250);
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({480, 200});
    view->setInnerContainerSize({480, 600});
    view->scrollToTop();
    scene->addChild(view);
    addButton(view, "hidden row", 100, 100);         // drawn above "outside"
    // Replaces the offset set by scrollToTop: 100 + 150 = 250 is above the view's upper edge at
    // 200, right over the "outside" button. Being drawn later, the row would win the touch if
    // clipping were ignored.
    view->getInnerContainer()->setPosition(0, 150);  // would put the hidden row at 250
    tap(100, 250);
    EXPECT_EQ(taps, (std::vector<std::string>{"outside began", "outside ended"}));
}

TEST_F(TouchTest, AWheelScrollsOnlyTheScrollViewATouchAtThePointerWouldReach) {
    engine::Scene* scene = runEmptyScene();
    engine::ScrollView* view = addScrollView(scene);
    addButton(view, "row", 100, 500);   // shows at (100, 100)
    addItem(scene, "cover", 300, 100);  // drawn over the view
    const float top = view->getInnerOffset();
    struct Case {
        const char* name;
        engine::Vec2 at;
        float moved;
    };
    // The rows run in order on one view and the scrolling adds up, so each compares with the
    // offset just before it. The cover spans x 280 to 320 and blocks the wheel though the view
    // lies beneath; y 250 is above the view's 200.
    const Case cases[] = {
        {"on a button in the view", {100, 100}, 30},
        {"on the view's own background", {200, 50}, 30},
        {"on an item drawn over the view", {300, 100}, 0},
        {"above the view", {100, 250}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = view->getInnerOffset();
        director()->wheel(c.at, 30);
        EXPECT_FLOAT_EQ(view->getInnerOffset(), before + c.moved);
    }
    // from the window: a frame pixel, y down, at one pixel a point here
    director()->handleWheel({100, 220}, 30);
    // Pixel y 220 from the top is 320 - 220 = 100, inside the view. This is the third turn that
    // counts: 30 + 30 + 30 = 90.
    EXPECT_FLOAT_EQ(view->getInnerOffset(), top + 90);
    EXPECT_TRUE(taps.empty()) << "a wheel presses nothing";
}

}  // namespace
