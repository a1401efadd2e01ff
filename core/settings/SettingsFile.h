#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/io/PlistValue.h"

// What the settings file on disk holds, as far as this process knows: it decides what replacing
// the file keeps of it.
enum class SettingsOnDisk {
    nothingToKeep,  // no file, or an unparsable one already kept aside
    good,           // it parsed, or this process wrote it: becomes the backup when replaced
    unparsable,     // read whole but no settings dictionary: kept aside before it is replaced
    unreadable,     // a read failed: never replaced by this process
};

struct LoadedSettings {
    bool found = false;  // false: the caller runs on the first-run values
    engine::PlistValue entries;
    SettingsOnDisk onDisk = SettingsOnDisk::nothingToKeep;
};

// Reads a whole file as FileUtils::readFile does, setting `error` on failure.
using SettingsReader = std::function<std::optional<std::string>(const std::string& path, int* error)>;

// The scalar entries of the root dictionary of a property list; nothing when the bytes are no
// such property list.
std::optional<engine::PlistValue> parseSettings(std::string bytes);

// Loads the settings file at `path` and logs what it found. A read that fails is tried once more;
// a file that does not parse is read from its backup `path` + ".bak" instead, and when neither
// parses the store is found and empty. Reads through `read`, FileUtils's when empty.
LoadedSettings loadSettingsFile(const std::string& path, const SettingsReader& read = {});

// Replaces the file at `path` with `bytes`, first keeping what `onDisk` says is there: a good
// file becomes the backup, an unparsable one is kept aside as `path` + ".corrupt" (and nothing is
// written when it cannot be), an unreadable one is never replaced. Failures are logged.
void saveSettingsFile(const std::string& path, const std::string& bytes, SettingsOnDisk& onDisk);
