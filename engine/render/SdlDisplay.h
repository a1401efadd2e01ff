#pragma once

#include <string>

#include "engine/render/GLContextAttrs.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// What a window shows itself as, and the frame it shows.
struct WindowOptions {
    std::string title;     // also the window's class
    std::string iconFile;  // a PNG; none keeps the desktop's default icon
    int frameWidth = 450;  // pixels drawn
    int frameHeight = 800;
};

// A resizable window on the display the environment names, titled, with its class and icon, at a
// size that fits its screen with the frame's shape, hidden: a renderer may make it again for its
// own kind of drawing, so it shows once that is done. Asks for the context attributes before it
// exists. Null (and logged, naming the display) when no display answers.
SdlWindow openWindow(const WindowOptions& options, const GLContextAttrs& attrs);

}  // namespace engine
