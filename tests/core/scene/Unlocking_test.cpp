/*
 * Opens a category holding priced sounds, taps a locked row and checks what the purchase does to
 * the coins, the stored ids, the row's nodes and playback. Settings are looked at in two places:
 * UserSettings for the value in memory and the plist file for what has been flushed, which differ
 * while the iCloud setting is on. Values a scene depends on are set before openApp(), and
 * openCategory() has to follow it before a row can be tapped. The last tests cover how an unlock
 * counts towards the offer to rate.
 */
#include <gtest/gtest.h>

#include "engine/io/PlistDocument.h"
#include "tests/core/scene/SoundListFixture.h"

namespace {

using testsupport::shippedSound;
using testsupport::SoundRecord;

class UnlockingTest : public testsupport::SoundListFixture {
protected:
    // The value the settings file holds now; "" when it holds none.
    std::string fileSetting(const std::string& key) const {
        // The file is read again on every call, so the result shows what was flushed and not what
        // UserSettings holds in memory.
        const engine::PlistValue file = engine::readDictionaryFile(data.file("gameSettings.plist"));
        const engine::PlistValue* value = file.find(key);
        return value ? value->asText() : "";
    }
    // The coins window's node exists while the window is closed too, so having children is what
    // marks it open.
    bool coinsWindowOpen() const { return scene().coinsWindowNode->getChildrenCount() > 0; }
};

TEST_F(UnlockingTest, ABalanceOfThePriceUnlocksTheRowInPlaceAndPlaysIt) {
    // The second sound costs 30, which is the whole starting balance, so the purchase leaves
    // exactly 0. This covers the edge where balance and price are equal.
    openApp({{shippedSound(1), shippedSound(2, "30")}});
    openCategory(0, 1);
    testsupport::LogCapture log;
    pressAndRelease(rowPoint(1, 2, 0.9f));

    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 0);
    EXPECT_EQ(scene().coinsLabel->getString(), "0");
    EXPECT_EQ(UserSettings::shared()->getStringForKey("unlock"), "#102");
    EXPECT_EQ(fileSetting("unlock"), "#102") << "flushed";
    EXPECT_EQ(fileSetting("coins"), "0");
    EXPECT_EQ(scene().unlockedIds.back(), "102");
    EXPECT_TRUE(log.contains("No host to call flurryCheckEvent: it has not registered")) << "the Unlock event";
    EXPECT_FALSE(coinsWindowOpen());

    EXPECT_EQ(audio->played, std::vector<std::string>{content("memes_02.mp3")});
    EXPECT_EQ(scene().ratePlayCounter, 1);
    engine::ImageMenuItem* play = playItem(1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(scene().currentSoundItem.get(), play);
    // The active picture has to be checked before the next step(), because one step later the item
    // shows play_icon.png.
    EXPECT_EQ(play->getShownImage(), "play_icon_active.png");
    EXPECT_EQ(play->getName(), "memes_02.mp3");
    EXPECT_NEAR(play->getPositionX(), right() * 0.88f, 1e-3);
    EXPECT_NEAR(play->getPositionY(), rowY(1, 2), 1e-3);
    EXPECT_EQ(play->getAnchorPoint(), (engine::Vec2{0.5f, 0.55f}));
    step();
    EXPECT_EQ(play->getShownImage(), "play_icon.png");

    // the locked elements stay, hidden and disabled; the strip in view is the new one
    const auto opens = named<engine::ImageMenuItem>("102");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_FALSE(opens[0]->isVisible());
    EXPECT_FALSE(opens[0]->isEnabled());
    const auto prices = named<engine::Label>("memes_02.mp3");
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_FALSE(prices[0]->isVisible());
    const auto strips = named<engine::Button>("memes_02.mp3");
    // Both strips carry the same name, the old locked one first and the new one after it. The
    // count is asserted first because the lines below index into the result.
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_FALSE(strips[0]->isVisible());
    EXPECT_FALSE(strips[0]->isEnabled());
    EXPECT_TRUE(strips[1]->isVisible());
    // The tag is the row's index counted from 0, so the second row has 1.
    EXPECT_EQ(strips[1]->getTag(), 1);
    EXPECT_EQ(strips[1]->getAnchorPoint(), (engine::Vec2{0.5f, 0.62f}));
    EXPECT_EQ(named<engine::ImageMenuItem>("memes_02.mp3").size(), 2u) << "the play item and a share item";
}

TEST_F(UnlockingTest, TooFewCoinsOpenTheCoinsWindowAndChangeNothing) {
    // One coin short of the price of 30.
    UserSettings::shared()->setLongForKey("coins", 29);
    openApp({{shippedSound(1, "30")}});
    openCategory(0, 1);
    // Taken after the category is open, so only a write caused by the tap itself could make the
    // later comparison fail.
    const std::string fileBefore = testsupport::readFile(data.file("gameSettings.plist"));
    testsupport::LogCapture log;
    tapUnlock(0, 1);
    EXPECT_TRUE(coinsWindowOpen());
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 29);
    EXPECT_EQ(UserSettings::shared()->getStringForKey("unlock"), "");
    EXPECT_EQ(testsupport::readFile(data.file("gameSettings.plist")), fileBefore);
    EXPECT_FALSE(log.contains("No host to call flurryCheckEvent: it has not registered")) << "no event";
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(playItem(0), nullptr);
    EXPECT_TRUE(named<engine::ImageMenuItem>("101")[0]->isVisible());
}

TEST_F(UnlockingTest, EachUnlockAppendsItsIdAndANewSceneReadsThemAll) {
    // Two purchases at 10 each take 100 down to the 80 expected in the file.
    UserSettings::shared()->setLongForKey("coins", 100);
    std::vector<SoundRecord> records = {shippedSound(1, "10"), shippedSound(2, "10")};
    records[0].id = "12";
    records[1].id = "15";
    openApp({records});
    openCategory(0, 1);
    tapUnlock(0, 2);
    EXPECT_EQ(fileSetting("unlock"), "#12");
    tapStrip(0, 2);  // stops it
    tapUnlock(1, 2);
    EXPECT_EQ(fileSetting("unlock"), "#12#15");
    EXPECT_EQ(fileSetting("coins"), "80");

    // A second scene is built from the same records, and the stored "#12#15" comes back as "",
    // "12", "15". The empty first piece comes from the leading '#'.
    openApp({records});
    EXPECT_EQ(scene().unlockedIds, (std::vector<std::string>{"", "12", "15"}));
    openCategory(0, 1);
    EXPECT_NE(playItem(0), nullptr) << "built playable";
    EXPECT_NE(playItem(1), nullptr);
}

TEST_F(UnlockingTest, WithICloudSetTheUnlockStaysInMemoryUntilTheNextFlush) {
    // With this set, an unlock changes memory only: coins go from 30 to 25 there while the file
    // keeps 30 and no id until flush().
    UserSettings::shared()->setBoolForKey("iCloud", true);
    openApp({{shippedSound(1, "5")}});
    openCategory(0, 1);
    tapUnlock(0, 1);
    EXPECT_EQ(UserSettings::shared()->getStringForKey("unlock"), "#101");
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 25);
    EXPECT_EQ(fileSetting("unlock"), "");
    EXPECT_EQ(fileSetting("coins"), "30");
    UserSettings::shared()->flush();
    EXPECT_EQ(fileSetting("unlock"), "#101");
    EXPECT_EQ(fileSetting("coins"), "25");
}

TEST_F(UnlockingTest, AnUnlockedRowPlaysStopsAndSharesLikeAnyPlayableRow) {
    openApp({{shippedSound(1, "5")}});
    openCategory(0, 1);
    tapUnlock(0, 1);
    ASSERT_TRUE(playing());
    // The unlock already started the sound, so this strip tap stops it and the next one starts it
    // again. That makes two entries in audio->played, and the price of 5 is still taken just once
    // (30 to 25).
    tapStrip(0, 1);
    EXPECT_FALSE(playing());
    tapStrip(0, 1);
    EXPECT_TRUE(playing());
    EXPECT_EQ(audio->played.size(), 2u);
    testsupport::LogCapture log;
    tapShare(0, 1);
    EXPECT_TRUE(scene().shareBusy);
    EXPECT_TRUE(log.contains("Вызов шаринга"));
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 25) << "paid once";
}

TEST_F(UnlockingTest, UnlockingWhileAnotherSoundPlaysSwitchesToTheUnlockedOneWithNoOffer) {
    // With a limit of 2, the first play counts 1 and the unlock counts 2. The limit is reached,
    // yet no window opens, because the unlock took over from a sound that was still playing.
    UserSettings::shared()->setIntegerForKey("monax", 2);
    openApp({{shippedSound(1), shippedSound(2, "5")}});
    openCategory(0, 1);
    tapStrip(0, 2);
    pressAndRelease(rowPoint(1, 2, 0.9f));
    EXPECT_EQ(audio->played, (std::vector<std::string>{content("memes_01.mp3"), content("memes_02.mp3")}));
    EXPECT_TRUE(playing());
    EXPECT_EQ(playItem(0)->getShownImage(), "play_icon.png");
    EXPECT_EQ(playItem(1)->getShownImage(), "play_icon_active.png");
    EXPECT_EQ(scene().ratePlayCounter, 2);
    EXPECT_FALSE(rateWindowOpen());
}

TEST_F(UnlockingTest, AnUnlockFromSilenceAtTheLimitOffersTheRateWindow) {
    // The counterpart of the test above: with a limit of 1 and nothing playing, the unlock itself
    // reaches the limit, so the window opens and the counter goes back to 0.
    UserSettings::shared()->setIntegerForKey("monax", 1);
    openApp({{shippedSound(1, "5")}});
    openCategory(0, 1);
    tapUnlock(0, 1);
    EXPECT_TRUE(rateWindowOpen());
    EXPECT_EQ(scene().ratePlayCounter, 0);
}

}  // namespace
