#pragma once

#include <optional>
#include <string>

namespace engine {

// The playing time of an MP3 file in seconds, from its frame headers; nothing when the file is
// missing or holds no MPEG audio frame.
std::optional<double> mp3Duration(const std::string& path);

}  // namespace engine
