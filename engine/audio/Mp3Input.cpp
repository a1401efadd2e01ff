/*
 * Feeds mpg123 from memory or from a file through one input interface, and sets up decoders that
 * give float samples. openMp3Decoder starts the library, creates a handle, chooses the output
 * formats, then installs the read and seek callbacks and opens the input. The decoder keeps a bare
 * pointer to the input, so the input must outlive it. On failure the result is null and the reason
 * is in `why`.
 */
#include "engine/audio/Mp3Input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

ssize_t MemoryMp3Input::read(void* buffer, size_t count) {
    // The position never passes the size, so the subtraction cannot wrap. At the end n is 0, which
    // mpg123 takes as the end of the data.
    const size_t n = std::min(count, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return static_cast<ssize_t>(n);
}

off_t MemoryMp3Input::seek(off_t offset, int whence) {
    const off_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off_t>(m_position)
                                            : static_cast<off_t>(m_bytes.size());
    const off_t target = base + offset;
    // The end itself is a valid position. In 100 bytes, -28 from the end gives 72, while 1 past
    // the end gives -1 and leaves the position as it was.
    if (target < 0 || target > static_cast<off_t>(m_bytes.size())) return -1;
    m_position = static_cast<size_t>(target);
    return target;
}

std::string MemoryMp3Input::peek(size_t offset, size_t count) {
    // The test keeps substr from throwing for an offset past the end; a count that runs over is
    // cut to what is there.
    return offset < m_bytes.size() ? std::string(m_bytes.substr(offset, count)) : std::string();
}

FileMp3Input::~FileMp3Input() {
    if (m_fd >= 0) ::close(m_fd);
}

bool FileMp3Input::open(const std::string& path, std::string& why) {
    // Stored before the checks, so the destructor closes the descriptor even when open() answers
    // false.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // A directory can be opened for reading too, so it is turned away here, before its size is
    // used.
    if (!S_ISREG(status.st_mode)) {
        why = "cannot be read: not a regular file";
        return false;
    }
    m_size = static_cast<size_t>(status.st_size);
    return true;
}

ssize_t FileMp3Input::read(void* buffer, size_t count) { return ::read(m_fd, buffer, count); }

off_t FileMp3Input::seek(off_t offset, int whence) { return ::lseek(m_fd, offset, whence); }

std::string FileMp3Input::peek(size_t offset, size_t count) {
    std::string bytes(count, '\0');
    // pread leaves the file offset alone, so a peek between the decoder's reads does not disturb
    // them.
    const ssize_t n = ::pread(m_fd, bytes.data(), count, static_cast<off_t>(offset));
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

void Mp3DecoderDeleter::operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
}

namespace {

ssize_t readInput(void* handle, void* buffer, size_t count) {
    return static_cast<Mp3Input*>(handle)->read(buffer, count);
}
off_t seekInput(void* handle, off_t offset, int whence) { return static_cast<Mp3Input*>(handle)->seek(offset, whence); }

}  // namespace

int startMp3Decoding() {
    // Initialised on the first call; later calls return the same result, including a failure.
    static const int started = mpg123_init();
    return started;
}

Mp3Decoder openMp3Decoder(Mp3Input& input, long stereoRate, std::string& why) {
    int error = startMp3Decoding();
    // mpg123_new is tried just when the library started, so `error` holds the code of whichever
    // step failed.
    Mp3Decoder handle(error == MPG123_OK ? mpg123_new(nullptr, &error) : nullptr);
    if (!handle) {
        why = std::string("the MP3 decoder cannot start: ") + mpg123_plain_strerror(error);
        return nullptr;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // A new handle accepts many formats; clearing them leaves just the float ones added below.
    mpg123_format_none(handle.get());
    if (stereoRate > 0) {
        mpg123_format(handle.get(), stereoRate, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    } else {
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        // With no rate asked for, each supported rate is allowed in mono and stereo, so the file's
        // own rate and channels can be kept.
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    // The callbacks must be in place before the handle is opened, as opening reads through them.
    // No cleanup callback is given, so the input stays the caller's.
    if (mpg123_replace_reader_handle(handle.get(), readInput, seekInput, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &input) != MPG123_OK) {
        why = std::string("the MP3 decoder cannot read it: ") + mpg123_strerror(handle.get());
        return nullptr;
    }
    return handle;
}

}  // namespace engine
