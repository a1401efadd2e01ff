#include "core/settings/UserSettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistWriter.h"

using engine::FileUtils;
using engine::PlistValue;

UserSettings* UserSettings::obj = nullptr;

namespace {

// Made by the first load and kept for the life of the process.
PlistValue* data = nullptr;

// What the file holds, which decides what the next flush keeps of it.
SettingsOnDisk onDisk = SettingsOnDisk::nothingToKeep;

std::string settingsPath() { return FileUtils::shared().getWritablePath() + "gameSettings.plist"; }

const std::string* storedText(const std::string& key) {
    const PlistValue* value = data ? data->find(key) : nullptr;
    return value ? &value->asText() : nullptr;
}

long leadingInteger(const std::string& key) {
    const std::string* text = storedText(key);
    // strtol is what atol does, minus the undefined result out of range: it saturates
    return text ? std::strtol(text->c_str(), nullptr, 10) : 0;
}

}  // namespace

bool UserSettings::hasValueForKey(const std::string& key) const { return storedText(key) != nullptr; }

UserSettings* UserSettings::shared() {
    if (!obj) {
        obj = new UserSettings;  // set before loading, so that the first-run writes reach it
        if (!obj->inizialize()) writeFirstRunValues(*obj);
    }
    return obj;
}

bool UserSettings::inizialize() {
    if (!data) data = new PlistValue;
    LoadedSettings loaded = loadSettingsFile(settingsPath());
    *data = std::move(loaded.entries);
    onDisk = loaded.onDisk;
    return loaded.found;
}

void UserSettings::flush() {
    if (data) saveSettingsFile(settingsPath(), engine::writePlist(*data), onDisk);
}

void UserSettings::setStringForKey(std::string key, std::string value) {
    if (data) data->set(std::move(key), PlistValue::text(std::move(value)));
}

void UserSettings::setBoolForKey(std::string key, bool value) { setStringForKey(std::move(key), value ? "1" : "0"); }

void UserSettings::setIntegerForKey(std::string key, int value) {
    setStringForKey(std::move(key), std::to_string(value));
}

void UserSettings::setLongForKey(std::string key, long value) {
    setStringForKey(std::move(key), std::to_string(value));
}

std::string UserSettings::getStringForKey(std::string key) const {
    if (!data) {
        engine::log("Not settings file");
        return "";
    }
    const std::string* text = storedText(key);
    return text ? *text : "";
}

bool UserSettings::getBoolForKey(std::string key) const { return getIntegerForKey(std::move(key)) != 0; }

int UserSettings::getIntegerForKey(std::string key) const {
    // out of range saturates, as the long getter does
    return static_cast<int>(std::clamp<long>(leadingInteger(key), INT_MIN, INT_MAX));
}

long UserSettings::getLongForKey(std::string key) const { return leadingInteger(key); }
