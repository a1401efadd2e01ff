#include "tools/check/Mp3Clip.h"

#include <sys/types.h>

#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/io/FileUtils.h"

namespace check {

namespace {

// mpg123 reads the bytes through this, so a file and a pack's entry decode alike and the decoder
// knows where the input ends.
struct MemoryInput {
    std::string_view bytes;
    size_t position = 0;
};

ssize_t readInput(void* handle, void* buffer, size_t count) {
    auto* input = static_cast<MemoryInput*>(handle);
    const size_t n = std::min(count, input->bytes.size() - input->position);
    std::memcpy(buffer, input->bytes.data() + input->position, n);
    input->position += n;
    return static_cast<ssize_t>(n);
}

off_t seekInput(void* handle, off_t offset, int whence) {
    auto* input = static_cast<MemoryInput*>(handle);
    const off_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off_t>(input->position)
                                            : static_cast<off_t>(input->bytes.size());
    const off_t target = base + offset;
    if (target < 0 || target > static_cast<off_t>(input->bytes.size())) return -1;
    input->position = static_cast<size_t>(target);
    return target;
}

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle openDecoder(MemoryInput& input, std::string& why) {
    static const int initialised = mpg123_init();
    int error = initialised;
    Handle handle(error == MPG123_OK ? mpg123_new(nullptr, &error) : nullptr);
    if (!handle) {
        why = std::string("the MP3 decoder cannot start: ") + mpg123_plain_strerror(error);
        return nullptr;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // every rate and channel count as it is, as floats
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(handle.get(), readInput, seekInput, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &input) != MPG123_OK) {
        why = std::string("the MP3 decoder cannot read it: ") + mpg123_strerror(handle.get());
        return nullptr;
    }
    return handle;
}

// What follows the last whole frame: nothing, or a tag, is a clip that ends where it should; a
// frame header there is a frame cut short.
bool endsInCutFrame(std::string_view rest) {
    return rest.size() >= 2 && static_cast<unsigned char>(rest[0]) == 0xff &&
           (static_cast<unsigned char>(rest[1]) & 0xe0) == 0xe0;
}

// The bytes of a leading ID3v2 tag (pictures may make it most of the file), header included.
size_t id3v2Size(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7f);
    const bool footer = (static_cast<unsigned char>(bytes[5]) & 0x10) != 0;
    return std::min(bytes.size(), size + (footer ? 20 : 10));
}

}  // namespace

double Mp3Clip::seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    return static_cast<double>(samples.size()) / channels / static_cast<double>(sampleRate);
}

std::optional<Mp3Clip> decodeMp3(const std::string& path, std::string& why) {
    int error = 0;
    const std::optional<std::string> bytes = engine::FileUtils::shared().readFile(path, &error);
    if (!bytes) {
        why = std::string("cannot be read: ") + std::strerror(error);
        return std::nullopt;
    }
    return decodeMp3Bytes(*bytes, why);
}

std::optional<Mp3Clip> decodeMp3Bytes(std::string_view bytes, std::string& why) {
    MemoryInput input{bytes};
    const Handle handle = openDecoder(input, why);
    if (!handle) return std::nullopt;

    Mp3Clip clip;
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
            if (clip.sampleRate != 0 && (rate != clip.sampleRate || channels != clip.channels)) {
                why = "not one clip: its sample rate or channel count changes midway";
                return std::nullopt;
            }
            clip.sampleRate = rate;
            clip.channels = channels;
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
        const auto* first = reinterpret_cast<const float*>(audio);
        clip.samples.insert(clip.samples.end(), first, first + audioBytes / sizeof(float));
    }
    if (frames == 0 || clip.sampleRate == 0) {
        why = "not an MP3: no MPEG audio frame in it";
        return std::nullopt;
    }
    if (frameEnd >= 0 && static_cast<size_t>(frameEnd) < bytes.size() &&
        endsInCutFrame(bytes.substr(static_cast<size_t>(frameEnd)))) {
        why = "cut short: its last frame is incomplete";
        return std::nullopt;
    }
    // the decoder skips what it cannot read: a file that is mostly something else is no MP3 even
    // when a few frame headers turn up in it
    if (frameBytes * 2 < bytes.size() - id3v2Size(bytes)) {
        why = "not an MP3: most of it is not MPEG audio";
        return std::nullopt;
    }
    // from the frames' own bytes, so that a free-format stream has its rate too
    const double frameSeconds = static_cast<double>(frames * samplesPerFrame) / clip.sampleRate;
    clip.bitrateKbps = static_cast<int>(frameBytes * 8 / frameSeconds / 1000 + 0.5);
    return clip;
}

}  // namespace check
