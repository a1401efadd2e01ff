#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/check/ContentFiles.h"
#include "tools/check/Finding.h"

namespace check {

struct CheckOptions {
    std::string directory;             // holds all.plist, maybe download.plist, and the files they name
    std::optional<std::string> packs;  // holds the archives pack categories name; none: DIR/packs when it is a folder
    ClipHook onClip;                   // called once per distinct clip decoded; may be empty
    // The app's own files (fonts, the pictures of its screens, its own sound): a catalogue may name
    // one, which the app finds among them, and a copy of one in the content folder is never unused.
    // None or "": not known (defaultAppResources() is where the app's build or install has them).
    std::optional<std::string> appResources = std::nullopt;
    // Without it, each clip is decoded as a stream, `jobs` at once, and measured for this.
    MeasuredClipHook onMeasuredClip = {};
    unsigned jobs = 1;
};

// A pack the catalogues name, as the check found it in the packs folder.
struct PackUse {
    std::string archive;   // its plain name
    std::string path;      // in the packs folder; "" when there is none
    bool found = false;    // a file of its name is there (when not, a missing-pack error says so)
    bool refused = false;  // the host would not unpack it (pack-entry errors say why)
};

// A category that names a file: its catalogue (by name in the content folder) and its index there.
struct CategoryRef {
    std::string catalogue;
    int index = -1;
};

// A file the catalogues name, where the check found it.
struct NamedFile {
    FileSource source;
    bool isSound = false;
    std::vector<CategoryRef> categories;  // each that names it once, in the order first named
};

// All a check found: its findings and what it looked at.
struct CheckReport {
    std::vector<Finding> findings;        // ordered by file and line
    std::vector<std::string> catalogues;  // the catalogue files read, by name in the content folder
    // the packs folder used (with a trailing separator) and whether it is the one beside the
    // catalogue; none when there is none
    std::optional<std::string> packsFolder;
    bool packsBeside = false;
    std::vector<PackUse> packs;  // each pack the catalogues name once, in the order first named
    // the app's resources as read (with a trailing separator), "" when not known; why a folder
    // asked for could not be read, "" when it could or none was asked for
    std::string appResources;
    std::string appResourcesProblem;
    std::vector<NamedFile> namedFiles;  // each distinct file the catalogues name that was found, by where

    size_t packsChecked() const;
};

// The folder a pack category's archives are looked for in, DIR/packs, beside the catalogue.
constexpr const char* kPacksBeside = "packs";

// Every finding on the catalogues in the directory, the files they name and the packs they use,
// with what the check looked at.
CheckReport checkContentReport(const CheckOptions& options);
// The findings alone, ordered by file and line.
std::vector<Finding> checkContent(const CheckOptions& options);

// Where the app's own resources are for this checker: the installed share/soundboard/resources
// when the program runs from an installed bin/ beside it, else those of the build that made it.
std::string defaultAppResources();

}  // namespace check
