#include "engine/render/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <set>

#include "engine/base/KeyPress.h"
#include "engine/render/Letterbox.h"

namespace engine {

namespace {

// The size of the window an event came from; the frame's own where there is none.
Size windowSize(Uint32 windowId, Size frameSize) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return width > 0 && height > 0 ? Size(float(width), float(height)) : frameSize;
}

bool onFrame(Vec2 pixel, Size frame) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < frame.width && pixel.y < frame.height;
}

KeyPress keyPress(const SDL_Keysym& keysym) {
    KeyPress press;
    switch (keysym.sym) {
        case SDLK_ESCAPE: press.key = Key::Escape; break;
        case SDLK_LEFT: press.key = Key::Left; break;
        case SDLK_AC_BACK: press.key = Key::Back; break;
        case SDLK_q: press.key = Key::Q; break;
        default: break;
    }
    press.ctrl = (keysym.mod & KMOD_CTRL) != 0;
    press.alt = (keysym.mod & KMOD_ALT) != 0;
    return press;
}

// The wheel's scroll as a drag over the frame, when the pointer is on it.
void handleWheel(const SDL_MouseWheelEvent& wheel, Size frame, const std::function<void(const PixelWheel&)>& onWheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID || wheel.preciseY == 0) return;
    const Size window = windowSize(wheel.windowID, frame);
    const Vec2 pixel = areaToFrame({float(wheel.mouseX), float(wheel.mouseY)}, frame, window);
    if (!onFrame(pixel, frame)) return;
    // a notch away from the user shows what is above, as a drag down would; touchpads give
    // fractions of a notch, and a flipped wheel turns the other way
    const float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    const Rect shown = letterbox(frame, window);
    const float framePerWindowPixel = shown.size.height > 0 ? frame.height / shown.size.height : 1;
    onWheel({pixel, -notches * kWheelStepPixels * framePerWindowPixel});
}

// Touches that began on the frame, by id: only they move and end.
class HeldTouches {
public:
    // Hands on the touch at a point of the window, mapped onto the frame.
    void handle(TouchPhase phase, int id, Vec2 windowPoint, Size window, Size frame,
                const std::function<void(const PixelTouch&)>& onTouch) {
        Vec2 pixel = areaToFrame(windowPoint, frame, window);
        if (phase == TouchPhase::Began) {
            if (!onFrame(pixel, frame)) return;
            m_ids.insert(id);
        } else if (m_ids.count(id) == 0) {
            return;
        } else if (phase != TouchPhase::Moved) {
            m_ids.erase(id);
        }
        pixel = {std::clamp(pixel.x, 0.f, frame.width), std::clamp(pixel.y, 0.f, frame.height)};
        onTouch({phase, id, pixel});
    }

private:
    std::set<int> m_ids;
};

}  // namespace

bool pollWindowInput(Size frameSize, const WindowInputHandlers& handlers) {
    static HeldTouches held;
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
                switch (commandFor(keyPress(event.key.keysym))) {
                    case KeyCommand::Quit: open = false; break;
                    // a held key goes back once, not through every screen
                    case KeyCommand::Back:
                        if (!event.key.repeat) handlers.back();
                        break;
                    case KeyCommand::None: break;
                }
                break;
            case SDL_MOUSEWHEEL: handleWheel(event.wheel, frameSize, handlers.wheel); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    handlers.exposed();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: handlers.exposed(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // touches arrive as finger events too: their mouse copies would count twice
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                held.handle(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, 0,
                            {float(event.button.x), float(event.button.y)},
                            windowSize(event.button.windowID, frameSize), frameSize, handlers.touch);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                held.handle(TouchPhase::Moved, 0, {float(event.motion.x), float(event.motion.y)},
                            windowSize(event.motion.windowID, frameSize), frameSize, handlers.touch);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                // finger positions come as fractions of the window
                const Size window = windowSize(event.tfinger.windowID, frameSize);
                held.handle(phase, 1 + int(event.tfinger.fingerId & 0xffff),
                            {event.tfinger.x * window.width, event.tfinger.y * window.height}, window, frameSize,
                            handlers.touch);
                break;
            }
            default: break;
        }
    }
    return open;
}

}  // namespace engine
