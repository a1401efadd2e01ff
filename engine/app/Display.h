#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// Where the app shows itself: a window, or an offscreen frame that needs no display.
struct DisplayOptions {
    bool headless = true;
    Size frameSize{450, 800};          // pixels drawn; a window shows them scaled to its own size
    std::string title = "Soundboard";  // a window's title and class
    std::string icon;                  // a window's icon: an image among the resources
    std::string audioDevice;           // a playback device's name; "" the system's default
};

// Makes the frame (the view and its canvas, with text measured in the real font) and starts opening
// the sound output on a thread of its own (silent when there is none). Call before launch; false
// when no frame could be made.
bool openDisplay(const DisplayOptions& options);

}  // namespace engine
