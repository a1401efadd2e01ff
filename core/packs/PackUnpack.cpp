/*
 * Unpacks a pack into a folder in one pass over its entries. unpackPack opens the zip and checks
 * its directory before it writes, then makes each entry's folders and streams its bytes from
 * PackReader::read into a new file. The first problem ends the work: what is wrong with the pack
 * goes into `refusal`, a failed system call into `failure` with the text of errno.
 */
#include "core/packs/PackUnpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace packs {

namespace {

// The folders of `path` under `folder`, made where missing; false with errno set on a failure.
bool makeFolders(const std::string& folder, const std::string& path) {
    // For "a/b/c.png" this makes "a" and then "a/b"; the last part is left to the caller. A folder
    // that already exists is no failure.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string at = folder + "/" + path.substr(0, slash);
        if (::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string systemFailure(const std::string& what, const std::string& path) {
    // errno must still be the one the failing call left.
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* bytes, size_t size) {
    // write may take fewer bytes than offered or be interrupted by a signal, so it goes on from
    // where it got to.
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= size_t(wrote);
    }
    return true;
}

// The entry's bytes in a new file at `target`; `stopped` when the file could not be made or written.
EntryRead writeEntry(const PackReader& reader, const PackEntry& entry, const std::string& target, std::string& why) {
    // the folder is the caller's own and fresh: nothing is there to follow or overwrite
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return EntryRead::stopped;
    const EntryRead read = reader.read(
        entry, [fd](const char* bytes, size_t size) { return writeAll(fd, bytes, size); }, why);
    // close may change errno, which unpackPack still needs for its message.
    const int written = errno;
    ::close(fd);
    errno = written;
    return read;
}

}  // namespace

Unpacked unpackPack(const std::string& zip, const std::string& folder, const PackLimits& limits) {
    // `files` fills as the work goes on, so after a refusal or failure it still lists the entries
    // finished before it.
    Unpacked result;
    std::string why;
    const std::unique_ptr<PackReader> reader = PackReader::open(zip, why);
    if (!reader) {
        result.refusal = PackRefusal{"", why};
        return result;
    }
    if (std::vector<PackRefusal> refusals = reader->directoryRefusals(limits); !refusals.empty()) {
        result.refusal = refusals.front();
        return result;
    }
    for (const PackEntry& entry : reader->entries()) {
        const std::string target = folder + "/" + entry.path;
        // An earlier file's path may already have made this folder, hence EEXIST is accepted.
        if (!makeFolders(folder, entry.path) ||
            (entry.isDirectory && ::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST)) {
            result.failure = systemFailure("cannot make the folders of", entry.path);
            return result;
        }
        if (entry.isDirectory) continue;
        const EntryRead read = writeEntry(*reader, entry, target, why);
        if (read == EntryRead::refused) {
            result.refusal = PackRefusal{entry.name, why};
            return result;
        }
        if (read == EntryRead::stopped) {
            result.failure = systemFailure("cannot write", entry.path);
            return result;
        }
        result.files.push_back(entry.path);
    }
    return result;
}

}  // namespace packs
