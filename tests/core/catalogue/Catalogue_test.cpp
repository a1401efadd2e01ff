/*
 * Checks which catalogue a pass gets while download.plist in the data directory appears, changes,
 * breaks or goes away. The tests write that file, read menu names and sound authors back through
 * categoryRecords() and soundRecords(), and compare them with what was written or, when the file
 * cannot be used, with the bundled all.plist. The bundled values are read from that plist
 * directly, without those two functions. A separate table covers which file names stay in their
 * directory.
 */
#include "core/catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::FileUtils;

// Two dots matter only as a whole part of the path: "a..b.png" and "..png" pass, while "a/.." is
// refused although it leads no further than the directory itself.
TEST(Catalogue, OnlyRelativeNamesThatStayInTheirDirectoryAreFiles) {
    struct Case {
        const char* name;
        bool contained;
    };
    const Case cases[] = {
        {"icon.png", true},     {"icons/cat.png", true},  {"a..b.png", true},       {"..png", true}, {"", false},
        {"/etc/passwd", false}, {"../secret.png", false}, {"icons/../../x", false}, {"..", false},   {"a/..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isContainedFileName(c.name), c.contained) << c.name;
}

// A download.plist of categories of these names, each with two sounds whose authors are the
// category's name and the sound's index; `broken`, when given, stands in place of the second
// sound's author of the last category.
std::string downloadPlist(const std::vector<std::string>& names, const std::string& broken = "") {
    std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    for (size_t i = 0; i < names.size(); ++i) {
        bytes += "<key>" + std::to_string(i) +
                 "</key><dict><key>file_in_device</key><string>1</string>"
                 "<key>name_in_menu</key><string>" +
                 names[i] + "</string><key>name_sounds</key><dict>";
        for (int j = 0; j < 2; ++j) {
            // The fault comes as late as possible: with three names it sits in category 2, sound
            // 1, after two whole categories and one whole sound.
            const bool breaks = !broken.empty() && i + 1 == names.size() && j == 1;
            bytes += "<key>" + std::to_string(j) + "</key><dict><key>autor</key>" +
                     (breaks ? broken : "<string>" + names[i] + " " + std::to_string(j) + "</string>") +
                     "<key>coin</key><string>0</string></dict>";
        }
        bytes += "</dict></dict>";
    }
    return bytes + "</dict></plist>";
}

// What a pass shows: the menu's names, and the authors of the first category's sounds.
using Shown = std::pair<std::vector<std::string>, std::vector<std::string>>;

class CatalogueFileTest : public ::testing::Test {
protected:
    // FileUtils is shared by the whole process, so each test sets its paths again and points the
    // writable one at its own temporary directory. That member is declared last but is already
    // constructed when this body runs.
    CatalogueFileTest() {
        FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
        FileUtils::shared().setContentRoot(SOUNDBOARD_CONTENT_DIR);
        FileUtils::shared().setWritablePath(data.path());
    }

    std::string file() const { return data.file("download.plist"); }
    std::vector<std::string> menu() const {
        std::vector<std::string> names;
        for (const CategoryRecord& record : categoryRecords(data.path())) names.push_back(record.nameInMenu);
        return names;
    }
    std::vector<std::string> authorsOf(int category) const {
        std::vector<std::string> authors;
        for (const SoundRecord& record : soundRecords(data.path(), category)) authors.push_back(record.autor);
        return authors;
    }
    // The two halves come from separate calls, so a comparison fails if one uses the downloaded
    // file and the other the bundled one.
    Shown shown() const { return {menu(), authorsOf(0)}; }
    // Mirrors how downloadPlist() names authors: {"Alpha", "Bravo"} gives "Alpha 0" and "Alpha 1".
    // There must be at least one name.
    static Shown shownOf(const std::vector<std::string>& names) { return {names, {names[0] + " 0", names[0] + " 1"}}; }
    static std::vector<std::string> bundledAuthorsOf(int category) {
        const engine::PlistValue all = engine::readDictionaryFile(SOUNDBOARD_CONTENT_DIR "/all.plist");
        const engine::PlistValue& sounds = *all.find(std::to_string(category))->find("name_sounds");
        std::vector<std::string> authors;
        // Sounds are looked up by number, not taken in the order of the dictionary, where "10"
        // might stand before "2". The keys must run from 0 without a gap, as the result of find()
        // is used unchecked.
        for (size_t j = 0; j < sounds.size(); ++j) {
            authors.push_back(sounds.find(std::to_string(j))->find("autor")->asText());
        }
        return authors;
    }
    static Shown bundled() {
        const engine::PlistValue all = engine::readDictionaryFile(SOUNDBOARD_CONTENT_DIR "/all.plist");
        std::vector<std::string> names;
        for (size_t i = 0; i < all.size(); ++i) {
            names.push_back(all.find(std::to_string(i))->find("name_in_menu")->asText());
        }
        return {names, bundledAuthorsOf(0)};
    }

    testsupport::TempDir data;
};

// One bad record costs the whole file: the first category is intact in each of these, yet its
// names and authors must come from the bundle as well.
TEST_F(CatalogueFileTest, ADownloadPlistBrokenDeepInsideOneSoundRecordGivesTheBundledCatalogueToEveryPass) {
    const char* const breakages[] = {"<string>a tag closed by another name</strin>",
                                     "<dict><key>a key without its value</key></dict>", "<bogus/>"};
    for (const char* broken : breakages) {
        SCOPED_TRACE(broken);
        testsupport::writeFile(file(), downloadPlist({"Alpha", "Bravo", "Charlie"}, broken));
        EXPECT_EQ(shown(), bundled());
        EXPECT_EQ(authorsOf(2), bundledAuthorsOf(2)) << "the category that holds the broken record too";
    }
}

TEST_F(CatalogueFileTest, AFileRewrittenInPlaceAtOnceWithTheSameSizeIsReadAgainOnTheNextPass) {
    // "Alpha" and "Delta" have the same length, so the size cannot give the change away, and with
    // no pause between the writes the file's times may not either. Later rounds also cover the way
    // back from the second content to the first.
    const std::vector<std::string> before = {"Alpha", "Bravo"}, after = {"Delta", "Bravo"};
    for (int round = 0; round < 3; ++round) {
        testsupport::writeFile(file(), downloadPlist(before));
        EXPECT_EQ(shown(), shownOf(before));
        testsupport::writeFile(file(), downloadPlist(after));  // the same inode, the same size
        EXPECT_EQ(shown(), shownOf(after));
    }
}

TEST_F(CatalogueFileTest, EachChangeOfTheFileIsSeenByTheNextPass) {
    const std::vector<std::string> first = {"Alpha", "Bravo"}, second = {"Delta", "Bravo"};
    const auto write = [this](const std::vector<std::string>& names) {
        // The names are copied into the returned function, which runs only when its step is
        // reached.
        return [this, names] { testsupport::writeFile(file(), downloadPlist(names)); };
    };
    const auto shownWhenFirst = shownOf(first), shownWhenSecond = shownOf(second);
    struct Step {
        const char* change;
        std::function<void()> make;
        Shown shown;
    };
    // This plist is well formed, so it shows that parsing alone is not enough for a file to be
    // used.
    const std::string withoutZero = "<plist version=\"1.0\"><dict><key>1</key><dict/></dict></plist>";
    // The order matters, as each step changes what the one before left behind. Cut to 200 bytes,
    // the file still holds the first category's menu name but none of its sounds. Making it
    // readable again must bring back the second content with no new write.
    const Step steps[] = {
        {"no file yet", [] {}, bundled()},
        {"a file appears", write(first), shownWhenFirst},
        {"another replaces it by a rename",
         [&] { ASSERT_TRUE(FileUtils::shared().writeFileAtomically(file(), downloadPlist(second))); }, shownWhenSecond},
        {"its end is cut off", [&] { std::filesystem::resize_file(file(), 200); }, bundled()},
        {"whole again", write(first), shownWhenFirst},
        {"one without a category 0", [&] { testsupport::writeFile(file(), withoutZero); }, bundled()},
        {"whole again", write(second), shownWhenSecond},
        {"it cannot be read", [&] { std::filesystem::permissions(file(), std::filesystem::perms::none); }, bundled()},
        {"it can again", [&] { std::filesystem::permissions(file(), std::filesystem::perms::owner_all); },
         shownWhenSecond},
        {"it is removed", [&] { std::filesystem::remove(file()); }, bundled()},
        {"a directory in its place", [&] { std::filesystem::create_directory(file()); }, bundled()},
        {"a file again",
         [&] {
             // The directory from the step before has to go first, since a file cannot be written
             // at its path.
             std::filesystem::remove(file());
             write(first)();
         },
         shownWhenFirst},
    };
    // Mode bits do not stop a superuser from reading, so the step that takes all permissions away
    // depends on their being enforced. The object stays alive through all the steps.
    const testsupport::FilePermissionsEnforced enforced;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        EXPECT_EQ(shown(), step.shown);
        // The second pass meets an unchanged file and must repeat the answer, the fallback to the
        // bundle included.
        EXPECT_EQ(shown(), step.shown) << "and on the pass after";
    }
}

}  // namespace
