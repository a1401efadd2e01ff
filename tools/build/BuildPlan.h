#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/build/Manifest.h"

namespace build {

// A file of a category, as the build takes it in and gives it out.
struct PlannedFile {
    std::string source;  // its name in the category's folder
    // its name in OUT or in the pack: the folder's name, '_', its own; flat, since the host shares
    // only files named so
    std::string output;
    bool isSound = false;
    size_t line = 0;    // where the manifest first names it
    uint64_t hash = 0;  // of its bytes in SRC
};

// A sound's record as the catalogue gives it.
struct PlannedSound {
    const ManifestSound* manifest = nullptr;
    std::string picture;  // output names
    std::string sound;
    std::string id;  // the unlock id: the manifest's, or the folder's name, '/', the clip's without ".mp3"
};

struct PlannedCategory {
    const ManifestCategory* manifest = nullptr;
    std::string archive;  // the pack's file name in OUT/packs; "" when the category is bundled
    std::string image;    // output name
    std::vector<PlannedSound> sounds;
    std::vector<PlannedFile> files;    // each file once, by output name
    std::vector<std::string> outputs;  // what it makes, relative to OUT: its files, or packs/ARCHIVE
    uint64_t sectionHash = 0;          // of its manifest section
};

// OUT's folder of the archives.
constexpr const char* kPacksFolder = "packs";

// What building SRC (`source`, ending with a separator) from its manifest makes: each category's
// names, ids and files, every file found in its folder and hashed. Nothing when a name is unsafe
// or clashes, an id is not one the app can keep, or a folder or file is missing: each a finding
// at the manifest line that names it.
std::optional<std::vector<PlannedCategory>> planBuild(const Manifest& manifest, const std::string& source,
                                                      std::vector<check::Finding>& findings);

}  // namespace build
