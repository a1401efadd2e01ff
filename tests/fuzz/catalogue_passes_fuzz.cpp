// The catalogue passes' reading on any bytes: the file written as download.plist in a writable
// directory (and as all.plist among the resources, for when it has no category "0"), then read
// the way isLoad, parsePlistMenu and parsePlistCategory read it: every category's values, and the
// sound records of the first categories and the last. What each pass gets must be what a full
// read of the file holds, though the file is rewritten in place for every input, often at once
// with the same size: the catalogue's cache must tell each version apart.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/catalogue/Catalogue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::PlistNode;

// The text under a key of a record as a fresh full read finds it; "" where there is none or it is
// a container.
std::string textOf(const PlistNode& record, const char* key) { return std::string(record.find(key).text()); }

bool isExpected(const CategoryRecord& record, const PlistNode& expected) {
    if (!expected.isDictionary()) return !record.present;
    return record.present && record.nameInMenu == textOf(expected, "name_in_menu") &&
           record.image == textOf(expected, "image") && record.fileInDevice == textOf(expected, "file_in_device") &&
           record.archive == textOf(expected, "archive");
}

bool isExpected(const SoundRecord& record, const PlistNode& expected) {
    const long coin = std::strtol(textOf(expected, "coin").c_str(), nullptr, 10);
    return record.autor == textOf(expected, "autor") && record.text == textOf(expected, "text") &&
           record.picture == textOf(expected, "picture") && record.sound == textOf(expected, "sound") &&
           record.idSound == textOf(expected, "id_sound") &&
           record.coin == (coin > INT_MAX   ? INT_MAX
                           : coin < INT_MIN ? INT_MIN
                                            : int(coin));
}

void checkSoundsOf(const std::string& writable, int category, const PlistNode& root) {
    const PlistNode expected = root.find(std::to_string(category));
    const PlistNode dictionary = expected.isDictionary() ? expected.find("name_sounds") : PlistNode();
    const std::vector<SoundRecord> sounds = soundRecords(writable, category);
    // a repeated key counts each time, as in the file
    fuzzcheck::check(sounds.size() == (dictionary.isDictionary() ? dictionary.size() : 0),
                     "the sound list counts other sounds than the file's category holds");
    for (size_t j = 0; j < sounds.size(); ++j) {
        fuzzcheck::check(isExpected(sounds[j], dictionary.find(std::to_string(j))), "a sound record is not the file's");
        isContainedFileName(sounds[j].picture);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testsupport::TempDir writable;
    static const testsupport::TempDir resources;
    static const bool ready = [] {
        engine::FileUtils::shared().setResourceRoot(resources.path());
        engine::FileUtils::shared().setWritablePath(writable.path());
        return true;
    }();
    (void)ready;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    testsupport::writeFile(writable.file("download.plist"), bytes);
    testsupport::writeFile(resources.file("all.plist"), bytes);
    // with both files the same, the catalogue in use is the file whenever its root is a dictionary
    const std::optional<engine::PlistDocument> full = engine::PlistDocument::parse(bytes);
    const PlistNode root = full && full->root().isDictionary() ? full->root() : PlistNode();

    const std::vector<CategoryRecord> categories = categoryRecords(writable.path());
    fuzzcheck::check(categories.size() == root.size(), "the passes count other categories than the file's entries");
    for (size_t i = 0; i < categories.size(); ++i) {
        fuzzcheck::check(isExpected(categories[i], root.find(std::to_string(i))),
                         "a category record is not the file's");
        isContainedFileName(categories[i].image);
    }

    const int count = int(categories.size());
    for (int k = 0; k < count && k < 4; ++k) checkSoundsOf(writable.path(), k, root);
    if (count > 4) checkSoundsOf(writable.path(), count - 1, root);
    return 0;
}
