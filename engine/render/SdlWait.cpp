#include "engine/render/SdlWait.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool waitForWindowEvent(double seconds) {
    // whole milliseconds, rounded up so that a short wait does not spin
    const double ms = std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000);
    return SDL_WaitEventTimeout(nullptr, int(ms)) == 1;
}

void wakeWindowWait() {
    // the poll drops events it has no use for
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

}  // namespace engine
