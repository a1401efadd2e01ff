#pragma once

#include <string>

#include "tools/check/Mp3Clip.h"

namespace check {

// Whether the first bytes of a file are a RIFF WAVE header.
bool looksLikeWav(const std::string& head);

// Reads the WAV file at `path` (integer PCM of 8 to 32 bits, or 32- or 64-bit floats, plain or
// extensible) in chunks and hands its frames to `sink`; false, with `why` for a person, when it is
// none of those, or its header promises more than the file holds.
bool streamWav(const std::string& path, const SampleSink& sink, std::string& why);

}  // namespace check
