#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/check/Mp3Clip.h"

namespace build {

// A starter's picture: a disc of the colour (0xRRGGBB) on a clear ground, `side` pixels square,
// as the bytes of a PNG; nothing, with `why`, when libpng cannot make it.
std::optional<std::string> discPicture(uint32_t rgb, int side, std::string& why);

// A starter's clip: a tone of `hertz` and its first overtones, struck and dying away over
// `seconds`, mono at 44.1 kHz for a 96 kbps MP3.
check::Mp3Clip struckTone(double hertz, double seconds);

}  // namespace build
