#pragma once

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// Where the app's files are: the resource directory (read-only data that ships with the app), the
// content directory (a catalogue and the files it names, read-only too; none when it is the
// resource directory's own) and the writable directory (settings, downloaded packs). The paths end
// with a separator.
class FileUtils {
public:
    static FileUtils& shared();

    void setResourceRoot(const std::string& directory);
    const std::string& resourceRoot() const { return m_resourceRoot; }
    // "" for none.
    void setContentRoot(const std::string& directory);
    const std::string& contentRoot() const { return m_contentRoot; }
    void setWritablePath(const std::string& directory);
    // Ends with a separator.
    const std::string& getWritablePath() const { return m_writablePath; }

    // A regular file (not a directory) exists at the path; asks the disk every time.
    bool isFileExist(const std::string& path) const;
    // An absolute path as it is when the file exists; a relative one under the content root, else
    // under the resource root; "" when there is no such file. The answer for a path under either
    // root, found or not, is kept while the root stays, as those files do not change while the app
    // runs; the one
    // for a path under the writable directory until forgetWritableAnswers(). Other paths, and
    // paths that climb with "..", are looked up every time.
    std::string fullPathForFilename(const std::string& filename) const;
    // Files may have come or gone in the writable directory: the next lookups there ask the disk.
    void forgetWritableAnswers();

    // The whole content of a regular file; nothing when it cannot be opened or read, and then
    // `error`, when given, gets the errno (ENOENT or ENOTDIR: no file there).
    std::optional<std::string> readFile(const std::string& path, int* error = nullptr) const;
    // The same into `bytes`, whose storage is reused from call to call; `opened`, when given, gets
    // what fstat said of the file read. False when it cannot be opened or read (`bytes` then holds
    // nothing useful).
    bool readFileInto(const std::string& path, std::string& bytes, struct stat* opened = nullptr,
                      int* error = nullptr) const;
    // Writes a temporary file of a new name beside `path` (created exclusively, so never through
    // a link planted there), syncs it, renames it over `path` and syncs the directory, so that a
    // crash leaves either the old or the new content whole. Returns false, logged, (and leaves the
    // old file as it was) on any failure.
    bool writeFileAtomically(const std::string& path, const std::string& bytes) const;
    // Gives the file at `path` the second name `alias` (a hard link), replacing whatever `alias`
    // named in one step, and syncs the directory. The alias keeps the content when `path` is later
    // replaced. Returns false, logged, on failure, and then `error`, when given, gets the errno
    // (ENOENT: no file at `path`).
    bool linkAtomically(const std::string& path, const std::string& alias, int* error = nullptr) const;

private:
    // Whether a regular file is at each path asked.
    using Answers = std::unordered_map<std::string, bool>;
    // The answers that keep the path's: those of the directory it is under (the deeper one, when
    // one directory holds the other); null when none may.
    Answers* answersFor(const std::string& path) const;
    bool isFileExistRemembered(const std::string& path) const;
    // Whether the folder the path names a file in is there, as remembered in `answers`.
    bool isDirectoryThereRemembered(Answers& answers, const std::string& path) const;
    static void remember(Answers& answers, std::string path, bool answer);

    std::string m_resourceRoot;
    std::string m_contentRoot;
    std::string m_writablePath;
    mutable std::mutex m_answersLock;
    mutable Answers m_resourceAnswers;  // of both read-only roots
    mutable Answers m_writableAnswers;
    // the full paths of relative names found, which the read-only roots alone answer
    mutable std::unordered_map<std::string, std::string> m_relativeAnswers;
    mutable std::string m_directoryKey;  // under the lock
};

// The directory as given, with a trailing separator added when missing ("" stays "").
std::string withTrailingSeparator(std::string directory);

}  // namespace engine
