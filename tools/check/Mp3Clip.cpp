#include "tools/check/Mp3Clip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace check {

namespace {

// The bytes mpg123 reads through this, a file's or those of a file already read, so that both
// decode alike and the decoder knows where the input ends.
class Input {
public:
    virtual ~Input() = default;
    virtual ssize_t read(void* buffer, size_t count) = 0;
    virtual off_t seek(off_t offset, int whence) = 0;
    virtual size_t size() const = 0;
    // up to `count` bytes at `offset`, leaving the reading where it is
    virtual std::string peek(size_t offset, size_t count) = 0;
};

class MemoryInput : public Input {
public:
    explicit MemoryInput(std::string_view bytes) : m_bytes(bytes) {}
    ssize_t read(void* buffer, size_t count) override {
        const size_t n = std::min(count, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return static_cast<ssize_t>(n);
    }
    off_t seek(off_t offset, int whence) override {
        const off_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(m_position)
                                                : static_cast<off_t>(m_bytes.size());
        const off_t target = base + offset;
        if (target < 0 || target > static_cast<off_t>(m_bytes.size())) return -1;
        m_position = static_cast<size_t>(target);
        return target;
    }
    size_t size() const override { return m_bytes.size(); }
    std::string peek(size_t offset, size_t count) override {
        return offset < m_bytes.size() ? std::string(m_bytes.substr(offset, count)) : std::string();
    }

private:
    std::string_view m_bytes;
    size_t m_position = 0;
};

// a file, read as the decoder asks for it
class FileInput : public Input {
public:
    ~FileInput() override {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool open(const std::string& path, std::string& why) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
            why = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            why = "cannot be read: not a regular file";
            return false;
        }
        m_size = static_cast<size_t>(status.st_size);
        return true;
    }
    ssize_t read(void* buffer, size_t count) override { return ::read(m_fd, buffer, count); }
    off_t seek(off_t offset, int whence) override { return ::lseek(m_fd, offset, whence); }
    size_t size() const override { return m_size; }
    std::string peek(size_t offset, size_t count) override {
        std::string bytes(count, '\0');
        const ssize_t n = ::pread(m_fd, bytes.data(), count, static_cast<off_t>(offset));
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return bytes;
    }

private:
    int m_fd = -1;
    size_t m_size = 0;
};

ssize_t readInput(void* handle, void* buffer, size_t count) { return static_cast<Input*>(handle)->read(buffer, count); }
off_t seekInput(void* handle, off_t offset, int whence) { return static_cast<Input*>(handle)->seek(offset, whence); }

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle openDecoder(Input& input, std::string& why) {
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
size_t id3v2Size(Input& input) {
    const std::string bytes = input.peek(0, 10);
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7f);
    const bool footer = (static_cast<unsigned char>(bytes[5]) & 0x10) != 0;
    return std::min(input.size(), size + (footer ? 20 : 10));
}

// The one decoding loop, whatever the input and wherever the samples go.
std::optional<Mp3Format> decodeStream(Input& input, const SampleSink& sink, std::string& why) {
    const Handle handle = openDecoder(input, why);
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
    // from the frames' own bytes, so that a free-format stream has its rate too
    const double frameSeconds = static_cast<double>(frames * samplesPerFrame) / format.sampleRate;
    format.bitrateKbps = static_cast<int>(frameBytes * 8 / frameSeconds / 1000 + 0.5);
    return format;
}

std::optional<Mp3Clip> decodeWhole(Input& input, std::string& why) {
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
    return clip;
}

}  // namespace

double Mp3Clip::seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    return static_cast<double>(samples.size()) / channels / static_cast<double>(sampleRate);
}

std::optional<Mp3Clip> decodeMp3(const std::string& path, std::string& why) {
    FileInput input;
    if (!input.open(path, why)) return std::nullopt;
    return decodeWhole(input, why);
}

std::optional<Mp3Clip> decodeMp3Bytes(std::string_view bytes, std::string& why) {
    MemoryInput input(bytes);
    return decodeWhole(input, why);
}

std::optional<Mp3Format> streamMp3(const std::string& path, const SampleSink& sink, std::string& why) {
    FileInput input;
    if (!input.open(path, why)) return std::nullopt;
    return decodeStream(input, sink, why);
}

std::optional<Mp3Format> streamMp3Bytes(std::string_view bytes, const SampleSink& sink, std::string& why) {
    MemoryInput input(bytes);
    return decodeStream(input, sink, why);
}

}  // namespace check
