#pragma once

#include <string>

#include "engine/nodes/ImageMenuItem.h"
#include "engine/nodes/Menu.h"

// An image item scaled by 700 from its lower-left corner, alone in a menu at the origin: any image
// of a point or more covers the whole canvas, so it takes every tap nothing above it takes.
// `tap` runs on such a tap; none swallows it.
engine::Menu* screenCover(const std::string& image, engine::ImageMenuItem::Callback tap = nullptr);
