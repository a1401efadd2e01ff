#include "engine/render/SdlInput.h"

#include <SDL.h>

namespace engine {

bool pollWindowInput(Size frameSize, const std::function<void(const PixelTouch&)>& onTouch,
                     const std::function<void()>& onExposed) {
    static bool mouseDown = false;
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                onExposed();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // touches arrive as finger events too: their mouse copies would count twice
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            onTouch({mouseDown ? TouchPhase::Began : TouchPhase::Ended, 0,
                     {float(event.button.x), float(event.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            onTouch({TouchPhase::Moved, 0, {float(event.motion.x), float(event.motion.y)}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            onTouch({phase, 1 + int(event.tfinger.fingerId & 0xffff),
                     {event.tfinger.x * frameSize.width, event.tfinger.y * frameSize.height}});
            break;
        }
        default:
            break;
        }
    }
    return open;
}

}  // namespace engine
