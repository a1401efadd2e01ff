#pragma once

#include <cstddef>
#include <functional>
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
    // the encoder's delay as the stream's LAME tag gives it (the decoder left it out); none when no
    // tag gives it, and then the samples start with it
    std::optional<int> encoderDelay;

    double seconds() const;
};

// The clip of the MP3 file at `path`; nothing when it cannot be read, is no MPEG audio, is cut
// short or changes format midway, and then `why` says which, for a person.
std::optional<Mp3Clip> decodeMp3(const std::string& path, std::string& why);
// The same for the bytes of a file already read (a pack's entry, say).
std::optional<Mp3Clip> decodeMp3Bytes(std::string_view bytes, std::string& why);

// Where a decoder hands a clip's samples as it decodes them: the clip's format and its next
// interleaved frames, -1..1.
using SampleSink = std::function<void(long sampleRate, int channels, const float* samples, size_t frames)>;

// A whole stream's format, as an Mp3Clip has it.
struct Mp3Format {
    long sampleRate = 0;
    int channels = 0;
    int bitrateKbps = 0;
    std::optional<int> encoderDelay;
};

// Decodes the MP3 file at `path` a frame at a time, reading it in chunks, and hands each frame to
// `sink`; then the stream's format. Nothing, and `why` as decodeMp3 says it, when it is no whole
// MP3 (the sink may have had frames by then).
std::optional<Mp3Format> streamMp3(const std::string& path, const SampleSink& sink, std::string& why);
// The same for the bytes of a file already read.
std::optional<Mp3Format> streamMp3Bytes(std::string_view bytes, const SampleSink& sink, std::string& why);

}  // namespace check
