#pragma once

#include <string>
#include <string_view>

#include "engine/render/SdlHandles.h"

namespace engine {

// Writes a frame of ARGB8888 pixels as a PNG, compressed for speed rather than size: a screenshot
// is written while the user (or a script) waits for it. False, with `error` set, when it fails.
bool writePng(const SDL_Surface& frame, const std::string& path, std::string& error);

// Whether the bytes start as a PNG's do: its 8-byte signature.
bool isPng(std::string_view head);

// Decodes a PNG to RGBA32 pixels: palette, grey and 16-bit pictures widened (16 bits cut to their
// high byte, no gamma applied), transparency as alpha, interlaced ones put together. Null, with
// `error` set, for what is no PNG, one past the side cap or the pixel budget (refused at its
// header), or one that does not decode (truncated, a broken chunk).
SdlSurface readPng(const std::string& path, std::string& error);
SdlSurface decodePng(std::string_view bytes, std::string& error);

}  // namespace engine
