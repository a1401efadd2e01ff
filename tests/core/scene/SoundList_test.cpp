/*
 * Checks what the rows of an opened category look like and how the list behaves as a whole:
 * spacing, scroll area, free and locked rows, clipped author texts, picture lookup, and what
 * remains after a list is replaced or closed. The class's helpers compare one row with the record
 * it was built from, using the same row geometry as the fixture's taps. They find nodes by tag or
 * by name, so the names looked up have to be unique within the list under test. The last test also
 * counts memory blocks over repeated visits, which makes its order of stepping, draining and
 * counting matter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/TreeDump.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefMemory.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlFonts.h"
#include "tests/core/scene/SoundListFixture.h"

namespace {

using testsupport::shippedSound;
using testsupport::SoundRecord;

class SoundListTest : public testsupport::SoundListFixture {
protected:
    // Positions may differ by rounding, while anchor and z order must match exactly. The ASSERT on
    // null leaves only this helper, and the calling test goes on.
    void expectAt(const engine::Node* node, float x, float y, engine::Vec2 anchor, int z) const {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 1e-3) << node->getName();
        EXPECT_NEAR(node->getPositionY(), y, 1e-3) << node->getName();
        EXPECT_EQ(node->getAnchorPoint(), anchor) << node->getName();
        EXPECT_EQ(node->getLocalZOrder(), z) << node->getName();
    }

    // Picture, author and text: what every row shows on its left.
    void expectRowTexts(const SoundRecord& record, int index, int count) {
        // Both labels start at this left edge, and their widths are measured from it to a fraction
        // of the right edge.
        const float y = rowY(index, count), left = scene().layoutWidth * 0.4f;
        const auto pictures = named<engine::Sprite>(record.picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0]->getFileName(), content(record.picture));
        expectAt(pictures[0], scene().layoutWidth * 0.35f, y, {0.5f, 0.5f}, 2);

        const auto authors = labelsWithText(*scene().listScrollView, record.autor);
        ASSERT_EQ(authors.size(), 1u);
        expectAt(authors[0], left, y - 10, {0, 1}, 2);
        EXPECT_EQ(authors[0]->getStyle().fontSize, 7);
        EXPECT_EQ(authors[0]->getTextColor(), (engine::Color4B{155, 158, 161, 255}));
        EXPECT_NEAR(authors[0]->getStyle().dimensions.width, right() * 0.86f - left, 1e-3);
        ASSERT_NE(listChild<engine::Button>(index), nullptr);
        // The label's top is at y - 10, so this height makes its box end exactly at the lower edge
        // of the row's strip.
        EXPECT_NEAR(authors[0]->getStyle().dimensions.height,
                    y - 10 - listChild<engine::Button>(index)->getBoundingBox().minY(), 1e-3)
            << "down to the foot of the row's strip";

        const auto texts = labelsWithText(*scene().listScrollView, record.text);
        ASSERT_EQ(texts.size(), 1u);
        expectAt(texts[0], left, y + 18, {0, 1}, 2);
        EXPECT_EQ(texts[0]->getStyle().fontSize, 9);
        EXPECT_EQ(texts[0]->getTextColor(), (engine::Color4B{10, 10, 10, 255}));
        EXPECT_NEAR(texts[0]->getStyle().dimensions.width, right() * 0.81f - left, 1e-3);
        // With its top at y + 18 and a height of 28, the text's box ends at y - 10, where the
        // author's begins.
        EXPECT_NEAR(texts[0]->getStyle().dimensions.height, 28, 1e-3);
    }

    // Holds for free rows and for priced ones whose id is already unlocked. The sound name must
    // occur in only one row, because the items are counted by it.
    void expectPlayable(const SoundRecord& record, int index, int count) {
        const float y = rowY(index, count);
        engine::ImageMenuItem* play = playItem(index);
        ASSERT_NE(play, nullptr) << record.sound;
        EXPECT_EQ(play->getName(), record.sound);
        EXPECT_EQ(play->getShownImage(), "play_icon.png");
        expectAt(play, right() * 0.88f, y, {0.5f, 0.55f}, 2);
        const auto items = named<engine::ImageMenuItem>(record.sound);
        ASSERT_EQ(items.size(), 2u) << "the play item and the share item";
        // The play item is a direct child of the list and was found by tag. The share item sits
        // inside a Menu and is simply the other of the two, so their order in the tree does not
        // matter.
        engine::ImageMenuItem* share = items[0] == play ? items[1] : items[0];
        EXPECT_EQ(share->getShownImage(), "share_icon.png");
        EXPECT_NE(dynamic_cast<engine::Menu*>(share->getParent()), nullptr);
        // Its z order is 0 within its own Menu; the Menu carries the row's z order of 2.
        expectAt(share, right() * 0.95f, y, {0.5f, 0.5f}, 0);
        EXPECT_EQ(share->getParent()->getLocalZOrder(), 2);
        auto* strip = listChild<engine::Button>(index);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getName(), record.sound);
        EXPECT_TRUE(strip->isTouchEnabled());
        expectAt(strip, right() * 0.7f, y, {0.5f, 0.63f}, 1);
        EXPECT_TRUE(named<engine::Label>(record.sound).empty()) << "no price";
    }

    void expectLocked(const SoundRecord& record, int index, int count) {
        const float y = rowY(index, count);
        const auto prices = named<engine::Label>(record.sound);
        ASSERT_EQ(prices.size(), 1u);
        EXPECT_EQ(prices[0]->getString(), record.coin);
        EXPECT_EQ(prices[0]->getStyle().alignment, engine::TextAlignment::Right);
        EXPECT_EQ(prices[0]->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
        expectAt(prices[0], right() * 0.957f, y, {1, 0.5f}, 2);
        // The unlock button is named after the record's id, while the price and the strip carry
        // the sound name.
        const auto opens = named<engine::ImageMenuItem>(record.id);
        ASSERT_EQ(opens.size(), 1u);
        // This is the same tag that a play item would have. The button is inside a Menu, though,
        // and playItem() looks only at direct children of the list, so the null check below still
        // tells the two apart.
        EXPECT_EQ(opens[0]->getTag(), index + 770);
        EXPECT_EQ(opens[0]->getShownImage(), "open_button.png");
        EXPECT_NE(dynamic_cast<engine::Menu*>(opens[0]->getParent()), nullptr);
        expectAt(opens[0], right() * 0.9f, y, {0.5f, 0.5f}, 0);
        EXPECT_EQ(opens[0]->getParent()->getLocalZOrder(), 2);
        auto* strip = listChild<engine::Button>(index);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getName(), record.sound);
        // The anchor differs slightly from that of a playable row's strip, 0.62 against 0.63.
        expectAt(strip, right() * 0.7f, y, {0.5f, 0.62f}, 1);
        EXPECT_EQ(playItem(index), nullptr) << "no play icon";
        EXPECT_TRUE(named<engine::ImageMenuItem>(record.sound).empty()) << "no share icon";
    }
};

TEST_F(SoundListTest, RowsKeepTheSpacingOfFiveRowsOrSpreadOverMoreAndTheInnerAreaFollows) {
    struct Case {
        int count;
        std::vector<std::pair<int, float>> rowFractions;  // index, centre as a fraction of the top edge
        float innerFraction;                              // requested height, of the visible height
    };
    // Three sounds keep the spacing of five, so row 0 is at 1 - 0.1 = 0.9 of the top edge. Twelve
    // sounds take 12 * 0.2 = 2.4, which puts row 0 at 2.3 and row 11 at 0.1. The inner height
    // follows the real count in both cases, 0.6 and 2.4.
    for (const Case& c : {Case{3, {{0, 0.9f}, {1, 0.7f}, {2, 0.5f}}, 0.87f * 0.6f},
                          Case{12, {{0, 2.3f}, {1, 2.1f}, {11, 0.1f}}, 0.87f * 2.4f}}) {
        std::vector<SoundRecord> sounds;
        // Cycles through sounds 1 to 7, so row 7 repeats sound 1. Repeats do no harm here because
        // rows are looked up by tag.
        for (int j = 0; j < c.count; ++j) sounds.push_back(shippedSound(1 + j % 7));
        openApp({sounds});
        // Begins after the launch, so a "raised" line can only come from opening the category.
        testsupport::LogCapture log;
        openCategory(0, 1);
        for (const auto& [index, fraction] : c.rowFractions) {
            ASSERT_NE(listChild<engine::Button>(index), nullptr) << c.count << " sounds, row " << index;
            EXPECT_NEAR(listChild<engine::Button>(index)->getPositionY(), top() * fraction, 1e-3)
                << c.count << " sounds, row " << index;
        }
        const float requested = scene().visibleSize.height * c.innerFraction;
        const float view = scene().listScrollView->getContentSize().height;
        // The inner area is never smaller than the view, so the three-row request gives way to the
        // view's height if that is larger.
        EXPECT_NEAR(scene().listScrollView->getInnerContainerSize().height, std::max(requested, view), 1e-2);
        const bool raised = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("raised") != std::string::npos;
        });
        EXPECT_EQ(raised, requested < view) << "a short list is raised to the view, and says so";
        // The offset is 0 when the inner area just fills the view, and negative by the excess when
        // it is taller, which brings row 0 to the top.
        EXPECT_NEAR(scene().listScrollView->getInnerOffset(), view - std::max(requested, view), 1e-2)
            << "scrolled to the top";
    }
}

TEST_F(SoundListTest, FreeUnlockedAndLockedRowsCarryTheirOwnElements) {
    // Split at "#", this value gives an empty piece and "7", so both an empty id and the id "7"
    // count as unlocked.
    UserSettings::shared()->setStringForKey("unlock", "#7");
    // In order: free, free through a negative price, unlocked by id, locked, and unlocked through
    // an empty id.
    std::vector<SoundRecord> records = {shippedSound(1, "0"), shippedSound(2, "-5"), shippedSound(3, "5"),
                                        shippedSound(4, "5"), shippedSound(5, "5")};
    records[2].id = "7";  // unlocked earlier
    records[4].id = "";   // matches the empty piece before the first "#"
    openApp({records});
    openCategory(0, 1);
    for (int i = 0; i < 5; ++i) expectRowTexts(records[size_t(i)], i, 5);
    expectPlayable(records[0], 0, 5);
    expectPlayable(records[1], 1, 5);
    expectPlayable(records[2], 2, 5);
    expectLocked(records[3], 3, 5);
    expectPlayable(records[4], 4, 5);
    EXPECT_FALSE(scene().menuShown);
}

TEST_F(SoundListTest, AnAuthorShowsWholeDownToTheFootOfItsRowAndIsCutOffThere) {
    std::string endless;  // 100,000 characters, eight at a time
    for (int i = 0; i < 12500; ++i) endless += "Артист, ";
    struct Case {
        const char* what;
        std::string author;
        size_t lines;  // as the font sets it at the label's width; 0: more than the row holds
    };
    for (const Case& c : {Case{"three lines", "Народный артист, заслуженный деятель искусств России", 3},
                          Case{"100,000 characters", endless, 0}}) {
        SoundRecord record = shippedSound(1);
        record.autor = c.author;
        openApp({{record}});
        openCategory(0, 1);
        const auto authors = labelsWithText(*scene().listScrollView, c.author);
        ASSERT_EQ(authors.size(), 1u) << c.what;
        // This holds for both cases, however long the author is.
        EXPECT_GE(authors[0]->getBoundingBox().minY(), listChild<engine::Button>(0)->getBoundingBox().minY() - 1e-3)
            << c.what << ": inside its row";
        // The endless author is meant to be cut, so there is no full height to compare it with.
        if (c.lines == 0) continue;

        // the whole text as the renderer sets it, with no height to stop it
        engine::TextStyle whole = authors[0]->getStyle();
        // The layout is called directly here, so the font name from the label's style is first
        // resolved to a full path.
        whole.fontFile = engine::FileUtils::shared().fullPathForFilename(whole.fontFile);
        whole.dimensions.height = 0;
        const float scale = engine::Director::getInstance()->getContentScaleFactor();
        const engine::SetText set = engine::SdlFonts::shared().layOut(whole, c.author, scale);
        EXPECT_EQ(set.lines.size(), c.lines) << c.what;
        // The layout was made at the content scale, so its height is divided by that scale before
        // it is compared with the label's size.
        EXPECT_GE(authors[0]->getContentSize().height, float(set.height()) / scale) << c.what << ": no line cut off";
    }
}

TEST_F(SoundListTest, TappingALockedRowsStripDoesNothing) {
    openApp({{shippedSound(1, "5")}});
    openCategory(0, 1);
    testsupport::LogCapture log;
    tapStrip(0, 1);
    // An empty log also rules out a request to the host, which would have left a line.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 30);
    EXPECT_FALSE(named<engine::Label>("memes_01.mp3").empty()) << "still locked";
}

TEST_F(SoundListTest, OnlyTheLastRecordShowsTheBackArrowHidesTheInfoButtonAndSizesTheList) {
    openApp({{shippedSound(1)}});
    const engine::Size menuInner = scene().listScrollView->getInnerContainerSize();
    // Passes record 0 of 8 straight to the drawing step with the last-record flag off. This stops
    // the list halfway, a state that opening a category by a tap passes straight through.
    scene().drawCategory("a", "b", "memes_01.png", "memes_01.mp3", "1", 0, 0, false, 8);
    EXPECT_FALSE(scene().menuShown);
    EXPECT_FALSE(scene().backMenu->isVisible());
    EXPECT_FALSE(scene().backMenu->isEnabled());
    EXPECT_TRUE(scene().infoMenu->isVisible());
    EXPECT_EQ(scene().listScrollView->getInnerContainerSize(), menuInner);
    EXPECT_EQ(scene().scrollContent->getParent(), nullptr) << "the menu is gone, the list not mounted yet";

    // Record 7 with the flag on completes the list, although 1 to 6 were never drawn: the flag
    // decides, not the number of rows. The height still comes from the count, 8 * 0.2 = 1.6.
    scene().drawCategory("c", "d", "memes_02.png", "memes_02.mp3", "2", 0, 7, true, 8);
    EXPECT_TRUE(scene().backMenu->isVisible());
    EXPECT_TRUE(scene().backMenu->isEnabled());
    EXPECT_FALSE(scene().infoMenu->isVisible());
    EXPECT_FALSE(scene().infoMenu->isEnabled());
    EXPECT_NEAR(scene().listScrollView->getInnerContainerSize().height, scene().visibleSize.height * 0.87f * 1.6f,
                1e-2);
    EXPECT_EQ(scene().soundList->getParent(), scene().scrollContent.get());
    EXPECT_EQ(scene().scrollContent->getParent(), scene().listScrollView->getInnerContainer());
    EXPECT_EQ(scene().scrollContent->getLocalZOrder(), 2);
}

TEST_F(SoundListTest, OpeningASecondCategoryRemovesEveryRowOfTheFirst) {
    openApp({{shippedSound(1), shippedSound(2, "5"), shippedSound(3)}, {shippedSound(4), shippedSound(5)}});
    openCategory(0, 2);
    // The references keep the removed nodes alive, so their parent can still be asked for after
    // the second category has replaced them.
    std::vector<engine::RefPtr<engine::Node>> firstRows(scene().listScrollView->getChildren().begin(),
                                                        scene().listScrollView->getChildren().end());
    // Makes sure that the list really opened, since the loop below would prove little over a
    // handful of nodes.
    ASSERT_GT(firstRows.size(), 10u);
    const engine::RefPtr<engine::Node> second = engine::Node::create();
    second->setTag(1);
    scene().parsePlistCategory(second.get());
    for (const auto& node : firstRows) {
        // Only scrollContent may still hang in the inner container, because the new list uses the
        // same holder. Any other node of the first list must have left it.
        EXPECT_EQ(node->getParent() == scene().listScrollView->getInnerContainer(), node == scene().scrollContent)
            << node->typeName() << " " << node->getName();
    }
    EXPECT_TRUE(labelsWithText(*scene().listScrollView, "Автор 1").empty());
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Автор 5").size(), 1u);
    // The six are picture, author, text, strip, play item and the Menu around the share item.
    EXPECT_EQ(scene().listScrollView->getChildrenCount(), 2 * 6u + 1) << "two rows of six nodes and the holder";
}

TEST_F(SoundListTest, APictureMissingFromTheResourcesIsTakenFromTheWritableDirectoryAndOneInNeitherIsLeftOut) {
    testsupport::writePng(data.file("pack_picture.png"), 30, 30);
    SoundRecord fromPack = shippedSound(1), nowhere = shippedSound(2);
    fromPack.picture = "pack_picture.png";
    nowhere.picture = "missing.png";
    openApp({{fromPack, nowhere}});
    openCategory(0, 1);
    const auto pictures = named<engine::Sprite>("pack_picture.png");
    ASSERT_EQ(pictures.size(), 1u);
    // The full path shows which directory the picture was taken from.
    EXPECT_EQ(pictures[0]->getFileName(), data.file("pack_picture.png"));
    EXPECT_TRUE(named<engine::Node>("missing.png").empty());
    // A missing picture costs the row nothing else; it can still be played and shared.
    expectPlayable(nowhere, 1, 2);
}

TEST_F(SoundListTest, APictureThatTurnsUpLaterIsNotLookedForInAListBuiltAgainButIsAfterGoingBack) {
    SoundRecord fromPack = shippedSound(1);
    fromPack.picture = "pack_picture.png";
    openApp({{fromPack}});
    openCategory(0, 1);
    ASSERT_TRUE(named<engine::Sprite>("pack_picture.png").empty());
    // put there behind the app's back: only a row that looks the picture up again would see it
    testsupport::writePng(data.file("pack_picture.png"), 30, 30);
    const engine::RefPtr<engine::Node> row = engine::Node::create();
    row->setTag(0);
    // Builds the list again without passing through the menu, so what was remembered about the
    // missing picture still applies.
    scene().parsePlistCategory(row.get());
    // Without this check, a list that failed to build would also satisfy the missing-picture check
    // that follows.
    EXPECT_EQ(labelsWithText(*scene().listScrollView, fromPack.autor).size(), 1u) << "the list was built again";
    EXPECT_TRUE(named<engine::Sprite>("pack_picture.png").empty());

    tapBackArrow();
    openCategory(0, 1);
    EXPECT_EQ(named<engine::Sprite>("pack_picture.png").size(), 1u) << "going back forgot what was missed";
}

// Rows are built again each time: their storage comes from blocks the rows before them freed, and
// their names and images from answers kept since. What they show and do must not tell, and a cycle
// of going back and opening again must leave nothing behind.
TEST_F(SoundListTest, RowsBuiltAgainAreTheFirstOnesToTheTreeAndTheTouchAndLeaveNothingBehind) {
    // a free row and a priced one, in each of two categories
    openApp({{shippedSound(1), shippedSound(2, "5")}, {shippedSound(3), shippedSound(4, "10")}});
    step(2);
    const auto rows = [&] {
        // Objects waiting in the pool would still count as blocks in use. Draining here means that
        // the counts taken right after a call to rows() cover only what is really kept.
        engine::AutoreleasePool::shared().drain();
        return engine::dumpTree(*scene().listScrollView);
    };
    // The first menu and the first list are the references that each later cycle has to match as
    // text.
    const std::string menu = rows();
    openCategory(0, 2);
    step(2);
    const std::string list = rows();

    // in use from the second cycle on: the first purges the start's images, and leaves the pictures
    // of both categories with the texture cache, which keeps what it purged for a while
    size_t menuBlocks = 0, listBlocks = 0;
    // Cycle 0 compares only the trees. Cycle 1 records the block counts, and cycles 2 and 3 must
    // reach the same numbers, so one block leaked per visit would already fail in cycle 2.
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        tapBackArrow();
        step(2);
        EXPECT_EQ(rows(), menu);
        if (cycle == 1) menuBlocks = engine::refmemory::blocksInUse();
        if (cycle > 0) {
            EXPECT_EQ(engine::refmemory::blocksInUse(), menuBlocks);
        }
        // another category's rows in between, on the blocks of the first
        openCategory(1, 2);
        step(2);
        tapBackArrow();
        step(2);
        openCategory(0, 2);
        step(2);
        EXPECT_EQ(rows(), list);
        if (cycle == 1) listBlocks = engine::refmemory::blocksInUse();
        // In cycle 1 this compares the count with itself; it starts to tell something from cycle
        // 2.
        if (cycle > 0) {
            EXPECT_EQ(engine::refmemory::blocksInUse(), listBlocks);
        }
    }
    // the rebuilt strip plays its own sound
    audio->played.clear();
    tapStrip(0, 2);
    // A strip still tied to category 1, whose rows were built in between, would play memes_03.mp3
    // here.
    EXPECT_EQ(audio->played, std::vector<std::string>{content("memes_01.mp3")});
}

}  // namespace
