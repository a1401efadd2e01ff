#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/TouchPhase.h"

namespace engine {

// One touch event from the window, in frame pixels (origin at the top-left).
struct PixelTouch {
    TouchPhase phase;
    int id;  // 0 for the mouse, 1 and up for fingers
    Vec2 pixel;
};

// A wheel or touchpad scroll over the window, in frame pixels: where the pointer is, and how far up
// the frame a drag would go to scroll as far (below 0: down).
struct PixelWheel {
    Vec2 pixel;
    float drag;
};

// The window pixels one wheel notch scrolls by: about three lines of text, as desktop programs
// scroll; a whole row of the lists would jump past what the eye follows.
constexpr float kWheelStepPixels = 48;

// What the window's pending events are handed to.
struct WindowInputHandlers {
    std::function<void(const PixelTouch&)> touch;
    std::function<void(const PixelWheel&)> wheel;
    std::function<void()> back;     // Escape, Alt+Left or the keyboard's Back key went down
    std::function<void()> exposed;  // the window lost its picture (exposed, resized)
};

// Hands the window's pending mouse, finger, wheel and key events on. The frame shows letterboxed in
// the window: a touch that begins on the bars is dropped, one that moves out onto them stays on the
// frame's edge, and a wheel over them does nothing. False when the window was asked to close
// (closed, or Ctrl+Q).
bool pollWindowInput(Size frameSize, const WindowInputHandlers& handlers);

}  // namespace engine
