#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/packs/PackReader.h"
#include "tools/check/Finding.h"
#include "tools/check/LoudnessMeter.h"
#include "tools/check/Mp3Clip.h"

namespace check {

// Something wrong with a file itself, reported at each place that names it.
struct Problem {
    Severity severity;
    std::string code;
    std::string message;
};

// What more to learn of a clip once it is decoded (its loudness, say), the clip's name as the
// catalogue gives it; adds problems of its own.
using ClipHook = std::function<void(const std::string& name, const Mp3Clip& clip, std::vector<Problem>& problems)>;

// Where the app finds a file a catalogue names: in the content folder, else among its own
// resources, else (for a pack category) in the pack, unpacked.
enum class FileOrigin { content, appResources, pack };

struct FileSource {
    FileOrigin origin = FileOrigin::content;
    std::string archive;  // the pack's plain name, for a file of a pack; else ""
    std::string name;     // as the catalogue names it, normalised
    // the file's bytes while a clip hook runs (matching copies and re-tags from them); else empty
    std::string_view bytes = {};
};

// A ClipHook that is told where the clip is.
using SourcedClipHook =
    std::function<void(const FileSource& source, const Mp3Clip& clip, std::vector<Problem>& problems)>;

// What more to learn of a clip that is decoded as a stream, never held whole: a meter of this
// convention measures it as it is decoded, and once it decoded whole the hook is handed the meter
// and the clip's place, and adds problems of its own. Called on the decoding threads, one at a time.
struct MeasuredClipHook {
    MonoCount mono = MonoCount::dual;
    std::function<void(const FileSource& source, const LoudnessMeter& meter, std::vector<Problem>& problems)>
        onMeasured;
    // the hook is handed the clip's bytes too (matching copies and re-tags from them)
    bool withBytes = false;
};

// A pack in the packs folder, opened once.
struct Pack {
    bool found = false;                         // a regular file of its name is there
    std::vector<packs::PackRefusal> refusals;   // why the host refuses it; empty when the host unpacks it
    std::unique_ptr<packs::PackReader> reader;  // when the host unpacks it
    std::map<std::string, size_t> files;        // the entries it unpacks, by the name they land under
    // what is wrong with its files, by name, as pictures [0] and as clips [1]
    std::unordered_map<std::string, std::vector<Problem>> problems[2];
};

// The regular files under a folder, by their names relative to it; nothing when the folder itself
// cannot be read, and then `why` says why.
std::optional<std::unordered_set<std::string>> regularFilesUnder(const std::string& directory, std::string& why);

// The files a check looks at: those under the content directory and under the app's resources,
// listed once, and those of the packs in the packs folder, each pack opened once. Each file is
// read and decoded once, whatever the number of places that name it: a clip whole when `onClip`
// is set, else as a stream into the measuring of `onMeasured`, if any.
class ContentFiles {
public:
    // `appResources`: the app's own files, "" when they are not known.
    ContentFiles(std::string directory, std::optional<std::string> packs, std::string appResources,
                 SourcedClipHook onClip, MeasuredClipHook onMeasured = {});

    // The directory's regular files, by their names relative to it.
    const std::unordered_set<std::string>& directoryFiles() const { return m_roots[0].files; }
    // The app's own files, by their names relative to its resources; empty when not known.
    const std::unordered_set<std::string>& appFiles() const { return m_roots[1].files; }
    // Why the app's resources asked for could not be read; "" when they could, or none were asked for.
    const std::string& appResourcesProblem() const { return m_appResourcesProblem; }
    bool hasPacks() const { return m_packs.has_value(); }
    // The pack of this plain archive name; null without a packs folder.
    const Pack* pack(const std::string& archive);

    // What is wrong with a file of the directory or of the app's resources, or of a pack, as a
    // picture or as a clip.
    const std::vector<Problem>& rootFileProblems(FileOrigin origin, const std::string& name, bool isSound);
    const std::vector<Problem>& packFileProblems(const std::string& archive, const std::string& name, bool isSound);
    // Decodes the clips at these places that are not decoded yet, `jobs` at once, as streams (clips
    // decoded whole are left to be decoded one at a time as they are asked for). A pack's clip must
    // be of a pack opened, and found in it.
    void decodeClips(const std::vector<FileSource>& clips, unsigned jobs);

private:
    using Problems = std::unordered_map<std::string, std::vector<Problem>>;
    // a folder of loose files: the content directory [0] or the app's resources [1]
    struct Root {
        std::string directory;
        std::unordered_set<std::string> files;
        Problems problems[2];  // as pictures [0] and as clips [1]
    };
    // reads and decodes a file not known yet
    const std::vector<Problem>& problems(Problems& known, const FileSource& source, bool isSound,
                                         const std::function<std::optional<std::string>(std::string&)>& read);
    Problems& knownProblems(const FileSource& source, bool isSound);
    std::optional<std::string> readPackEntry(const std::string& archive, const std::string& name, std::string& why);
    // the problems of a clip decoded as a stream; the mutexes keep a pack's reader and the hook to
    // one thread at a time
    std::vector<Problem> streamedClipProblems(const FileSource& source, std::mutex& packReading,
                                              std::mutex& hookCalling);

    std::optional<std::string> m_packs;
    SourcedClipHook m_onClip;
    MeasuredClipHook m_onMeasured;
    Root m_roots[2];
    std::string m_appResourcesProblem;
    std::map<std::string, std::unique_ptr<Pack>> m_openedPacks;
};

}  // namespace check
