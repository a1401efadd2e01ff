#include "engine/render/SdlDisplay.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngFile.h"

namespace engine {

namespace {

// the screen a window opens on
constexpr int kOpeningDisplay = 0;

// A window's first size: the frame scaled to 90% of the usable height of its screen (or of the
// width, for a frame wider than the screen's shape), so that all of it shows.
Size openingSize(Size frame) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(kOpeningDisplay, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return frame;
    const Size fitted = letterbox(frame, {usable.w * 0.9f, usable.h * 0.9f}).size;
    return {std::max(1.f, fitted.width), std::max(1.f, fitted.height)};
}

// Why no window can show, naming the display the environment gives as a user would look for it.
std::string noDisplay() {
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (value && *value) return std::string("no display answers at ") + variable + "=" + value;
    }
    return "no display is named (DISPLAY is not set)";
}

// SDL falls back to its offscreen and dummy drivers when no display server answers; their windows
// show nowhere, so they count only when asked for by name.
bool showsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && SDL_strstr(asked, driver) != nullptr;
}

std::atomic<bool> lookingForDisplay{false};

// libwayland-client writes why it cannot connect (XDG_RUNTIME_DIR unset, say) while SDL looks for a
// display; saying that no display answers is ours, so only then is its log dropped, and otherwise
// written as its own handler writes it
void waylandLog(const char* format, va_list args) {
    if (!lookingForDisplay) std::vfprintf(stderr, format, args);
}

bool startVideo() {
    // the name SDL loads libwayland-client by, so that this is the copy it uses
    setLibraryHandler("libwayland-client.so.0", "wl_log_set_handler_client", &waylandLog);
    lookingForDisplay = true;
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    lookingForDisplay = false;
    return started;
}

void setAttributes(const GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
}

}  // namespace

SdlWindow openWindow(const WindowOptions& options, const GLContextAttrs& attrs) {
    // the app's name on the desktop, for its window's class too (read as the display starts); a
    // class the user set stays
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    for (const char* classVariable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
        SDL_setenv(classVariable, options.title.c_str(), 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !startVideo()) {
        log("Cannot open a window: %s (%s)", noDisplay().c_str(), SDL_GetError());
        return nullptr;
    }
    if (!showsWindows()) {
        log("Cannot open a window: %s", noDisplay().c_str());
        return nullptr;
    }
    setAttributes(attrs);
    const Size opening = openingSize({float(options.frameWidth), float(options.frameHeight)});
    SdlWindow window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(kOpeningDisplay),
                                      SDL_WINDOWPOS_CENTERED_DISPLAY(kOpeningDisplay), int(std::lround(opening.width)),
                                      int(std::lround(opening.height)), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    if (!window) {
        log("Cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    if (options.iconFile.empty()) return window;
    std::string error;
    if (SdlSurface icon = readPng(options.iconFile, error)) {
        SDL_SetWindowIcon(window.get(), icon.get());
    } else {
        log("Cannot load the window's icon %s: %s", options.iconFile.c_str(), error.c_str());
    }
    return window;
}

}  // namespace engine
