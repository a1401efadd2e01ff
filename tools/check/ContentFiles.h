#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/packs/PackReader.h"
#include "tools/check/Finding.h"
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

// A pack in the packs folder, opened once.
struct Pack {
    bool found = false;                         // a regular file of its name is there
    std::vector<packs::PackRefusal> refusals;   // why the host refuses it; empty when the host unpacks it
    std::unique_ptr<packs::PackReader> reader;  // when the host unpacks it
    std::map<std::string, size_t> files;        // the entries it unpacks, by the name they land under
    // what is wrong with its files, by name, as pictures [0] and as clips [1]
    std::unordered_map<std::string, std::vector<Problem>> problems[2];
};

// The files a check looks at: those under the content directory, listed once, and those of the
// packs in the packs folder, each pack opened once. Each file is read and decoded once, whatever
// the number of places that name it.
class ContentFiles {
public:
    ContentFiles(std::string directory, std::optional<std::string> packs, ClipHook onClip);

    // The directory's regular files, by their names relative to it.
    const std::unordered_set<std::string>& directoryFiles() const { return m_directoryFiles; }
    bool hasPacks() const { return m_packs.has_value(); }
    // The pack of this plain archive name; null without a packs folder.
    const Pack* pack(const std::string& archive);

    // What is wrong with a file of the directory, or of a pack, as a picture or as a clip.
    const std::vector<Problem>& directoryFileProblems(const std::string& name, bool isSound);
    const std::vector<Problem>& packFileProblems(const std::string& archive, const std::string& name, bool isSound);

private:
    using Problems = std::unordered_map<std::string, std::vector<Problem>>;
    // reads and decodes a file not known yet
    const std::vector<Problem>& problems(Problems& known, const std::string& name, bool isSound,
                                         const std::function<std::optional<std::string>(std::string&)>& read);

    std::string m_directory;
    std::optional<std::string> m_packs;
    ClipHook m_onClip;
    std::unordered_set<std::string> m_directoryFiles;
    std::map<std::string, std::unique_ptr<Pack>> m_openedPacks;
    Problems m_directoryProblems[2];  // as pictures [0] and as clips [1]
};

}  // namespace check
