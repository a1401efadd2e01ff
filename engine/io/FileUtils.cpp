#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::string withTrailingSeparator(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    return directory;
}

FileUtils& FileUtils::shared() {
    static FileUtils* instance = new FileUtils;  // lives as long as the process
    return *instance;
}

namespace {

// Past this many answers a directory's are dropped and gathered again, so that names that are
// never asked twice cannot grow them without end; the images of a 50,000-category menu fit.
constexpr size_t kMostAnswers = 65536;

bool isUnder(const std::string& path, const std::string& directory) {
    return !directory.empty() && path.compare(0, directory.size(), directory) == 0;
}

}  // namespace

void FileUtils::setResourceRoot(const std::string& directory) {
    const std::lock_guard<std::mutex> hold(m_answersLock);
    m_resourceRoot = withTrailingSeparator(directory);
    m_resourceAnswers.clear();
    m_relativeAnswers.clear();
}

void FileUtils::setContentRoot(const std::string& directory) {
    const std::lock_guard<std::mutex> hold(m_answersLock);
    m_contentRoot = withTrailingSeparator(directory);
    m_resourceAnswers.clear();
    m_relativeAnswers.clear();
}

void FileUtils::setWritablePath(const std::string& directory) {
    const std::lock_guard<std::mutex> hold(m_answersLock);
    m_writablePath = withTrailingSeparator(directory);
    m_writableAnswers.clear();
}

void FileUtils::forgetWritableAnswers() {
    const std::lock_guard<std::mutex> hold(m_answersLock);
    m_writableAnswers.clear();
}

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileUtils::Answers* FileUtils::answersFor(const std::string& path) const {
    // a climbing path can lead from one directory into the other, or out of both
    if (path.find("..") != std::string::npos) return nullptr;
    const std::string& root = isUnder(path, m_contentRoot) ? m_contentRoot : m_resourceRoot;
    const bool inResources = isUnder(path, root), inWritable = isUnder(path, m_writablePath);
    if (inResources && inWritable) {
        return m_writablePath.size() > root.size() ? &m_writableAnswers : &m_resourceAnswers;
    }
    if (inResources) return &m_resourceAnswers;
    if (inWritable) return &m_writableAnswers;
    return nullptr;
}

bool FileUtils::isDirectoryThereRemembered(Answers& answers, const std::string& path) const {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return true;
    // kept under the directory's path with its separator, which no file's path ends with; the
    // key's storage serves every lookup
    m_directoryKey.assign(path, 0, slash + 1);
    const auto found = answers.find(m_directoryKey);
    if (found != answers.end()) return found->second;
    struct stat info {};
    const bool there = ::stat(m_directoryKey.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    remember(answers, m_directoryKey, there);
    return there;
}

void FileUtils::remember(Answers& answers, std::string path, bool answer) {
    if (answers.size() >= kMostAnswers) answers.clear();
    answers.emplace(std::move(path), answer);
}

bool FileUtils::isFileExistRemembered(const std::string& path) const {
    // a path ending in a separator names no file, and its key is a folder's answer
    if (path.empty() || path.back() == '/') return false;
    const std::lock_guard<std::mutex> hold(m_answersLock);
    Answers* answers = answersFor(path);
    if (!answers) return isFileExist(path);
    const auto found = answers->find(path);
    if (found != answers->end()) return found->second;
    // one answer for a folder that is not there serves every name under it, so that a catalogue's
    // many names in a folder a root lacks neither ask the disk each nor crowd out the answers
    if (!isDirectoryThereRemembered(*answers, path)) return false;
    const bool exists = isFileExist(path);
    remember(*answers, path, exists);
    return exists;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return isFileExistRemembered(filename) ? filename : "";
    {
        // a relative name resolves under the read-only roots alone, so its answer stays with theirs
        const std::lock_guard<std::mutex> hold(m_answersLock);
        const auto found = m_relativeAnswers.find(filename);
        if (found != m_relativeAnswers.end()) return found->second;
    }
    std::string path;
    // the content's own files first: the rest is the app's
    if (!m_contentRoot.empty() && isFileExistRemembered(m_contentRoot + filename)) {
        path = m_contentRoot + filename;
    } else if (isFileExistRemembered(m_resourceRoot + filename)) {
        path = m_resourceRoot + filename;
    }
    // a name that climbs out may lead anywhere, and its answer is asked afresh each time; a name
    // found nowhere is answered by its folder's answers, which a catalogue's many names share
    if (path.empty() || filename.find("..") != std::string::npos) return path;
    const std::lock_guard<std::mutex> hold(m_answersLock);
    if (m_relativeAnswers.size() >= kMostAnswers) m_relativeAnswers.clear();
    m_relativeAnswers.emplace(filename, path);
    return path;
}

std::optional<std::string> FileUtils::readFile(const std::string& path, int* error) const {
    std::string bytes;
    if (!readFileInto(path, bytes, nullptr, error)) return std::nullopt;
    return bytes;
}

bool FileUtils::readFileInto(const std::string& path, std::string& bytes, struct stat* opened, int* error) const {
    // non-blocking, so that a pipe in the file's place cannot hold the open
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = errno;
        return false;
    }
    int failure = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (S_ISDIR(info.st_mode)) {
        failure = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        failure = EINVAL;  // a pipe or a device need not ever end
    } else {
        // read straight into the buffer; sizing it from its current size fills only what is new,
        // and the byte to spare sees the end of a file that has not grown
        size_t used = 0;
        bytes.resize(static_cast<size_t>(info.st_size) + 1);
        for (;;) {
            if (used == bytes.size()) bytes.resize(bytes.size() + std::max<size_t>(bytes.size() / 2, 65536));
            const ssize_t n = ::read(fd, &bytes[used], bytes.size() - used);
            if (n > 0) {
                used += static_cast<size_t>(n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                failure = errno;
                break;
            }
        }
        bytes.resize(used);
    }
    ::close(fd);
    if (failure == 0 && opened) *opened = info;
    if (failure != 0 && error) *error = failure;
    return failure == 0;
}

namespace {

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Tries `make` on new names beside `path` (`path`, ".tmp-" and random hex digits) until one was
// not taken; false, with errno set, when `make` fails otherwise. `name` is the last one tried.
template <typename Make>
bool atFreshName(const std::string& path, std::string& name, const Make& make) {
    static std::atomic<uint64_t> tries{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t bits = ++tries;  // differs from one try to the next even without a random source
        uint64_t noise = 0;
        if (::getrandom(&noise, sizeof noise, GRND_NONBLOCK) == sizeof noise) bits ^= noise;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(bits));
        name = path + suffix;
        if (make(name)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

void syncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) const {
    std::string temporary;
    int fd = -1;
    const bool created = atFreshName(path, temporary, [&fd](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return fd >= 0;
    });
    if (!created) {
        log("Cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        log("Cannot write %s: %s", path.c_str(), std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool FileUtils::linkAtomically(const std::string& path, const std::string& alias, int* error) const {
    std::string temporary;
    const bool linked = atFreshName(
        alias, temporary, [&path](const std::string& name) { return ::link(path.c_str(), name.c_str()) == 0; });
    if (!linked || ::rename(temporary.c_str(), alias.c_str()) != 0) {
        const int failure = errno;
        log("Cannot link %s as %s: %s", path.c_str(), alias.c_str(), std::strerror(failure));
        if (linked) ::unlink(temporary.c_str());
        if (error) *error = failure;
        return false;
    }
    // rename leaves both names when they were one file already
    ::unlink(temporary.c_str());
    syncDirectoryOf(alias);
    return true;
}

}  // namespace engine
