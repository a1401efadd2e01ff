/*
 * Checks what taps on sound rows do to playback, the play icons, the play count and the offer to
 * rate. A test opens the app with sound records, opens a category and taps its rows; the fake
 * audio keeps the paths it was asked to play, and a clock moved by hand ends sounds. The scene
 * remembers the row last tapped in currentSoundItem: a tap on it while it plays stops the sound,
 * and another tap starts one. That memory has to be dropped whenever the list is rebuilt or left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Mp3Duration.h"
#include "tests/core/scene/SoundListFixture.h"

namespace {

using testsupport::shippedSound;
using testsupport::SoundRecord;

class PlaybackTest : public testsupport::SoundListFixture {
protected:
    // The normal, selected and disabled images of an item.
    static std::vector<std::string> images(engine::ImageMenuItem& item) {
        // The item is put through each state in turn, as it reports only the image shown now, and
        // is left enabled and unselected for the taps that follow.
        std::vector<std::string> shown;
        item.unselected();
        shown.push_back(item.getShownImage());
        item.selected();
        shown.push_back(item.getShownImage());
        item.unselected();
        item.setEnabled(false);
        shown.push_back(item.getShownImage());
        item.setEnabled(true);
        return shown;
    }
    const std::vector<std::string> idle{"play_icon.png", "play_icon_active.png", "play_icon.png"};
    // A row just started swaps its normal and selected images; the disabled image is the same in
    // both sets.
    const std::vector<std::string> active{"play_icon_active.png", "play_icon.png", "play_icon.png"};

    // Lets the sound playing end by itself.
    void letSoundEnd(const std::string& name) { now += *engine::mp3Duration(content(name)) + 0.1; }
};

TEST_F(PlaybackTest, ATapFromSilencePlaysTheRowOnceAndFlashesItsIconForOneStep) {
    openApp({{shippedSound(1), shippedSound(2)}});
    openCategory(0, 1);
    // Capture starts after the list is open, so an empty log after the press means that the press
    // itself did nothing.
    testsupport::LogCapture log;
    const engine::Vec2 a = rowPoint(0, 2, 0.7f);
    engine::Director::getInstance()->touchBegan(0, a);
    step();
    EXPECT_TRUE(log.lines().empty()) << "the touch's end plays, not its start";
    // The active images last only until the next action step, so they must be checked before any
    // frame is stepped.
    engine::Director::getInstance()->touchEnded(0, a);  // no frame stepped yet

    EXPECT_TRUE(log.contains("No host to call flurryCheckEvent: it has not registered")) << "the Sound event";
    EXPECT_EQ(audio->played, std::vector<std::string>{content("memes_01.mp3")});
    EXPECT_TRUE(playing());
    EXPECT_EQ(scene().ratePlayCounter, 1);
    EXPECT_EQ(scene().currentSoundItem.get(), playItem(0));
    EXPECT_EQ(images(*playItem(0)), active);
    step();
    EXPECT_EQ(images(*playItem(0)), idle) << "reset in the next action step, while the sound plays on";
    EXPECT_TRUE(playing());
    EXPECT_EQ(playItem(0)->getTag(), 770);
    EXPECT_EQ(playItem(0)->getName(), "memes_01.mp3");
}

TEST_F(PlaybackTest, ATapOnThePlayingRowStopsItWithoutCounting) {
    openApp({{shippedSound(1), shippedSound(2)}});
    openCategory(0, 1);
    tapStrip(0, 2);
    tapStrip(0, 2);
    EXPECT_FALSE(playing());
    EXPECT_EQ(audio->played.size(), 1u);
    // Only starts are counted, so the tap that stops the sound leaves the count at 1.
    EXPECT_EQ(scene().ratePlayCounter, 1);
    EXPECT_EQ(images(*playItem(0)), idle);
}

TEST_F(PlaybackTest, ATapOnAnotherRowSwitchesWithNoOfferAndTheNextStartFromSilenceMakesIt) {
    UserSettings::shared()->setIntegerForKey("monax", 2);
    openApp({{shippedSound(1), shippedSound(2)}});
    openCategory(0, 1);
    tapStrip(0, 2);
    pressAndRelease(rowPoint(1, 2, 0.7f));
    EXPECT_EQ(audio->played, (std::vector<std::string>{content("memes_01.mp3"), content("memes_02.mp3")}));
    EXPECT_TRUE(playing());
    EXPECT_EQ(images(*playItem(0)), idle);
    EXPECT_EQ(images(*playItem(1)), active);
    EXPECT_EQ(scene().currentSoundItem.get(), playItem(1));
    EXPECT_EQ(scene().ratePlayCounter, 2);
    EXPECT_FALSE(rateWindowOpen()) << "no offer on a switch, though the count is at the limit";

    tapStrip(1, 2);  // stops B
    EXPECT_FALSE(rateWindowOpen());
    tapStrip(0, 2);
    EXPECT_TRUE(rateWindowOpen());
    // The count went 1, 2 on the switch and 3 on this start, past the limit of 2. The offer
    // therefore has to be made at the limit or above it, since a test for equality would miss it
    // here; making it resets the count.
    EXPECT_EQ(scene().ratePlayCounter, 0);
}

TEST_F(PlaybackTest, StartsFromSilenceOfferTheRateWindowAtTheLimitWhileShowIsTrue) {
    struct Case {
        bool show;
        int limit;
        int starts;
        std::vector<int> offeredAt;  // start numbers, from 1
        int counterAfter;
    };
    // With a limit of 3, the third start offers and resets the count, so starts 4 and 5 leave it
    // at 2. With show false nothing resets it, and it reaches 5. A limit of 0 or -1 is met by
    // every start, so each one offers and leaves 0.
    for (const Case& c : {Case{true, 3, 5, {3}, 2}, Case{false, 3, 5, {}, 5}, Case{true, 0, 3, {1, 2, 3}, 0},
                          Case{true, -1, 2, {1, 2}, 0}}) {
        UserSettings::shared()->setBoolForKey("show", c.show);
        UserSettings::shared()->setIntegerForKey("monax", c.limit);
        openApp({{shippedSound(1)}});
        openCategory(0, 1);
        std::vector<int> offered;
        for (int start = 1; start <= c.starts; ++start) {
            tapStrip(0, 1);
            ASSERT_TRUE(playing()) << "each start is from silence";
            if (rateWindowOpen()) {
                offered.push_back(start);
                // Called with the window open, this closes it; otherwise every later start would
                // be noted as an offer too.
                scene().showOknoOcenka(&scene());
            }
            // Moves the clock past the sound's length, because a tap while it still played would
            // stop it and not count as a start.
            letSoundEnd("memes_01.mp3");
        }
        EXPECT_EQ(offered, c.offeredAt) << "show " << c.show << ", limit " << c.limit;
        EXPECT_EQ(scene().ratePlayCounter, c.counterAfter) << "show " << c.show << ", limit " << c.limit;
        EXPECT_EQ(audio->played.size(), size_t(c.starts)) << "a sound that ended plays again";
        // The fake audio outlives each openApp in this loop, so its list is emptied for the next
        // case.
        audio->played.clear();
    }
}

TEST_F(PlaybackTest, ASoundIsPlayedFromTheResourcesFirstThenFromTheWritableDirectory) {
    std::filesystem::copy_file(content("memes_01.mp3"), data.file("pack_sound.mp3"));
    // The second sound now exists in both directories under one name, and the path played tells
    // which was chosen. The first exists only in the writable directory.
    std::filesystem::copy_file(content("memes_03.mp3"), data.file("memes_02.mp3"));
    SoundRecord fromPack = shippedSound(1);
    fromPack.sound = "pack_sound.mp3";
    openApp({{fromPack, shippedSound(2)}});
    openCategory(0, 1);
    tapStrip(0, 2);
    tapStrip(1, 2);
    EXPECT_EQ(audio->played, (std::vector<std::string>{data.file("pack_sound.mp3"), content("memes_02.mp3")}));
}

TEST_F(PlaybackTest, ASoundInNeitherDirectoryOrOutsideThemCountsButPlaysNothing) {
    testsupport::TempDir outside;
    std::filesystem::copy_file(content("memes_01.mp3"), outside.file("out.mp3"));
    const std::string climbing = "../" + outside.path().substr(outside.path().find("soundboard-")) + "out.mp3";
    // Makes sure the climbing path leads to a real file; otherwise its row would be silent merely
    // because nothing was there.
    ASSERT_TRUE(engine::FileUtils::shared().isFileExist(data.path() + climbing));
    std::vector<SoundRecord> records = {shippedSound(1), shippedSound(2), shippedSound(3), shippedSound(4)};
    records[1].sound = "missing.mp3";
    records[2].sound = outside.file("out.mp3");
    records[3].sound = climbing;
    openApp({records});
    openCategory(0, 1);
    // Row 0 is playable and gives the first bad row something to stop. Each tap counts whether or
    // not a sound is found, hence 4 at the end with one path played.
    tapStrip(0, 4);
    for (int row = 1; row <= 3; ++row) {
        tapStrip(row, 4);
        EXPECT_FALSE(playing()) << "row " << row << ": what played before was stopped, nothing new plays";
        EXPECT_EQ(scene().currentSoundItem.get(), playItem(row));
        EXPECT_EQ(images(*playItem(row)), idle);
    }
    EXPECT_EQ(audio->played, std::vector<std::string>{content("memes_01.mp3")});
    EXPECT_EQ(scene().ratePlayCounter, 4);
}

TEST_F(PlaybackTest, ThePlayItemsOwnCallbackTogglesLikeTheStrip) {
    openApp({{shippedSound(1)}});
    openCategory(0, 1);
    scene().menuViborSong(playItem(0));
    EXPECT_TRUE(playing());
    EXPECT_EQ(images(*playItem(0)), active);
    scene().menuViborSong(playItem(0));
    EXPECT_FALSE(playing());
    EXPECT_EQ(images(*playItem(0)), idle);
}

TEST_F(PlaybackTest, TheBackArrowStopsPlaybackAndRedrawsTheMenuAtItsTopWithTheListsImagesDropped) {
    std::vector<SoundRecord> sounds;
    // Twelve rows from the seven shipped sounds, repeated in turn, make the list long enough to be
    // dragged.
    for (int j = 0; j < 12; ++j) sounds.push_back(shippedSound(1 + j % 7));
    openApp(std::vector<std::vector<SoundRecord>>(8, sounds));
    openCategory(0, 8);
    tapStrip(0, 12);
    ASSERT_TRUE(playing());
    // The drag goes up 100 points in ten moves with a frame before each, so that the list is away
    // from its top when the arrow is tapped.
    engine::Director::getInstance()->touchBegan(0, {240, 100});
    for (int i = 1; i <= 10; ++i) {
        step();
        engine::Director::getInstance()->touchMoved(0, {240, 100.f + 10 * float(i)});
    }
    engine::Director::getInstance()->touchEnded(0, {240, 200});
    step(3);
    // At the top, the inner offset equals the view's height less the inner container's height.
    ASSERT_NE(scene().listScrollView->getInnerOffset(),
              scene().listScrollView->getContentSize().height - scene().listScrollView->getInnerContainerSize().height)
        << "dragged away from the top";

    tapBackArrow();
    EXPECT_FALSE(playing());
    EXPECT_EQ(scene().currentSoundItem, nullptr) << "its row is gone";
    EXPECT_TRUE(scene().menuShown);
    EXPECT_TRUE(scene().infoMenu->isVisible());
    EXPECT_FALSE(scene().backMenu->isVisible());
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Категория 7").size(), 1u);
    EXPECT_TRUE(named<engine::Button>("memes_01.mp3").empty());
    const engine::ScrollView& view = *scene().listScrollView;
    EXPECT_NEAR(view.getInnerOffset(), view.getContentSize().height - view.getInnerContainerSize().height, 1e-3);
    // More frames are run so that any motion left over from the drag would show as a shift of the
    // new menu.
    step(30);
    EXPECT_NEAR(view.getInnerOffset(), view.getContentSize().height - view.getInnerContainerSize().height, 1e-3)
        << "and stays there";
    for (const char* image : {"memes_01.png", "play_icon.png", "play_icon_active.png", "share_icon.png"}) {
        EXPECT_FALSE(hasTexture(image)) << image << " is held by no node any more";
    }
    EXPECT_TRUE(hasTexture("icon_memes.png")) << "the menu's own images";
}

TEST_F(PlaybackTest, TheBackArrowKeepsTheImagesTheMenuShowsAgainAsTheyWereDrawn) {
    openApp({{shippedSound(1)}});
    // pixels attached as the canvas attaches them to an image it has drawn
    struct Pixels : engine::Texture::RendererData {};
    engine::TextureCache& textures = engine::Director::getInstance()->getTextureCache();
    // The attached data marks this very texture object. Had the arrow dropped the icon and loaded
    // it again, hasTexture would still be true, but the new object would carry no data.
    textures.texture(content("icon_memes.png"))->setRendererData(std::make_unique<Pixels>());
    openCategory(0, 1);
    tapBackArrow();
    ASSERT_TRUE(hasTexture("icon_memes.png"));
    EXPECT_NE(textures.texture(content("icon_memes.png"))->rendererData(), nullptr) << "not to be decoded again";
    EXPECT_FALSE(hasTexture("memes_01.png")) << "the list's images are dropped";
}

TEST_F(PlaybackTest, AListRebuiltWhileASoundPlaysLeavesNoStaleRowToStopOrReset) {
    openApp({{shippedSound(1), shippedSound(2)}, {shippedSound(1), shippedSound(3)}});
    openCategory(0, 2);
    tapStrip(0, 2);
    // The reference keeps the old item alive after its list is gone, so its parent can still be
    // asked for and its address can't be reused by the new row compared below.
    const engine::RefPtr<engine::ImageMenuItem> stale = playItem(0);
    const engine::RefPtr<engine::Node> second = engine::Node::create();
    // The node stands in for a tapped menu button: parsePlistCategory takes the category's index
    // from its tag, and the list is rebuilt without the back arrow, which would have stopped the
    // sound.
    second->setTag(1);
    scene().parsePlistCategory(second.get());
    ASSERT_TRUE(playing());
    EXPECT_EQ(stale->getParent(), nullptr);
    EXPECT_EQ(scene().currentSoundItem, nullptr) << "the scene holds no play item outside the list";

    // the same sound on the new list: its row has never played, so the tap starts it
    tapStrip(0, 2);
    EXPECT_TRUE(playing());
    EXPECT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(scene().ratePlayCounter, 2);
    EXPECT_EQ(scene().currentSoundItem.get(), playItem(0));
    EXPECT_NE(playItem(0), stale.get());
    tapStrip(0, 2);
    EXPECT_FALSE(playing()) << "and the next tap on it stops it";
}

}  // namespace
