#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// A decoded clip: what the checker and the loudness matching need of an MP3.
struct Mp3Clip {
    long sampleRate = 0;
    int channels = 0;
    // The stream's mean bitrate (its only one for a constant-rate stream).
    int bitrateKbps = 0;
    // Interleaved, -1..1, without the encoder's delay and padding.
    std::vector<float> samples;

    double seconds() const;
};

// The clip of the MP3 file at `path`; nothing when it cannot be read, is no MPEG audio, is cut
// short or changes format midway, and then `why` says which, for a person.
std::optional<Mp3Clip> decodeMp3(const std::string& path, std::string& why);
// The same for the bytes of a file already read (a pack's entry, say).
std::optional<Mp3Clip> decodeMp3Bytes(std::string_view bytes, std::string& why);

}  // namespace check
