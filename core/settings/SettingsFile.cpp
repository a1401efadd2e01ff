/*
 * Loads and replaces the settings file without losing one that is damaged or cannot be read.
 * Loading sorts the outcome into absent, unreadable, unparsable or good. The caller hands that
 * state back when saving, where it decides what is kept of the old file, and a save updates it as
 * the disk changes. The state must therefore travel with the entries it was loaded with.
 */
#include "core/settings/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"

using engine::FileUtils;
using engine::PlistValue;

namespace {

// ENOTDIR counts too: when a parent in the path is no directory, the file cannot exist.
bool isAbsent(int error) { return error == ENOENT || error == ENOTDIR; }

// A file that is there but cannot be read is not one that does not parse: it gets a second try.
std::optional<std::string> readTwice(const SettingsReader& read, const std::string& path, int& error) {
    std::optional<std::string> bytes;
    for (int attempt = 0; attempt < 2 && !bytes; ++attempt) {
        error = 0;
        bytes = read ? read(path, &error) : FileUtils::shared().readFile(path, &error);
        // A missing file is an answer, not a failure, so it is not tried again.
        if (isAbsent(error)) break;
    }
    return bytes;
}

LoadedSettings unreadable(const std::string& path, int error) {
    engine::log("Settings file %s cannot be read: %s; running on first-run values, saving nothing", path.c_str(),
                std::strerror(error));
    LoadedSettings loaded;
    loaded.onDisk = SettingsOnDisk::unreadable;
    return loaded;
}

}  // namespace

std::optional<PlistValue> parseSettings(std::string bytes) {
    const auto document = engine::PlistDocument::parse(std::move(bytes));
    if (!document || !document->root().isDictionary()) return std::nullopt;
    PlistValue entries = document->root().toValue();
    // containers nested in the file are not settings
    entries.eraseEntriesIf([](const PlistValue::Entry& entry) { return !entry.second.isText(); });
    return entries;
}

LoadedSettings loadSettingsFile(const std::string& path, const SettingsReader& read) {
    int error = 0;
    std::optional<std::string> bytes = readTwice(read, path, error);
    if (!bytes && isAbsent(error)) {
        engine::log("Settings file not found");
        return {};
    }
    if (!bytes) return unreadable(path, error);

    LoadedSettings loaded;
    loaded.found = true;
    loaded.onDisk = SettingsOnDisk::good;
    if (std::optional<PlistValue> entries = parseSettings(std::move(*bytes))) {
        loaded.entries = std::move(*entries);
    } else {
        // This describes the main file even when the backup supplies the entries, so the next save
        // puts the damaged file aside and leaves the good backup alone.
        loaded.onDisk = SettingsOnDisk::unparsable;
        const std::string backup = path + ".bak";
        bytes = readTwice(read, backup, error);
        // An unreadable backup may hold the only good values, so the whole load counts as
        // unreadable and blocks saving. An absent one just leaves the entries empty.
        if (!bytes && !isAbsent(error)) return unreadable(backup, error);
        if (bytes && (entries = parseSettings(std::move(*bytes)))) {
            loaded.entries = std::move(*entries);
            engine::log("Settings file %s does not parse; loaded its backup", path.c_str());
        }
    }
    engine::log("Settings file found");
    return loaded;
}

void saveSettingsFile(const std::string& path, const std::string& bytes, SettingsOnDisk& onDisk) {
    const FileUtils& files = FileUtils::shared();
    int error = 0;
    switch (onDisk) {
        case SettingsOnDisk::unreadable: engine::log("Settings not saved: %s could not be read", path.c_str()); return;
        case SettingsOnDisk::unparsable:
            // a file gone meanwhile leaves nothing to keep
            if (!files.linkAtomically(path, path + ".corrupt", &error) && error != ENOENT) {
                engine::log("Settings not saved: %s could not be kept aside", path.c_str());
                return;
            }
            // Set before the write, so that if the write fails the next save does not put the same
            // file aside again.
            onDisk = SettingsOnDisk::nothingToKeep;
            break;
        case SettingsOnDisk::good:
            // without a backup the new values are still worth saving
            files.linkAtomically(path, path + ".bak");
            break;
        case SettingsOnDisk::nothingToKeep: break;
    }
    // A failed write leaves the state as it was, so the next save does not take the old content
    // for a good file and make it the backup.
    if (files.writeFileAtomically(path, bytes)) onDisk = SettingsOnDisk::good;
}
