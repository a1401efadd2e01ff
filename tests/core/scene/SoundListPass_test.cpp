/*
 * Checks how the records of a property-list catalogue become rows on screen: which catalogue is
 * read, in what order records are drawn, and how a coin text turns into a price or a free row. The
 * tests put a download.plist in place, launch the app, open a category and then inspect the node
 * tree. When that file is absent, malformed or has no category "0", the bundled all.plist is
 * expected in its place, so those tests take their expected values from all.plist itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/io/PlistDocument.h"
#include "engine/nodes/Sprite.h"
#include "tests/core/scene/SoundListFixture.h"

namespace {

using testsupport::shippedSound;
using testsupport::SoundRecord;

class SoundListPassTest : public testsupport::SoundListFixture {
protected:
    // The author texts of the rows, top row first.
    std::vector<std::string> authorsInRowOrder() const {
        // The height is stored negated, so an ascending sort puts the highest row first. Rows at
        // the same height would fall back to the order of their texts.
        std::vector<std::pair<float, std::string>> rows;
        // Author labels are told apart by font size 7 alone; a row's text label uses 9. Another
        // label of size 7 in the list would be counted as a row.
        for (engine::Node* node : find(*scene().listScrollView, [](engine::Node* n) {
                 auto* label = dynamic_cast<engine::Label*>(n);
                 return label && label->getStyle().fontSize == 7;
             })) {
            rows.emplace_back(-node->getPositionY(), static_cast<engine::Label*>(node)->getString());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> authors;
        for (const auto& row : rows) authors.push_back(row.second);
        return authors;
    }

    // Starts the app on a download.plist of one ready category holding these sound records (the
    // inside of its "name_sounds" dictionary), and opens that category.
    void openOnlyCategoryWith(const std::string& records) {
        // Written before launch(), so the app starts on this file. The records go in as raw XML,
        // which lets a test use repeated, missing or unordered keys that soundCatalogue() cannot
        // produce.
        testsupport::writeFile(data.file("download.plist"),
                               R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>0</key><dict>)"
                               "<key>file_in_device</key><string>1</string><key>name_in_menu</key><string>М</string>"
                               "<key>name_sounds</key><dict>" +
                                   records + "</dict></dict></dict></plist>");
        launch();
        scene().endLoadSettigs();
        scene().onClouseStartOkno(&scene());
        openCategory(0, 1);
    }
    // Hands the category handler a bare node whose tag is the category index. This works while a
    // sound list is open and there is no menu row to tap.
    void openByTag(int category) {
        const engine::RefPtr<engine::Node> button = engine::Node::create();
        button->setTag(category);
        scene().parsePlistCategory(button.get());
    }
};

TEST_F(SoundListPassTest, TheTappedRowsCategoryIsReadFromTheCatalogueInUse) {
    std::vector<std::vector<SoundRecord>> categories(3);
    // Category c holds sounds 1 + 2c and 2 + 2c, so no two categories share an author. Category 2
    // gets 5 and 6.
    for (int c = 0; c < 3; ++c) {
        for (int j = 0; j < 2; ++j) categories[size_t(c)].push_back(shippedSound(1 + 2 * c + j));
    }
    openApp(categories);
    openCategory(2, 3);
    EXPECT_EQ(authorsInRowOrder(), (std::vector<std::string>{"Автор 5", "Автор 6"}));

    // without a category "0" the downloaded catalogue is not the one in use
    const auto shipped = engine::PlistDocument::readFile(engine::FileUtils::shared().fullPathForFilename("all.plist"));
    ASSERT_TRUE(shipped);
    const engine::PlistNode sounds = shipped->root().find("2").find("name_sounds");
    std::vector<std::string> expected;
    for (size_t j = 0; j < sounds.size(); ++j) {
        expected.emplace_back(sounds.find(std::to_string(j)).find("autor").text());
    }
    // Guards the comparisons below: with no shipped sounds, an empty list on screen would pass as
    // correct.
    ASSERT_GE(expected.size(), 2u);
    // The empty string stands for no file at all. The other entry is well-formed, but its only
    // category is "1".
    for (const char* download : {"", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
            <key>1</key><dict><key>name_sounds</key><dict/></dict></dict></plist>)"}) {
        // The file changes while the app is running, so the expected rows appear only if opening a
        // category looks at the catalogue again.
        std::filesystem::remove(data.file("download.plist"));
        if (*download) testsupport::writeFile(data.file("download.plist"), download);
        openByTag(2);
        EXPECT_EQ(authorsInRowOrder(), expected);
    }
}

TEST_F(SoundListPassTest, ADownloadPlistBrokenDeepInsideOneRecordGivesTheBundledCatalogueOnEveryScreen) {
    const engine::PlistValue all =
        engine::readDictionaryFile(engine::FileUtils::shared().fullPathForFilename("all.plist"));
    std::vector<std::string> ready, expectedAuthors;
    std::vector<std::pair<int, std::string>> packs;
    // Walks the categories by index, not in file order. Each find() result is dereferenced, so the
    // bundled keys must run from "0" without a gap. Categories already on the device are kept by
    // menu name, the others as index and archive name.
    for (int i = 0; i < int(all.size()); ++i) {
        const engine::PlistValue& category = *all.find(std::to_string(i));
        if (category.find("file_in_device")->asText() == "1") {
            ready.push_back(category.find("name_in_menu")->asText());
        } else {
            packs.emplace_back(i, category.find("archive")->asText());
        }
    }
    const engine::PlistValue& sounds = *all.find("0")->find("name_sounds");
    for (size_t j = 0; j < sounds.size(); ++j) {
        expectedAuthors.push_back(sounds.find(std::to_string(j))->find("autor")->asText());
    }

    std::string bytes = soundCatalogue(std::vector<std::vector<SoundRecord>>(3, {shippedSound(1), shippedSound(2)}));
    const std::string lastAuthor = "<string>Автор 2</string>";
    // rfind() picks the last record of the last category, so all the XML before it is well-formed.
    // The mismatched closing tag then makes the document invalid close to its end, where a reader
    // that kept what it had parsed so far would already hold two whole categories.
    bytes.replace(bytes.rfind(lastAuthor), lastAuthor.size(), "<string>Автор 2</strin>");
    testsupport::writeFile(data.file("download.plist"), bytes);
    // The settings outlive a single test and the fixture does not reset this key, so it is cleared
    // here before the launch that fills the queue.
    UserSettings::shared()->setStringForKey("download", "");
    launch();
    scene().endLoadSettigs();

    std::vector<std::pair<int, std::string>> queued;
    for (const auto& entry : scene().downloadQueue) queued.emplace_back(entry->getTag(), entry->getName());
    // Compares order as well as content: the packs must be queued by ascending category index.
    EXPECT_EQ(queued, packs);
    for (const std::string& name : ready) {
        EXPECT_EQ(labelsWithText(*scene().listScrollView, name).size(), 1u) << name;
    }
    EXPECT_TRUE(labelsWithText(*scene().listScrollView, "Категория 0").empty());
    scene().onClouseStartOkno(&scene());
    // The number of bundled categories is needed to find the row, because the menu's row positions
    // depend on how many rows it has.
    openCategory(0, int(all.size()));
    EXPECT_EQ(authorsInRowOrder(), expectedAuthors);
}

TEST_F(SoundListPassTest, RecordsAreDrawnInIndexOrderEachWithTheCountAndOnlyTheLastCompletesTheList) {
    std::string records;
    for (int j : {3, 0, 5, 1, 4, 2}) {  // the file's order is not the list's
        records += "<key>" + std::to_string(j) + "</key><dict><key>autor</key><string>Автор " + std::to_string(j) +
                   "</string><key>text</key><string>т</string><key>picture</key><string>memes_01.png</string>"
                   "<key>sound</key><string>memes_01.mp3</string><key>id_sound</key><string>1</string>"
                   "<key>coin</key><string>0</string></dict>";
    }
    openOnlyCategoryWith(records);
    EXPECT_EQ(authorsInRowOrder(),
              (std::vector<std::string>{"Автор 0", "Автор 1", "Автор 2", "Автор 3", "Автор 4", "Автор 5"}));
    // Row 0 is centred at 1.1 times the top edge and row 5 at 0.1, one fifth apart.
    for (int j = 0; j < 6; ++j) {
        // a count of six spreads the rows over six fifths of the top edge
        EXPECT_NEAR(listChild<engine::Button>(j)->getPositionY(), top() * (1.1f - 0.2f * float(j)), 1e-3) << j;
    }
    // Six rows of one fifth each give the factor 1.2.
    EXPECT_NEAR(scene().listScrollView->getInnerContainerSize().height, scene().visibleSize.height * 0.87f * 1.2f,
                1e-2);
    EXPECT_TRUE(scene().backMenu->isVisible());
}

TEST_F(SoundListPassTest, ARepeatedIndexGivesItsLastRecordAndAnIndexNoKeyNamesGivesAnEmptyRow) {
    std::string records;
    // five entries, so rows 0 to 4: "2" twice, "01" names no row, 3 and 4 have no record
    for (const auto& [key, author] : std::vector<std::pair<const char*, const char*>>{
             {"2", "first two"}, {"0", "zero"}, {"2", "second two"}, {"01", "leading"}, {"1", "one"}}) {
        records += std::string("<key>") + key + "</key><dict><key>autor</key><string>" + author +
                   "</string><key>sound</key><string>memes_01.mp3</string><key>coin</key><string>0</string></dict>";
    }
    openOnlyCategoryWith(records);
    // An index without a record still draws an author label with empty text, hence the two empty
    // strings at the end.
    EXPECT_EQ(authorsInRowOrder(), (std::vector<std::string>{"zero", "one", "second two", "", ""}));
}

TEST_F(SoundListPassTest, TheCoinIsReadAsADecimalIntegerAndAnythingElseIsFree) {
    struct Case {
        const char* coin;
        bool asInteger;
        const char* price;  // the price label's text; null for a free row
    };
    // Leading white space is skipped and reading stops at the first character that is not a digit,
    // so " 7" gives 7, "12abc" gives 12 and "1.5" gives 1. Text with no leading number counts as
    // 0. A value too large for an int is held at 2147483647. Zero and negative results make the
    // row free.
    const Case cases[] = {{"0", false, nullptr},  {"-5", false, nullptr},  {"15", false, "15"},
                          {"15", true, "15"},     {"abc", false, nullptr}, {"", false, nullptr},
                          {"12abc", false, "12"}, {" 7", false, "7"},      {"99999999999", false, "2147483647"},
                          {"1.5", false, "1"},    {"x15", false, nullptr}};
    std::vector<SoundRecord> records;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SoundRecord record = shippedSound(1);
        // Each record gets its own sound name because the price label carries that name and is
        // looked up by it below.
        record.sound = "sound_" + std::to_string(i) + ".mp3";
        record.coin = cases[i].coin;
        record.coinAsInteger = cases[i].asInteger;
        records.push_back(record);
    }
    // With no coins at all, a row without a price is free because of its coin value and not
    // because the balance would cover it.
    UserSettings::shared()->setLongForKey("coins", 0);
    openApp({records});
    openCategory(0, 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto prices = named<engine::Label>("sound_" + std::to_string(i) + ".mp3");
        if (!cases[i].price) {
            EXPECT_TRUE(prices.empty()) << '"' << cases[i].coin << '"';
            EXPECT_NE(playItem(int(i)), nullptr) << '"' << cases[i].coin << '"';
        } else {
            ASSERT_EQ(prices.size(), 1u) << '"' << cases[i].coin << '"';
            EXPECT_EQ(prices[0]->getString(), cases[i].price);
        }
    }
}

TEST_F(SoundListPassTest, ACategoryWithoutSoundsDrawsNothingAndTheMenuStays) {
    openApp({{}, {shippedSound(1)}});
    // Taken before the tap, so a pass that cleared the menu and then found no records would show
    // up as a changed count.
    const size_t menuNodes = scene().listScrollView->getChildrenCount();
    openCategory(0, 2);
    EXPECT_TRUE(scene().menuShown);
    EXPECT_EQ(scene().listScrollView->getChildrenCount(), menuNodes);
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Категория 1").size(), 1u);
    EXPECT_TRUE(scene().infoMenu->isVisible());
}

TEST_F(SoundListPassTest, APictureNamedOutsideBothDirectoriesIsAMissingFile) {
    testsupport::TempDir outside;
    testsupport::writePng(outside.file("evil.png"), 20, 20);
    // Cuts the temporary path at its "soundboard-" part and puts "../" in front, which leads from
    // a sibling directory to the same file. The picture really exists, so leaving it out must come
    // from where it lies.
    const std::string climbing = "../" + outside.path().substr(outside.path().find("soundboard-")) + "evil.png";
    std::vector<SoundRecord> records = {shippedSound(1), shippedSound(2)};
    // One record names the picture by its full path, the other by the climbing relative one.
    records[0].picture = outside.file("evil.png");
    records[1].picture = climbing;
    openApp({records});
    openCategory(0, 1);
    EXPECT_TRUE(find(scene(), [](engine::Node* n) {
                    return dynamic_cast<engine::Sprite*>(n) && n->getName().find("evil.png") != std::string::npos;
                }).empty());
    EXPECT_NE(playItem(0), nullptr) << "the row is otherwise complete";
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Автор 2").size(), 1u);
}

}  // namespace
