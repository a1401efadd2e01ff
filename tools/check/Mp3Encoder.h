#pragma once

#include <optional>
#include <string>

#include "tools/check/Mp3Clip.h"

namespace check {

// The clip encoded by LAME at its own sample rate and channel count: at a constant rate, its own
// bitrate (the nearest the format has), or, given a VBR quality (0 best .. 9), at a variable one.
// The stream always starts with the tag frame that tells a decoder the encoder's delay and
// padding, so that it decodes to exactly the clip's samples. Nothing, and `why`, when LAME refuses.
std::optional<std::string> encodeMp3(const Mp3Clip& clip, std::string& why,
                                     std::optional<int> vbrQuality = std::nullopt);

}  // namespace check
