#pragma once

#include <optional>
#include <string>

#include "tools/check/Mp3Clip.h"

namespace check {

// The clip encoded by LAME as a constant-rate MP3 at its own bitrate (the nearest the format has),
// sample rate and channel count, with the tag frame that lets a decoder drop the encoder's delay
// and padding; nothing, and `why`, when LAME refuses.
std::optional<std::string> encodeMp3(const Mp3Clip& clip, std::string& why);

}  // namespace check
