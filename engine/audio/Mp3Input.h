#pragma once

#include <sys/types.h>

#include <mpg123.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The bytes the MP3 decoder reads: a file's, or those of a file already read, so that both decode
// alike and the decoder knows where the input ends.
class Mp3Input {
public:
    virtual ~Mp3Input() = default;
    virtual ssize_t read(void* buffer, size_t count) = 0;
    virtual off_t seek(off_t offset, int whence) = 0;
    virtual size_t size() const = 0;
    // up to `count` bytes at `offset`, leaving the reading where it is
    virtual std::string peek(size_t offset, size_t count) = 0;
};

// Bytes already in memory, which must outlive the input.
class MemoryMp3Input : public Mp3Input {
public:
    explicit MemoryMp3Input(std::string_view bytes) : m_bytes(bytes) {}
    ssize_t read(void* buffer, size_t count) override;
    off_t seek(off_t offset, int whence) override;
    size_t size() const override { return m_bytes.size(); }
    std::string peek(size_t offset, size_t count) override;

private:
    std::string_view m_bytes;
    size_t m_position = 0;
};

// A regular file, read as the decoder asks for it.
class FileMp3Input : public Mp3Input {
public:
    FileMp3Input() = default;
    ~FileMp3Input() override;
    FileMp3Input(const FileMp3Input&) = delete;
    FileMp3Input& operator=(const FileMp3Input&) = delete;

    // false, with `why` for a person, when it cannot be read
    bool open(const std::string& path, std::string& why);
    ssize_t read(void* buffer, size_t count) override;
    off_t seek(off_t offset, int whence) override;
    size_t size() const override { return m_size; }
    std::string peek(size_t offset, size_t count) override;

private:
    int m_fd = -1;
    size_t m_size = 0;
};

struct Mp3DecoderDeleter {
    void operator()(mpg123_handle* handle) const;
};
using Mp3Decoder = std::unique_ptr<mpg123_handle, Mp3DecoderDeleter>;

// Starts the decoder's library, once for the process (the first decoder opened would); an mpg123
// error code, MPG123_OK when it started.
int startMp3Decoding();

// A quiet mpg123 decoder on `input` (which must outlive it) handing out 32-bit floats: at each
// stream's own rate and channel count when `stereoRate` is 0, else stereo at that rate, resampled
// and spread as needed. Null, with `why` for a person, when it cannot start.
Mp3Decoder openMp3Decoder(Mp3Input& input, long stereoRate, std::string& why);

}  // namespace engine
