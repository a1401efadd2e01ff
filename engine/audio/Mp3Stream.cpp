#include "engine/audio/Mp3Stream.h"

namespace engine {

std::unique_ptr<Mp3Stream> Mp3Stream::open(const std::string& path, long sampleRate, std::string& why) {
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream);
    if (!stream->m_input.open(path, why)) return nullptr;
    stream->m_decoder = openMp3Decoder(stream->m_input, sampleRate, why);
    if (!stream->m_decoder) return nullptr;
    // the first frame's header, found now: a file without one is refused before it plays
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(stream->m_decoder.get(), &rate, &channels, &encoding) != MPG123_OK) {
        why = "not an MP3: no MPEG audio frame in it";
        return nullptr;
    }
    return stream;
}

size_t Mp3Stream::read(float* out, size_t frames) {
    constexpr size_t kFrameBytes = 2 * sizeof(float);
    size_t got = 0;
    while (!m_ended && got < frames) {
        size_t bytes = 0;
        const int result = mpg123_read(m_decoder.get(), reinterpret_cast<unsigned char*>(out + 2 * got),
                                       (frames - got) * kFrameBytes, &bytes);
        got += bytes / kFrameBytes;
        // a format change is only news here (the output's format is fixed); anything else but
        // samples ends the sound where it is
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) m_ended = true;
    }
    return got;
}

}  // namespace engine
