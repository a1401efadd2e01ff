// The catalogue passes' reading on any bytes: the file written as download.plist in a writable
// directory (and as all.plist among the resources, for when it has no category "0"), then read
// the way isLoad, parsePlistMenu and parsePlistCategory read it: every category's values, and the
// sound records of the first categories and the last. What each pass sees must be what a full
// read of the file holds at the levels the pass reads.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/catalogue/Catalogue.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/io/PugixmlPlistReader.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::PlistNode;
using engine::PlistValue;

// The values a pass reads of a record, as the passes read them.
void readAsThePassesDo(const PlistNode& record, const char* const* keys) {
    for (; *keys; ++keys) {
        const std::string text = recordText(record, *keys);
        isContainedFileName(text);
        std::strtol(text.c_str(), nullptr, 10);
    }
}

constexpr const char* kCategoryKeys[] = {"file_in_device", "name_in_menu", "image", "archive", nullptr};
constexpr const char* kSoundKeys[] = {"autor", "text", "picture", "sound", "id_sound", "coin", nullptr};

void checkSoundsOf(const std::string& writable, int category, const PlistValue& file) {
    const Catalogue catalogue = Catalogue::chooseWithSoundsOf(writable, category);
    const PlistNode record = catalogue.category(category);
    const PlistValue* expected = file.find(std::to_string(category));
    fuzzcheck::check(record ? expected && record.toValue() == *expected : !expected || !expected->isDictionary(),
                     "the category opened is not the file's record in full");
    const std::vector<PlistNode> sounds = recordsByIndex(record.find("name_sounds"));
    for (const PlistNode& sound : sounds) readAsThePassesDo(sound, kSoundKeys);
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
    const std::optional<engine::PlistDocument> full = engine::PlistDocument::parse(bytes);
    const PlistValue file = full && full->root().isDictionary() ? full->root().toValue() : PlistValue();

    const Catalogue catalogue = Catalogue::chooseCategories(writable.path());
    const std::vector<PlistNode> categories = catalogue.categories();
    fuzzcheck::check(int(categories.size()) == catalogue.categoryCount(), "a category count that is not the walk's");
    const size_t entries = full && full->root().isDictionary() ? full->root().size() : 0;
    fuzzcheck::check(categories.size() == entries, "the passes count other categories than the file's entries");
    for (size_t i = 0; i < categories.size(); ++i) {
        const PlistNode& record = categories[i];
        const PlistValue* expected = file.find(std::to_string(i));
        fuzzcheck::check(record ? expected && record.toValue() == testsupport::cutBelow(*expected, 1)
                                : !expected || !expected->isDictionary(),
                         "a pass sees another category record than the file holds");
        readAsThePassesDo(record, kCategoryKeys);
    }

    const int count = int(categories.size());
    for (int k = 0; k < count && k < 4; ++k) checkSoundsOf(writable.path(), k, file);
    if (count > 4) checkSoundsOf(writable.path(), count - 1, file);
    return 0;
}
