/*
 * Checks the search that turns a text, name or image into a point to tap, or into a sentence
 * saying why it cannot be tapped. Each test fills the fixture's empty scene through the add
 * helpers, then asks findTapPoint, countShown or tapReaches about it with the same screen
 * rectangle. Z-order matters throughout: labels go above buttons by default, and covers go above
 * both.
 */
#include "engine/app/TapTarget.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ShownBy;

// Spans x 100 to 380, narrower than the coordinates the tests use, so nodes can be placed off
// screen at x 20 or 40.
const engine::Rect kScreen{100, 0, 280, 320};

class TapTargetTest : public testsupport::EngineFixture {
public:  // the cases build their scenes through it
    // The base fixture is built before the members, so runEmptyScene can be called here.
    TapTargetTest() : scene(runEmptyScene()) {}

    // The default z of 1 draws the label over buttons and items at z 0, so a tap on the text has
    // to pass through to what lies under it.
    engine::Label* addLabel(engine::Node* parent, const std::string& text, float x, float y, int z = 1) {
        engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", 8);
        label->setPosition(x, y);
        parent->addChild(label, z);
        return label;
    }
    engine::Button* addButton(float x, float y, int z = 0) {
        engine::Button* button = engine::Button::create("box.png");
        button->setTouchEnabled(true);
        button->setPosition(x, y);
        scene->addChild(button, z);
        return button;
    }
    // The item gets a menu of its own, and z orders that menu among the scene's children; hiding
    // or covering is therefore decided at the menu's level.
    engine::ImageMenuItem* addItem(const std::string& image, float x, float y, int z) {
        engine::ImageMenuItem* item = engine::ImageMenuItem::create(image, image);
        item->setPosition(x, y);
        scene->addChild(engine::Menu::create({item}), z);
        return item;
    }
    static engine::Vec2 middle(const engine::Node& node) {
        const engine::Rect box = node.getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    // An empty problem in the result means the tap is possible and the point is in at.
    engine::TapPoint find(ShownBy by, const std::string& what) {
        return engine::findTapPoint(*scene, kScreen, by, what);
    }

    engine::Scene* scene;
};

TEST_F(TapTargetTest, ATextOnAnEnabledButtonOrItemIsTappedInItsMiddle) {
    addButton(200, 100);
    engine::Label* onButton = addLabel(scene, "Мемы", 200, 100);
    addItem("box.png", 300, 200, 0);
    engine::Label* onItem = addLabel(scene, "Смотреть", 300, 200);

    for (engine::Label* label : {onButton, onItem}) {
        // The point is the middle of the label, not of the button or item that takes the tap.
        const engine::TapPoint point = find(ShownBy::Text, std::string(label->getString()));
        EXPECT_EQ(point.problem, "");
        EXPECT_EQ(point.at, middle(*label)) << label->getString();
    }
    EXPECT_EQ(engine::countShown(*scene, kScreen, ShownBy::Text, "Мемы"), 1);
}

TEST_F(TapTargetTest, NamesAndImagesFindTheNodeThemselves) {
    engine::ImageMenuItem* item = addItem("box.png", 200, 100, 0);
    item->setName("Получить монеты");
    engine::Button* button = addButton(300, 200);

    EXPECT_EQ(find(ShownBy::Name, "Получить монеты").at, middle(*item));
    // The sprite lies over the item at (200, 100) and takes no tap itself; the enabled item
    // beneath is what makes the problem empty.
    engine::Sprite* icon = engine::Sprite::create(resources.path() + "small.png");
    icon->setPosition(200, 100);
    scene->addChild(icon, 5);
    EXPECT_EQ(find(ShownBy::Image, "small.png").problem, "") << "a picture given with its folder, by its file name";
    // Both nodes show box.png. Hiding the item leaves one match, the disabled button, so the
    // answer is about being disabled and not about two matches.
    button->setEnabled(false);
    item->setVisible(false);
    EXPECT_EQ(find(ShownBy::Image, "box.png").problem, "image \"box.png\" is not enabled");
}

TEST_F(TapTargetTest, WhatCannotBeTappedSaysWhy) {
    // what each case adds to the scene, what it looks for, what the problem says
    struct Case {
        const char* what;
        void (*build)(TapTargetTest&);
        const char* text;
        // The whole expected sentence; empty when the text can be tapped.
        std::string problem;
    };
    const Case cases[] = {
        {"absent", [](TapTargetTest&) {}, "Нет", "no text \"Нет\" is on screen"},
        {"shown twice",
         [](TapTargetTest& t) {
             t.addLabel(t.scene, "Двойник", 200, 100);
             t.addLabel(t.scene, "Двойник", 200, 200);
         },
         "Двойник", "text \"Двойник\" is on screen 2 times"},
        {"off screen, beside a shown one",
         [](TapTargetTest& t) {
             // The second label, at x 20, is left of the screen's edge at 100 and is not counted,
             // so the text is neither ambiguous nor out of reach.
             t.addButton(200, 100);
             t.addLabel(t.scene, "Раз", 200, 100);
             t.addLabel(t.scene, "Раз", 20, 100);
         },
         "Раз", ""},
        {"under a hidden parent",
         [](TapTargetTest& t) {
             engine::Node* hidden = engine::Node::create();
             hidden->setVisible(false);
             t.scene->addChild(hidden);
             t.addLabel(hidden, "Скрыт", 200, 100);
         },
         "Скрыт", "no text \"Скрыт\" is on screen"},
        {"covered by a window's dimming item",
         [](TapTargetTest& t) {
             t.addButton(200, 100);
             t.addLabel(t.scene, "Мемы", 200, 100);
             // At z 50 the item is above the label (1) and the button (0), so it would take the
             // tap; the problem names its type and its image.
             t.addItem("tall.png", 200, 100, 50);
         },
         "Мемы", "text \"Мемы\" is covered by ImageMenuItem showing \"tall.png\""},
        {"on nothing that takes taps", [](TapTargetTest& t) { t.addLabel(t.scene, "Текст", 200, 100); }, "Текст",
         "no enabled button or item is under text \"Текст\""},
        {"on a disabled button",
         [](TapTargetTest& t) {
             // A disabled button under a text counts as no button, hence the same sentence as with
             // nothing there. Looked up by its own image, it is reported as not enabled instead.
             t.addButton(200, 100)->setEnabled(false);
             t.addLabel(t.scene, "Выкл", 200, 100);
         },
         "Выкл", "no enabled button or item is under text \"Выкл\""},
    };
    for (const Case& c : cases) {
        // The cases share one scene; nodes left from an earlier case could cover or duplicate the
        // next one's.
        scene->removeAllChildren();
        c.build(*this);
        EXPECT_EQ(find(ShownBy::Text, c.text).problem, c.problem) << c.what;
    }
}

TEST_F(TapTargetTest, ATapReachesAnItemOnlyWhereNothingDrawnOverItTakesTheTouchFirst) {
    engine::ImageMenuItem* free = addItem("box.png", 200, 100, 0);
    engine::ImageMenuItem* covered = addItem("box.png", 300, 100, 0);
    addItem("tall.png", 300, 100, 1);  // a cover over it, as a window's dimming or the loading overlay
    engine::ImageMenuItem* hidden = addItem("box.png", 200, 200, 0);
    // The menu is hidden, not the item: a hidden ancestor is enough to keep the tap away.
    hidden->getParent()->setVisible(false);
    // The image is 40 wide, so it spans x 20 to 60, wholly left of the screen.
    engine::ImageMenuItem* offScreen = addItem("box.png", 40, 100, 0);
    engine::ImageMenuItem* disabled = addItem("box.png", 300, 250, 0);
    disabled->setEnabled(false);

    EXPECT_TRUE(engine::tapReaches(*scene, kScreen, *free));
    for (engine::ImageMenuItem* item : {covered, hidden, offScreen, disabled}) {
        EXPECT_FALSE(engine::tapReaches(*scene, kScreen, *item)) << item->getPositionX() << " " << item->getPositionY();
    }
}

}  // namespace
