#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "tools/check/Mp3Clip.h"

struct lame_global_struct;

namespace check {

// What an encoded stream starts with once it is complete: `frame` takes the place of its first
// `replaces` bytes (the placeholder LAME left for it, or none when it left none).
struct StreamHead {
    std::string frame;
    size_t replaces = 0;
};

// LAME fed a clip piece by piece, at its own sample rate and channel count: at a constant rate,
// the given bitrate (the nearest the format has), or, given a VBR quality (0 best .. 9), at a
// variable one. The stream starts with the tag frame that tells a decoder the encoder's delay and
// padding, so that it decodes to exactly the clip's samples.
class Mp3Encoder {
public:
    // Nothing, and `why`, when LAME refuses the format.
    static std::unique_ptr<Mp3Encoder> open(long sampleRate, int channels, int bitrateKbps,
                                            std::optional<int> vbrQuality, std::string& why);
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    // Encodes the clip's next interleaved frames, appending the stream's bytes to `out`.
    bool add(const float* samples, size_t frames, std::string& out, std::string& why);
    // Encodes what LAME still holds into `out`; then the stream's head.
    std::optional<StreamHead> finish(std::string& out, std::string& why);

private:
    Mp3Encoder(lame_global_struct* lame, int channels);
    bool took(int written, const char* what, std::string& out, std::string& why);

    lame_global_struct* m_lame;
    int m_channels;
    std::string m_start;  // the stream's first bytes, where its first frame is
    std::string m_buffer;
};

// The whole clip through one encoder, at its own bitrate unless given a VBR quality; nothing, and
// `why`, when LAME refuses.
std::optional<std::string> encodeMp3(const Mp3Clip& clip, std::string& why,
                                     std::optional<int> vbrQuality = std::nullopt);

}  // namespace check
