#include "tools/check/Mp3Clip.h"

#include <algorithm>
#include <string>

#include "engine/audio/Mp3Input.h"

namespace check {

namespace {

// What follows the last whole frame: nothing, or a tag, is a clip that ends where it should; a
// frame header there is a frame cut short.
bool endsInCutFrame(std::string_view rest) {
    return rest.size() >= 2 && static_cast<unsigned char>(rest[0]) == 0xff &&
           (static_cast<unsigned char>(rest[1]) & 0xe0) == 0xe0;
}

// The bytes of a leading ID3v2 tag (pictures may make it most of the file), header included.
size_t id3v2Size(engine::Mp3Input& input) {
    const std::string bytes = input.peek(0, 10);
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7f);
    const bool footer = (static_cast<unsigned char>(bytes[5]) & 0x10) != 0;
    return std::min(input.size(), size + (footer ? 20 : 10));
}

// The one decoding loop, whatever the input and wherever the samples go.
std::optional<Mp3Format> decodeStream(engine::Mp3Input& input, const SampleSink& sink, std::string& why) {
    // every rate and channel count as it is
    const engine::Mp3Decoder handle = engine::openMp3Decoder(input, 0, why);
    if (!handle) return std::nullopt;

    Mp3Format format;
    long frames = 0;
    long samplesPerFrame = 0;
    size_t frameBytes = 0;
    off_t frameEnd = 0;
    for (;;) {
        off_t frameNumber = 0;
        unsigned char* audio = nullptr;
        size_t audioBytes = 0;
        const int result = mpg123_decode_frame(handle.get(), &frameNumber, &audio, &audioBytes);
        if (result == MPG123_DONE) break;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle.get(), &rate, &channels, &encoding);
            if (format.sampleRate != 0 && (rate != format.sampleRate || channels != format.channels)) {
                why = "not one clip: its sample rate or channel count changes midway";
                return std::nullopt;
            }
            format.sampleRate = rate;
            format.channels = channels;
            continue;
        }
        if (result != MPG123_OK) {
            why = frames == 0 ? "not an MP3: no MPEG audio frame in it"
                              : std::string("damaged MP3: ") + mpg123_strerror(handle.get());
            return std::nullopt;
        }
        mpg123_frameinfo2 info{};
        mpg123_info2(handle.get(), &info);
        if (info.layer != 3) {
            why = "not an MP3: MPEG layer " + std::to_string(info.layer) + " audio, not layer III";
            return std::nullopt;
        }
        ++frames;
        samplesPerFrame = info.version == MPG123_1_0 ? 1152 : 576;
        frameBytes += static_cast<size_t>(info.framesize);
        frameEnd = mpg123_framepos(handle.get()) + info.framesize;
        const size_t frameSamples = audioBytes / sizeof(float) / static_cast<size_t>(format.channels);
        if (frameSamples > 0)
            sink(format.sampleRate, format.channels, reinterpret_cast<const float*>(audio), frameSamples);
    }
    if (frames == 0 || format.sampleRate == 0) {
        why = "not an MP3: no MPEG audio frame in it";
        return std::nullopt;
    }
    if (frameEnd >= 0 && static_cast<size_t>(frameEnd) < input.size() &&
        endsInCutFrame(input.peek(static_cast<size_t>(frameEnd), 2))) {
        why = "cut short: its last frame is incomplete";
        return std::nullopt;
    }
    // the decoder skips what it cannot read: a file that is mostly something else is no MP3 even
    // when a few frame headers turn up in it
    if (frameBytes * 2 < input.size() - id3v2Size(input)) {
        why = "not an MP3: most of it is not MPEG audio";
        return std::nullopt;
    }
    long delay = -1;
    if (mpg123_getstate(handle.get(), MPG123_ENC_DELAY, &delay, nullptr) == MPG123_OK && delay >= 0)
        format.encoderDelay = static_cast<int>(delay);
    // from the frames' own bytes, so that a free-format stream has its rate too
    const double frameSeconds = static_cast<double>(frames * samplesPerFrame) / format.sampleRate;
    format.bitrateKbps = static_cast<int>(frameBytes * 8 / frameSeconds / 1000 + 0.5);
    return format;
}

std::optional<Mp3Clip> decodeWhole(engine::Mp3Input& input, std::string& why) {
    Mp3Clip clip;
    const std::optional<Mp3Format> format = decodeStream(
        input,
        [&](long, int channels, const float* samples, size_t frames) {
            clip.samples.insert(clip.samples.end(), samples, samples + frames * static_cast<size_t>(channels));
        },
        why);
    if (!format) return std::nullopt;
    clip.sampleRate = format->sampleRate;
    clip.channels = format->channels;
    clip.bitrateKbps = format->bitrateKbps;
    clip.encoderDelay = format->encoderDelay;
    return clip;
}

}  // namespace

double Mp3Clip::seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    return static_cast<double>(samples.size()) / channels / static_cast<double>(sampleRate);
}

std::optional<Mp3Clip> decodeMp3(const std::string& path, std::string& why) {
    engine::FileMp3Input input;
    if (!input.open(path, why)) return std::nullopt;
    return decodeWhole(input, why);
}

std::optional<Mp3Clip> decodeMp3Bytes(std::string_view bytes, std::string& why) {
    engine::MemoryMp3Input input(bytes);
    return decodeWhole(input, why);
}

std::optional<Mp3Format> streamMp3(const std::string& path, const SampleSink& sink, std::string& why) {
    engine::FileMp3Input input;
    if (!input.open(path, why)) return std::nullopt;
    return decodeStream(input, sink, why);
}

std::optional<Mp3Format> streamMp3Bytes(std::string_view bytes, const SampleSink& sink, std::string& why) {
    engine::MemoryMp3Input input(bytes);
    return decodeStream(input, sink, why);
}

}  // namespace check
