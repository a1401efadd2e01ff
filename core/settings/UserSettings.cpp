#include "core/settings/UserSettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/settings/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"
#include "engine/io/PlistWriter.h"

using engine::FileUtils;
using engine::PlistValue;

UserSettings* UserSettings::obj = nullptr;

namespace {

// Made by the first load and kept for the life of the process.
PlistValue* data = nullptr;

// An unparsable file is copied aside as ".corrupt" once, by the first flush that would replace it.
bool unparsedFileToKeep = false;

std::string settingsPath() { return FileUtils::shared().getWritablePath() + "gameSettings.plist"; }

bool keepAside(const std::string& path) {
    const auto bytes = FileUtils::shared().readFile(path);
    // a file gone or unreadable meanwhile leaves nothing to keep
    return !bytes || FileUtils::shared().writeFileAtomically(path + ".corrupt", *bytes);
}

PlistValue scalarEntries(const engine::PlistNode& root) {
    PlistValue entries = root.toValue();
    // containers nested in the file are not settings
    entries.eraseEntriesIf([](const PlistValue::Entry& entry) { return !entry.second.isText(); });
    return entries;
}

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

UserSettings* UserSettings::shared() {
    if (!obj) {
        obj = new UserSettings;  // set before loading, so that the first-run writes reach it
        if (!obj->inizialize()) writeFirstRunValues(*obj);
    }
    return obj;
}

bool UserSettings::inizialize() {
    if (!data) data = new PlistValue;
    *data = PlistValue::dictionary();
    unparsedFileToKeep = false;

    const std::string path = settingsPath();
    if (!FileUtils::shared().isFileExist(path)) {
        engine::log("Settings file not found");
        return false;
    }
    const auto document = engine::PlistDocument::readFile(path);
    const engine::PlistNode root = document ? document->root() : engine::PlistNode();
    if (root.isDictionary()) {
        *data = scalarEntries(root);
    } else {
        unparsedFileToKeep = true;
    }
    engine::log("Settings file found");
    return true;
}

void UserSettings::flush() {
    if (!data) return;
    const std::string path = settingsPath();
    if (unparsedFileToKeep) {
        if (!keepAside(path)) {
            engine::log("Settings not saved: %s could not be kept aside", path.c_str());
            return;
        }
        unparsedFileToKeep = false;
    }
    FileUtils::shared().writeFileAtomically(path, engine::writePlist(*data));
}

void UserSettings::setStringForKey(std::string key, std::string value) {
    if (data) data->set(std::move(key), PlistValue::text(std::move(value)));
}

void UserSettings::setBoolForKey(std::string key, bool value) {
    setStringForKey(std::move(key), value ? "1" : "0");
}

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
