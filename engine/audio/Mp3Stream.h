#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/Mp3Input.h"

namespace engine {

// An MP3 file decoded as it plays: stereo floats at the output's rate, whatever the file holds.
class Mp3Stream {
public:
    // Null, with `why` for a person, when the file cannot be read or holds no MPEG audio.
    static std::unique_ptr<Mp3Stream> open(const std::string& path, long sampleRate, std::string& why);
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Decodes up to `frames` stereo frames into `out`; fewer only where the stream ends, or where
    // damage ends it.
    size_t read(float* out, size_t frames);

private:
    Mp3Stream() = default;
    FileMp3Input m_input;
    Mp3Decoder m_decoder;
    bool m_ended = false;
};

}  // namespace engine
