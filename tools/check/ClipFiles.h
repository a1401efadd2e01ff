#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/check/LoudnessMeter.h"

namespace check {

// The clips the paths name: each file as it is given, and the .mp3 and .wav files under each
// folder (any case), in name order. A path that is neither goes to `missing`.
std::vector<std::string> clipFilesUnder(const std::vector<std::string>& paths, std::vector<std::string>& missing);

// The clip file at `path`, WAV or MP3 by its first bytes, measured as it is decoded; nothing when
// it cannot be, and then `why` says why.
std::optional<LoudnessMeter> measureClipFile(const std::string& path, MonoCount mono, std::string& why);

}  // namespace check
