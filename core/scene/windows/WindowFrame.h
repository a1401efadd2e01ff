#pragma once

#include <string>

#include "engine/nodes/ImageMenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

// The frame the four windows share: a dimming item over the whole canvas, the panel, the close
// button on the panel's upper-right corner and the title, built into the window's container.
// While a window is open a touch goes to the menus on the panel, then to the panel's own menu
// when it has one, then to the dimming item, so nothing below the window receives it.

inline constexpr engine::Color4B kWindowWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kWindowStepText{112, 112, 112, 255};
// The tag of a panel added to its container directly, where the window looks it up later.
inline constexpr int kWindowPanelTag = 99;
// The tag of a window's close button, where the back keys find it.
inline constexpr int kWindowCloseTag = 97;

// What sets one window apart; the rest of the frame is the same for all.
struct WindowDefinition {
    engine::Node* container = nullptr;
    std::string panelImage;
    // In a menu of its own the panel takes a tap on it; otherwise the tap reaches the dimming item.
    bool panelInMenu = true;
    engine::ImageMenuItem::Callback outsideTap;  // none: a tap outside the panel does nothing
    engine::ImageMenuItem::Callback close;       // none: the window has no close button
    std::string title;
    float titleFontSize = 10;
    float titleHeight = 0.5f;  // of the visible height
};

// Builds the frame into the definition's container and returns the panel, whose content size P
// the window's other elements are placed by.
engine::ImageMenuItem* buildWindowFrame(const WindowDefinition& window, engine::Size winSize, engine::Size visibleSize);

// A text in the windows' font: left-aligned texts hang from their left edge's middle, centred
// ones from their centre.
engine::Label* windowText(const std::string& text, float fontSize, engine::Color4B color,
                          engine::TextAlignment alignment);
// A picture with its anchor; null when the image cannot be loaded.
engine::Sprite* windowPicture(const std::string& image, engine::Vec2 anchor);

// Adds an element to the panel at a fraction of the panel's size; a null element adds nothing.
void placeOnPanel(engine::Node& panel, engine::Node* element, engine::Vec2 fraction, int z = 52,
                  int tag = engine::Node::kInvalidTag);
// An image item alone in a menu at the panel's origin, the item at a fraction of the panel's size;
// the tag goes to the menu.
engine::ImageMenuItem* addPanelButton(engine::Node& panel, const std::string& normalImage,
                                      const std::string& selectedImage, engine::ImageMenuItem::Callback tap,
                                      engine::Vec2 fraction, int z = 52, int tag = engine::Node::kInvalidTag);

// The visible item of an open window that bears the tag; null while the window is closed.
engine::ImageMenuItem* windowItem(engine::Node& container, int tag);

// Closes a window attached by its tag: empties the container, then detaches it from the scene.
void closeWindow(engine::Node& scene, engine::Node& container, int tag);
