/*
 * Follows a pack's arrival from downloadEnd to the stored record, the queue and the menu row. The
 * record is the pack's index appended to the download setting after a "#", and the next launch
 * reads it back to decide which categories are ready. If the menu is on the screen, the row
 * changes at once; otherwise the change waits for the next parsePlistMenu.
 */
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "tests/support/SceneFixture.h"

namespace {

class DownloadChainTest : public testsupport::SceneFixture {
protected:
    DownloadChainTest() { UserSettings::shared()->setStringForKey("download", ""); }
    // Arrivals write to settings shared by the whole process, so the record is cleared after the
    // test as well as before it.
    ~DownloadChainTest() override { UserSettings::shared()->setStringForKey("download", ""); }
    engine::Node* loadingRow(int index) { return scene().menuList->getChildByTag(100 + index); }
};

TEST_F(DownloadChainTest, AnArrivalIsRecordedForGoodAndTheNextStartNeitherQueuesNorDrawsItLoading) {
    writeCatalogue({{"1", "Мемы"}, {"0", "Кино"}, {"0", "Игры"}, {"1", "Спорт"}, {"0", "Животные"}});
    launch();
    scene().endLoadSettigs();
    // Categories 1, 2 and 4 are flagged "0" and make up the queue; 0 and 3 are ready.
    ASSERT_EQ(scene().downloadQueue.size(), 3u);
    scene().downloadEnd("4");
    EXPECT_EQ(UserSettings::shared()->getStringForKey("download"), "#4");
    // The settings file is read as well, because a record kept only in memory would be lost before
    // the next start.
    EXPECT_NE(testsupport::readFile(data.file("gameSettings.plist")).find("<string>#4</string>"), std::string::npos);
    EXPECT_EQ(scene().downloadQueue.size(), 2u) << "the requested pack leaves the queue";
    EXPECT_EQ(loadingRow(4), nullptr) << "its row turned normal at once";

    launch();  // the next start
    scene().endLoadSettigs();
    // The text "#4" is split at "#", so the piece before the first mark is empty.
    EXPECT_EQ(scene().downloadedCategories, (std::vector<std::string>{"", "4"}));
    EXPECT_EQ(scene().downloadQueue.size(), 2u);
    EXPECT_EQ(scene().downloadQueue.back()->getTag(), 2);
    EXPECT_EQ(loadingRow(4), nullptr);
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Животные").size(), 1u);
}

TEST_F(DownloadChainTest, AnArrivalDuringASoundListChangesNothingUntilTheNextMenuPass) {
    writeCatalogue({{"1", "Мемы"}, {"0", "Кино"}});
    launch();
    scene().endLoadSettigs();
    scene().menuShown = false;  // a sound list is on the screen
    scene().downloadEnd("1");
    EXPECT_NE(loadingRow(1), nullptr);
    EXPECT_TRUE(labelsWithText(*scene().listScrollView, "Кино").empty());

    // The test empties the three containers itself, so whatever is found afterwards was drawn by
    // this menu pass.
    scene().listScrollView->removeAllChildren();
    scene().scrollContent->removeAllChildren();
    scene().menuList->removeAllChildren();
    scene().parsePlistMenu();
    EXPECT_EQ(loadingRow(1), nullptr);
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Кино").size(), 1u);
}

TEST_F(DownloadChainTest, AnUnaskedArrivalIsRecordedAndAnEmptyQueueStaysEmpty) {
    writeCatalogue({{"1", "Мемы"}});
    launch();
    scene().endLoadSettigs();
    ASSERT_TRUE(scene().downloadQueue.empty());
    // Category 0 is ready and was never queued, so its arrival must not take anything from the
    // empty queue; the second call shows that repeats are not merged.
    scene().downloadEnd("0");
    scene().downloadEnd("0");
    EXPECT_EQ(UserSettings::shared()->getStringForKey("download"), "#0#0") << "recorded each time";
    step(130);  // the delayed next requests find nothing to ask for
    EXPECT_TRUE(scene().downloadQueue.empty());
}

TEST_F(DownloadChainTest, APicturePackedWithAPackShowsInItsRowAsSoonAsThePackArrivesThoughItWasMissedBefore) {
    writeCatalogue({{"1", "Мемы"}, {"0", "Кино"}});
    std::string catalogue = testsupport::readFile(data.file("download.plist"));
    // The loop ends because the new name does not contain the old one; 14 is the length of
    // "icon_memes.png".
    for (size_t at; (at = catalogue.find("icon_memes.png")) != std::string::npos;) {
        catalogue.replace(at, 14, "pack_icon.png");
    }
    testsupport::writeFile(data.file("download.plist"), catalogue);
    launch();
    scene().endLoadSettigs();
    const auto packIcons = [&] {
        return find(*scene().listScrollView, [&](engine::Node* n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            return sprite && sprite->getFileName() == data.file("pack_icon.png");
        });
    };
    ASSERT_TRUE(packIcons().empty()) << "the ready category's row looked for the icon and found none";

    // The file appears only after a lookup has failed, so a remembered failure would keep the icon
    // hidden.
    testsupport::writePng(data.file("pack_icon.png"), 20, 20);
    scene().downloadEnd("1");
    // One icon, not two: only the arriving pack's row is drawn again, and the ready row stays as
    // it was.
    EXPECT_EQ(packIcons().size(), 1u);
}

}  // namespace
