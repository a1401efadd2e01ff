/*
 * Checks how catalogue entries become menu indices, and that damaged entries do no harm. The
 * number of root entries sets the range of indices, and each index is looked up by its decimal
 * text, so an index may have no entry. Both tests write the property list by hand, then launch and
 * call endLoadSettigs, and read the result from the download queue and the rows.
 */
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/SceneFixture.h"

namespace {

class CategoryPassesTest : public testsupport::SceneFixture {
protected:
    // A pack recorded in the shared settings would count as downloaded and get a normal row, so
    // each test starts with none.
    CategoryPassesTest() { UserSettings::shared()->setStringForKey("download", ""); }
    engine::Node* loadingRow(int index) { return scene().menuList->getChildByTag(100 + index); }
    size_t buttonsTagged(int tag) {
        return find(*scene().listScrollView,
                    [tag](engine::Node* n) { return dynamic_cast<engine::Button*>(n) && n->getTag() == tag; })
            .size();
    }
};

// The name also serves as the archive's name, so a queued pack shows which of two entries with the
// same key was used.
std::string category(const char* key, const char* fileInDevice, const char* name) {
    return std::string("<key>") + key + "</key><dict><key>file_in_device</key><string>" + fileInDevice +
           "</string><key>name_in_menu</key><string>" + name +
           "</string><key>image</key><string>icon_memes.png"
           "</string><key>archive</key><string>" +
           name + ".zip</string><key>name_sounds</key><dict/></dict>";
}

TEST_F(CategoryPassesTest, IndexIIsTheLastEntryKeyedByItsDecimalTextWhereverItStandsAndOtherKeysNameNothing) {
    // five root entries, so indices 0 to 4: 1 is given twice, 2 and 4 by no key, "01" and "x" name none
    testsupport::writeFile(data.file("download.plist"),
                           "<plist version=\"1.0\"><dict>" + category("1", "0", "first") + category("0", "1", "zero") +
                               category("01", "1", "leading") + category("1", "0", "second") +
                               category("3", "0", "three") + "</dict></plist>");
    launch();
    scene().endLoadSettigs();

    // The two entries for key 1 differ in their flag as well: "first" is ready, "second" is a
    // pack. Only if the last one wins is category 1 queued, ahead of category 3, while category 0
    // is ready and stays out.
    ASSERT_EQ(scene().downloadQueue.size(), 2u);
    EXPECT_EQ(scene().downloadQueue[0]->getTag(), 1);
    EXPECT_EQ(scene().downloadQueue[0]->getName(), "second.zip") << "the last entry of a repeated key";
    EXPECT_EQ(scene().downloadQueue[1]->getTag(), 3);
    EXPECT_EQ(scene().downloadCount, 2);

    EXPECT_EQ(labelsWithText(*scene().listScrollView, "zero").size(), 1u);
    EXPECT_TRUE(labelsWithText(*scene().listScrollView, "leading").empty());
    EXPECT_NE(loadingRow(1), nullptr);
    EXPECT_NE(loadingRow(3), nullptr);
    // A missing index draws neither kind of row, but it still takes up its number.
    for (int missing : {2, 4}) {
        EXPECT_EQ(loadingRow(missing), nullptr) << missing;
        EXPECT_EQ(buttonsTagged(missing), 0u) << missing;
    }
    EXPECT_EQ(buttonsTagged(5), 2u) << "the add-sound row follows the last index, even a missing one";
}

TEST_F(CategoryPassesTest, MissingRecordsKeysAndEscapingNamesNeitherCrashNorReachOutside) {
    testsupport::TempDir outside;
    testsupport::writePng(outside.file("evil.png"), 20, 20);
    // The path climbs out of the data directory and down into the other temporary directory by its
    // name, so it reaches a real picture if it is followed.
    const std::string escaping = "../" + outside.path().substr(outside.path().find("soundboard-")) + "evil.png";
    // Five root entries again give indices 0 to 4. Category 0 has no name and an absolute icon
    // path, 1 has an integer flag and a climbing path, 2 has no entry, 3 is a pack with no
    // archive, and 4 is empty. The key "x" holds text where a record belongs.
    testsupport::writeFile(data.file("download.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>0</key><dict><key>file_in_device</key><string>1</string><key>image</key><string>)" +
                                                            outside.file("evil.png") + R"(</string></dict>
  <key>1</key><dict><key>file_in_device</key><integer>1</integer><key>name_in_menu</key><string>Кино</string>
    <key>image</key><string>)" + escaping + R"(</string></dict>
  <key>3</key><dict><key>file_in_device</key><string>0</string></dict>
  <key>x</key><string>not a record</string>
  <key>4</key><dict/>
</dict></plist>)");
    launch();
    scene().endLoadSettigs();
    EXPECT_EQ(scene().downloadCount, 0) << "no pack without an archive";
    // The name is drawn although the flag is an integer and the icon is refused.
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Кино").size(), 1u);
    // The whole scene is searched, not just the list, so the picture can't have slipped in
    // elsewhere.
    const auto fromOutside = find(scene(), [](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        return sprite && sprite->getFileName().find("evil.png") != std::string::npos;
    });
    EXPECT_TRUE(fromOutside.empty());
    EXPECT_EQ(labelsWithText(*scene().menuList, "Добавить звук").size(), 1u)
        << "the add-sound row still closes the menu";
}

}  // namespace
