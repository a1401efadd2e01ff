#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/settings/SettingsKeys.h"
#include "core/settings/UserSettings.h"
#include "engine/nodes/ImageMenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/SceneFixture.h"

namespace windowtest {

// A point outside every window's panel on a 450 x 800 phone (the panels span x 160 to 320 and y 45
// to 275 at most).
inline constexpr engine::Vec2 kOutside{240, 30};
// The top bar's info button, and the coin button.
inline constexpr engine::Vec2 kInfoButton{170.4f, 297.6f};
inline constexpr engine::Vec2 kCoinButton{310.2f, 297.6f};

inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kStepGrey{112, 112, 112, 255};

// How a label of a window sets its text.
struct Text {
    std::string text;
    float fontSize;
    engine::Color4B color;
    engine::TextAlignment alignment;
};

// Where an element of a window sits, found by the text or image it shows: its parent (for an image
// item alone in a menu, the menu's parent), anchor, position in the item's own parent, z-order and
// tag (of the menu, for an item alone in one).
struct Placement {
    std::string what;
    engine::Node* parent;
    engine::Vec2 anchor;
    engine::Vec2 position;
    int z;
    int tag = engine::Node::kInvalidTag;
};

// The app on a 450 x 800 phone, with first-run settings whatever an earlier test left in memory.
class WindowTest : public testsupport::SceneFixture {
protected:
    WindowTest() { writeFirstRunValues(*UserSettings::shared()); }

    // Four ready categories, so that the add-sound row is the fifth, at the list's foot, below every
    // panel; loading has ended and the enter button has been tapped.
    void launchOnMenu() {
        writeCatalogue({{"1", "Мемы"}, {"1", "Кино"}, {"1", "Игры"}, {"1", "Животные"}});
        launch();
        scene().endLoadSettigs();
        tap(240, 96);  // the enter button
    }

    void tap(engine::Vec2 point) { SceneFixture::tap(point.x, point.y); }
    using SceneFixture::tap;
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        tap(box.midX(), box.midY());
    }

    bool attached(const engine::RefPtr<engine::Node>& container) const { return container->getParent() == &scene(); }

    // The one node under `root` showing this text or image.
    engine::Node* element(engine::Node& root, const std::string& what) const {
        const auto found = find(root, [&](engine::Node* node) { return shows(*node, what); });
        EXPECT_EQ(found.size(), 1u) << what;
        return found.size() == 1 ? found.front() : nullptr;
    }

    // A point of the panel at fractions of its size, in its own coordinates.
    static engine::Vec2 at(engine::Node& panel, float x, float y) {
        return {panel.getContentSize().width * x, panel.getContentSize().height * y};
    }

    void expectPlacement(engine::Node& root, const Placement& expected) const {
        SCOPED_TRACE(expected.what);
        engine::Node* node = element(root, expected.what);
        if (!node) return;
        engine::Node* held = node;
        if (dynamic_cast<engine::ImageMenuItem*>(node) && dynamic_cast<engine::Menu*>(node->getParent())) {
            held = node->getParent();
            EXPECT_EQ(held->getChildrenCount(), 1u) << "alone in its menu";
            EXPECT_EQ(held->getPosition(), engine::Vec2(0, 0));
        }
        EXPECT_EQ(held->getParent(), expected.parent);
        EXPECT_EQ(held->getLocalZOrder(), expected.z);
        EXPECT_EQ(held->getTag(), expected.tag);
        EXPECT_EQ(node->getAnchorPoint(), expected.anchor);
        EXPECT_NEAR(node->getPositionX(), expected.position.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), expected.position.y, 1e-3);
    }

    void expectText(engine::Node& root, const Text& expected) const {
        SCOPED_TRACE(expected.text);
        auto* label = dynamic_cast<engine::Label*>(element(root, expected.text));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getStyle().fontFile, "fonts/arial.ttf");
        EXPECT_EQ(label->getStyle().fontSize, expected.fontSize);
        EXPECT_EQ(label->getStyle().dimensions, engine::Size());
        EXPECT_EQ(label->getStyle().alignment, expected.alignment);
        EXPECT_TRUE(label->getTextColor() == expected.color);
    }

    // The dimming item covers the canvas from its origin, scaled by 700.
    void expectDimming(engine::Node& container) const {
        auto* dimming = dynamic_cast<engine::ImageMenuItem*>(element(container, "opacity.png"));
        ASSERT_NE(dimming, nullptr);
        EXPECT_EQ(dimming->getScaleX(), 700);
        EXPECT_EQ(dimming->getScaleY(), 700);
        EXPECT_EQ(dimming->getWorldBoundingBox().origin, engine::Vec2(0, 0));
    }

private:
    static bool shows(engine::Node& node, const std::string& what) {
        if (auto* label = dynamic_cast<engine::Label*>(&node)) return label->getString() == what;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) return sprite->getFileName() == what;
        if (auto* item = dynamic_cast<engine::ImageMenuItem*>(&node)) return item->getShownImage() == what;
        return false;
    }
};

}  // namespace windowtest
