/*
 * Follows one share from the tap on a row's share icon to the updateShare() call that ends it,
 * reading the result from the overlay, the busy flag and the log. No host is registered here, so a
 * request to it shows up as a log line instead. That is why a LogCapture has to exist before the
 * tap whose requests are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/scene/SoundListFixture.h"

namespace {

using testsupport::shippedSound;

class SharingTest : public testsupport::SoundListFixture {
protected:
    // Share requests seen since the capture began: no host is registered, so each is logged.
    static long shareCalls(const testsupport::LogCapture& log) {
        const std::string call = "No host to call share_android: it has not registered";
        return std::count(log.lines().begin(), log.lines().end(), call);
    }
    bool overlayShown() const { return scene().loadingOverlay->isVisible(); }
};

TEST_F(SharingTest, AShareTapShowsTheOverlayAsksTheHostOnceAndIgnoresTapsUntilTheShareEnds) {
    openApp({{shippedSound(1), shippedSound(2)}});
    openCategory(0, 1);
    testsupport::LogCapture log;
    tapShare(0, 2);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(scene().shareBusy);
    EXPECT_EQ(shareCalls(log), 1);
    const auto logged = std::find(log.lines().begin(), log.lines().end(), "Вызов шаринга");
    ASSERT_NE(logged, log.lines().end());
    ASSERT_NE(logged + 1, log.lines().end());
    EXPECT_EQ(*(logged + 1), "No host to call flurryCheckEvent: it has not registered") << "then the Share event";
    EXPECT_FALSE(playing()) << "a share plays nothing";

    // The log's length is the baseline for the two taps below, which must add no line. The overlay
    // is already hidden by then, so it cannot be what holds them back.
    const size_t lines = log.lines().size();
    scene().updateMoney();  // a reward arriving during the share
    EXPECT_FALSE(overlayShown());
    tapShare(1, 2);
    tapShare(0, 2);
    EXPECT_EQ(log.lines().size(), lines) << "no overlay, no host call, no event while a share runs";
    EXPECT_TRUE(scene().shareBusy);

    scene().updateShare();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(scene().shareBusy);
    tapShare(1, 2);
    EXPECT_EQ(shareCalls(log), 2) << "the next tap starts a new share";
    EXPECT_TRUE(overlayShown());
}

TEST_F(SharingTest, TheEndOfAShareWithNonePendingOnlyHidesTheOverlay) {
    openApp({{shippedSound(1)}});
    // Called directly, without a share tap, so updateShare() runs with no share pending.
    scene().loadingPrew(true);
    scene().updateShare();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(scene().shareBusy);
}

TEST_F(SharingTest, AShareLeavesTheSoundPlayingAsItWas) {
    openApp({{shippedSound(1), shippedSound(2)}});
    openCategory(0, 1);
    tapStrip(0, 2);
    testsupport::LogCapture log;
    tapShare(1, 2);
    EXPECT_EQ(shareCalls(log), 1);
    EXPECT_TRUE(playing());
    // The one path is from tapStrip(), so the share did not start the sound again.
    EXPECT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(scene().currentSoundItem.get(), playItem(0));
}

}  // namespace
