#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/check/Finding.h"

namespace build {

// The manifest's name in SRC.
constexpr const char* kManifestName = "soundboard.toml";

// A text of the manifest and the line (from 1) it is written on.
struct Written {
    std::string text;
    size_t line = 0;
};

struct ManifestSound {
    size_t line = 0;  // of its [[category.sound]] header
    Written text;
    Written autor;
    Written picture;  // file names in its category's folder
    Written clip;
    int coin = 0;
    std::optional<Written> id;  // when the manifest gives the sound's unlock id itself
};

struct ManifestCategory {
    size_t line = 0;  // of its [[category]] header
    Written folder;
    Written nameInMenu;
    Written image;
    bool pack = false;
    std::vector<ManifestSound> sounds;
    // its table as toml++ writes it back: the same text for the same values, whatever their
    // layout and comments
    std::string section;
};

struct Manifest {
    std::string path;
    std::vector<ManifestCategory> categories;  // in the menu's order

    check::Finding finding(size_t line, check::Severity severity, std::string code, std::string message) const {
        return {path, line, severity, std::move(code), "", "", std::move(message)};
    }
};

// The manifest at `path`; nothing when it cannot be read or its shape is wrong (a missing or
// unknown key, a value of the wrong type or out of range), each fault a finding at its line.
std::optional<Manifest> readManifest(const std::string& path, std::vector<check::Finding>& findings);

}  // namespace build
