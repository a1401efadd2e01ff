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

// Hands the window's pending mouse and finger events on as touches, and tells when the window lost
// its picture (exposed, resized). The frame shows letterboxed in the window: a touch that begins on
// the bars is dropped, and one that moves out onto them stays on the frame's edge. False when the
// window was asked to close (closed, or Ctrl+Q).
bool pollWindowInput(Size frameSize, const std::function<void(const PixelTouch&)>& onTouch,
                     const std::function<void()>& onExposed);

}  // namespace engine
