/*
 * Checks how the category menu is built from the catalogue and how a row changes when its pack
 * arrives. A test writes a catalogue, launches the scene and calls endLoadSettigs, after which the
 * rows can be looked up. Tags tell them apart: buttons carry the category's index, a loading row
 * 100 plus that index. A category flagged "1", or recorded in the download setting, gets a normal
 * row; the others are queued and stay loading until updateMenu is given their index.
 */
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/SceneFixture.h"

namespace {

class CategoryMenuTest : public testsupport::SceneFixture {
protected:
    float top() { return scene().listScrollView->getBoundingBox().maxY(); }
    std::vector<engine::Node*> buttonsTagged(int tag) {
        return find(*scene().listScrollView,
                    [tag](engine::Node* n) { return dynamic_cast<engine::Button*>(n) && n->getTag() == tag; });
    }
    engine::Node* loadingRow(int index) { return scene().menuList->getChildByTag(100 + index); }
};

TEST_F(CategoryMenuTest, ReadyCategoriesGetNormalRowsAndPacksLoadingRowsThenTheAddSoundRow) {
    writeCatalogue({{"1", "Мемы"}, {"0", "Кино"}, {"0", "Игры"}});
    // Category 2 is flagged "0" like category 1, but this record makes it count as downloaded, so
    // only category 1 is queued.
    UserSettings::shared()->setStringForKey("download", "#2");
    launch();
    scene().endLoadSettigs();
    // The settings are shared by the whole process, so the record is cleared before the next test
    // can see it.
    UserSettings::shared()->setStringForKey("download", "");

    ASSERT_EQ(scene().downloadQueue.size(), 1u);
    EXPECT_EQ(scene().downloadQueue[0]->getTag(), 1);
    EXPECT_EQ(scene().downloadQueue[0]->getName(), "pack_1.zip");
    EXPECT_EQ(scene().downloadCount, 1);
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Мемы").size(), 1u);
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Игры").size(), 1u) << "downloaded earlier";
    EXPECT_TRUE(labelsWithText(*scene().listScrollView, "Кино").empty());
    ASSERT_NE(loadingRow(1), nullptr);
    EXPECT_EQ(labelsWithText(*loadingRow(1), "Идёт загрузка").size(), 1u);
    EXPECT_EQ(buttonsTagged(0).size(), 2u);
    EXPECT_TRUE(buttonsTagged(1).empty()) << "a loading row has no buttons";
    EXPECT_EQ(buttonsTagged(3).size(), 2u) << "the add-sound row carries the index after the last";
    EXPECT_EQ(labelsWithText(*scene().menuList, "Добавить звук").size(), 1u);
    EXPECT_TRUE(scene().menuShown);
    EXPECT_TRUE(scene().infoMenu->isVisible());
    EXPECT_FALSE(scene().backMenu->isVisible());
}

TEST_F(CategoryMenuTest, RowsKeepTheSpacingOfFiveRowsOrSpreadOverMore) {
    struct Case {
        int categories;
        std::vector<float> rowFractions;  // of the list view's top edge, the add-sound row last
        float innerFraction;              // of the visible height
    };
    // Rows stand 0.2 of the top edge apart, the last one 0.1 above the bottom once they overflow.
    // Nine categories and the add-sound row make ten rows, 10 * 0.2 = 2.0, so the first is at 2.0
    // - 0.1 = 1.9 and row 8 at 1.9 - 8 * 0.2 = 0.3. Three rows still start at 0.9, as five would.
    for (const Case& c : {Case{2, {0.9f, 0.7f, 0.5f}, 0.87f * 0.6f}, Case{9, {1.9f, 1.7f, 0.3f, 0.1f}, 0.87f * 2.0f}}) {
        std::vector<std::pair<std::string, std::string>> categories(size_t(c.categories), {"1", "Мемы"});
        writeCatalogue(categories);
        launch();
        scene().endLoadSettigs();
        // With nine categories only the two rows at each end are measured; the order must match
        // rowFractions.
        const std::vector<int> tags = c.categories == 2 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1, 8, 9};
        for (size_t i = 0; i < tags.size(); ++i) {
            const auto buttons = buttonsTagged(tags[i]);
            ASSERT_EQ(buttons.size(), 2u);
            EXPECT_NEAR(buttons[0]->getPositionY(), top() * c.rowFractions[i], 1e-2) << "row " << tags[i];
        }
        const float requested = scene().visibleSize.height * c.innerFraction;
        // Few rows ask for less height than the view has, and the inner container then stays at
        // the view's top edge instead of shrinking.
        EXPECT_NEAR(scene().listScrollView->getInnerContainerSize().height, std::max(requested, top()), 1e-2);
    }
}

TEST_F(CategoryMenuTest, AnArrivingPackReplacesOnlyItsOwnLoadingRow) {
    writeCatalogue({{"0", "Мемы"}, {"0", "Кино"}});
    launch();
    scene().endLoadSettigs();
    ASSERT_NE(loadingRow(0), nullptr);
    ASSERT_NE(loadingRow(1), nullptr);
    const float addRowY = buttonsTagged(2)[0]->getPositionY();
    scene().updateMenu("1");
    EXPECT_EQ(loadingRow(1), nullptr);
    EXPECT_NE(loadingRow(0), nullptr);
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Кино").size(), 1u);
    EXPECT_NEAR(buttonsTagged(1)[0]->getPositionY(), top() * 0.7f, 1e-2);
    EXPECT_EQ(buttonsTagged(2)[0]->getPositionY(), addRowY);

    const size_t children = scene().listScrollView->getChildrenCount();
    // A lenient parse would take "abc" and "" for 0 and "1x" for 1, and 4294967297 is 2^32 + 1,
    // which cut to 32 bits is 1. Row 0 is still loading, so a wrong 0 would replace it, and a
    // wrong 1 would add a second row.
    for (const char* text : {"abc", "1x", "", "-1", "2", "99", "4294967297"}) scene().updateMenu(text);
    EXPECT_EQ(scene().listScrollView->getChildrenCount(), children) << "no category, no change";
    EXPECT_NE(loadingRow(0), nullptr);
}

TEST_F(CategoryMenuTest, AnIconMissingFromTheResourcesIsTakenFromTheWritableDirectory) {
    writeCatalogue({{"1", "Мемы"}});
    testsupport::writePng(data.file("pack_icon.png"), 20, 20);
    testsupport::writeFile(
        data.file("download.plist"),
        testsupport::readFile(data.file("download.plist"))
            .replace(testsupport::readFile(data.file("download.plist")).find("icon_memes.png"), 14, "pack_icon.png"));
    launch();
    scene().endLoadSettigs();
    const auto icons = find(*scene().listScrollView, [&](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        // The full path is compared, since the bare name would not tell which directory the icon
        // came from.
        return sprite && sprite->getFileName() == data.file("pack_icon.png");
    });
    EXPECT_EQ(icons.size(), 1u);
}

}  // namespace
