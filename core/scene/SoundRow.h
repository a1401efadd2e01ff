#pragma once

#include <string>

#include "core/scene/HelloWorld.h"

// The parts of a sound-list row that both the list and the unlock build, in the list view's inner
// coordinates: rowY is the row's centre line. A row's play item and unlock button carry its index
// + kPlayItemTagOffset as their tag, its title strip the bare index.

inline constexpr int kPlayItemTagOffset = 770;

// The right edge of the visible area, which the row's right-hand elements are placed by.
float soundRowRight(const HelloWorld& scene);

// The row's title strip, named after the sound. A playable row's strip plays the sound when a
// touch on it ends; a locked row's strip does nothing.
engine::Button* addTitleStrip(HelloWorld& scene, int index, const std::string& sound, float rowY, float anchorY,
                              bool playable);

// A playable row's share item and play item; returns the play item.
engine::ImageMenuItem* addPlayIcons(HelloWorld& scene, int index, const std::string& sound, engine::Sprite* picture,
                                    float rowY);
