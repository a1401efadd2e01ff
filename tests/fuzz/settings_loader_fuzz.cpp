// The settings store's loading on any bytes: the input is the settings file, and after its first
// NUL (which no property list holds) its backup. The store loads them from a writable directory,
// and what its getters then give must survive a flush and a load again: the store loses nothing
// it read, whatever it read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/UserSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestSupport.h"

namespace {

// the keys of the first-run values, and the first keys the file itself names
std::vector<std::string> keysToRead(const std::string& file) {
    std::vector<std::string> keys = {"save",    "store",      "show",     "start",
                                     "iCloud",  "startCloud", "my_tar",   "video_sharing_apple_and_google",
                                     "ocenka",  "coins",      "addCoin",  "monax",
                                     "version", "unlock",     "download", "group",
                                     "launch",  "needLaunch"};
    if (const std::optional<engine::PlistDocument> document = engine::PlistDocument::parse(file, 1)) {
        for (engine::PlistNode entry = document->root().first(); entry && keys.size() < 40; entry = entry.next()) {
            keys.emplace_back(entry.key());
        }
    }
    return keys;
}

struct Read {
    std::string text;
    bool flag;
    int integer;
    long wide;
    bool operator==(const Read& other) const {
        return text == other.text && flag == other.flag && integer == other.integer && wide == other.wide;
    }
};

std::vector<Read> readAll(const UserSettings& settings, const std::vector<std::string>& keys) {
    std::vector<Read> values;
    for (const std::string& key : keys) {
        values.push_back({settings.getStringForKey(key), settings.getBoolForKey(key), settings.getIntegerForKey(key),
                          settings.getLongForKey(key)});
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testsupport::TempDir writable;
    static UserSettings* const settings = [] {
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils::shared().setWritablePath(writable.path());
        return UserSettings::shared();
    }();

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string file = bytes.substr(0, split);
    for (const char* name : {"gameSettings.plist.bak", "gameSettings.plist.corrupt"}) {
        std::filesystem::remove(writable.file(name));
    }
    testsupport::writeFile(writable.file("gameSettings.plist"), file);
    if (split != std::string::npos)
        testsupport::writeFile(writable.file("gameSettings.plist.bak"), bytes.substr(split + 1));

    settings->inizialize();
    const std::vector<std::string> keys = keysToRead(file);
    const std::vector<Read> loaded = readAll(*settings, keys);
    settings->flush();
    settings->inizialize();
    fuzzcheck::check(readAll(*settings, keys) == loaded, "a flush and a load changed what the store read");
    return 0;
}
