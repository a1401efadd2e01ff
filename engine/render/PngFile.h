#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Writes a frame of ARGB8888 pixels as a PNG, compressed for speed rather than size: a screenshot
// is written while the user (or a script) waits for it. False, with `error` set, when it fails.
bool writePng(const SDL_Surface& frame, const std::string& path, std::string& error);

}  // namespace engine
