/*
 * Builds the common frame of the windows and gives them the helpers to fill, search and close it.
 * buildWindowFrame puts the cover at z 50 into the caller's container, the panel and title at 51,
 * and returns the panel, on which callers place texts, pictures and buttons by fractions of its
 * size. No state is kept here: everything hangs in the container, which has to be empty before
 * building and which the caller attaches to the scene.
 */
#include "core/scene/windows/WindowFrame.h"

#include <utility>

#include "core/scene/ScreenCover.h"
#include "engine/nodes/DrawOrder.h"
#include "engine/nodes/Menu.h"

namespace {

constexpr char kWindowFont[] = "fonts/arial.ttf";

// On a panel of 600 by 400 the fraction {0.5, 0.1} gives the point {300, 40}, and {1, 1} the
// corner where the close button sits.
engine::Vec2 panelPoint(const engine::Node& panel, engine::Vec2 fraction) {
    const engine::Size P = panel.getContentSize();
    return {P.width * fraction.x, P.height * fraction.y};
}

}  // namespace

engine::ImageMenuItem* buildWindowFrame(const WindowDefinition& window, engine::Size winSize,
                                        engine::Size visibleSize) {
    engine::Node& container = *window.container;
    container.addChild(screenCover("opacity.png", window.outsideTap), 50);

    engine::ImageMenuItem* panel = engine::ImageMenuItem::create(window.panelImage, window.panelImage);
    panel->setPosition(winSize.width / 2, visibleSize.height * 0.5f);
    // Only a panel outside a menu gets kWindowPanelTag, so only such a panel can be fetched from
    // the container by tag. It takes no taps itself.
    if (window.panelInMenu) {
        container.addChild(engine::Menu::create({panel}), 51);
    } else {
        container.addChild(panel, 51, kWindowPanelTag);
    }

    if (window.close) {
        engine::ImageMenuItem* close =
            addPanelButton(*panel, "close_button.png", "close_button_active.png", window.close, {1, 1});
        close->setAnchorPoint({0.75f, 0.75f});  // overhangs the corner by a quarter of its size
        close->setTag(kWindowCloseTag);
    }

    engine::Label* title = windowText(window.title, window.titleFontSize, kWindowWhite, engine::TextAlignment::Center);
    // Placed on the screen and not on the panel: titleHeight is a share of the visible height and
    // cannot be compared with the fractions used for panel elements.
    title->setPosition(winSize.width / 2, visibleSize.height * window.titleHeight);
    container.addChild(title, 51);
    return panel;
}

engine::Label* windowText(const std::string& text, float fontSize, engine::Color4B color,
                          engine::TextAlignment alignment) {
    // With empty dimensions the text is not wrapped, so lines break only at the newlines written
    // into it.
    engine::Label* label = engine::Label::createWithTTF(text, kWindowFont, fontSize, {}, alignment);
    label->setTextColor(color);
    label->setAnchorPoint({alignment == engine::TextAlignment::Left ? 0.f : 0.5f, 0.5f});
    return label;
}

engine::Sprite* windowPicture(const std::string& image, engine::Vec2 anchor) {
    // An image that cannot be loaded gives null, which is passed on; placeOnPanel skips it and the
    // window opens without the picture.
    engine::Sprite* picture = engine::Sprite::create(image);
    if (picture) picture->setAnchorPoint(anchor);
    return picture;
}

void placeOnPanel(engine::Node& panel, engine::Node* element, engine::Vec2 fraction, int z, int tag) {
    if (!element) return;
    element->setPosition(panelPoint(panel, fraction));
    panel.addChild(element, z, tag);
}

// Wraps the item in a menu of its own, without which it would take no taps. The tag goes to that
// menu, not to the returned item, so a caller who wants to find the item must tag it, as the close
// button is.
engine::ImageMenuItem* addPanelButton(engine::Node& panel, const std::string& normalImage,
                                      const std::string& selectedImage, engine::ImageMenuItem::Callback tap,
                                      engine::Vec2 fraction, int z, int tag) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(normalImage, selectedImage, std::move(tap));
    item->setPosition(panelPoint(panel, fraction));
    panel.addChild(engine::Menu::create({item}), z, tag);
    return item;
}

// Searches the container at any depth and returns the first item in draw order with the tag, or
// null. A node of another type with the same tag does not end the search.
engine::ImageMenuItem* windowItem(engine::Node& container, int tag) {
    engine::ImageMenuItem* found = nullptr;
    auto find = [&found, tag](engine::Node* node) {
        if (node->getTag() == tag && !found) found = dynamic_cast<engine::ImageMenuItem*>(node);
    };
    engine::visitInDrawOrder(&container, find);
    return found;
}

// The tag must be the one the container was attached under. The container itself stays with its
// owner, empty and ready for the next opening.
void closeWindow(engine::Node& scene, engine::Node& container, int tag) {
    container.removeAllChildren(true);
    scene.removeChildByTag(tag, true);
}
