/*
 * Takes a launched scene through the stages of its start page: loading under way, loading ended by
 * a direct call to endLoadSettigs(), and the page closed by a tap on the enter button. The order
 * matters, because the enter button takes no tap before endLoadSettigs() and the page swallows
 * taps meant for the screen below it. The same calls also lead into checks of the download queue,
 * the loading overlay and the stored category list.
 */
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/SceneFixture.h"

namespace {

class StartPageTest : public testsupport::SceneFixture {
protected:
    // Both lookups go through scene().startPage, which becomes null when the page closes, so call
    // them only while it is open.
    engine::Node* character() { return scene().startPage->getChildByTag(9696); }
    engine::Menu* enterMenu() { return static_cast<engine::Menu*>(scene().startPage->getChildByTag(747)); }
};

TEST_F(StartPageTest, UntilLoadingEndsTheCharacterRunsAndTheEnterButtonIsNeitherShownNorTappable) {
    launch();
    ASSERT_NE(character(), nullptr);
    auto* sprite = static_cast<engine::Sprite*>(character());
    EXPECT_EQ(sprite->getFileName(), "Sm_ran_01.png");
    step(10);  // 0.17 s: the third picture
    EXPECT_EQ(sprite->getFileName(), "Sm_ran_03.png");
    EXPECT_FALSE(enterMenu()->isVisible());
    EXPECT_FALSE(enterMenu()->isEnabled());
    testsupport::LogCapture log;
    tap(240, 96);         // the enter button's place
    tap(170.4f, 297.6f);  // the info button under the start page
    EXPECT_TRUE(log.lines().empty()) << "the backdrop swallows every tap";
    EXPECT_NE(scene().startPage->getParent(), nullptr);
}

TEST_F(StartPageTest, TheEndOfLoadingStopsTheCharacterAndShowsTheEnterButtonWhichClosesThePage) {
    launch();
    scene().endLoadSettigs();
    EXPECT_FALSE(character()->isVisible());
    EXPECT_EQ(character()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(enterMenu()->isVisible());
    EXPECT_TRUE(enterMenu()->isEnabled());
    EXPECT_EQ(enterMenu()->getChildren()[0]->getPosition(), character()->getPosition());

    tap(240, 96);
    EXPECT_EQ(scene().startPage, nullptr);
    EXPECT_TRUE(find(scene(), [](engine::Node* n) { return n->getLocalZOrder() == 99; }).empty());
}

TEST_F(StartPageTest, ARepeatedEndOfLoadingQueuesNothingTwiceAndTouchesNoClosedPage) {
    writeCatalogue({{"1", "Мемы"}, {"0", "Кино"}});
    launch();
    scene().endLoadSettigs();
    const size_t rows = scene().listScrollView->getChildrenCount();
    scene().endLoadSettigs();
    EXPECT_EQ(scene().downloadCount, 1);
    EXPECT_EQ(scene().downloadQueue.size(), 1u);
    EXPECT_EQ(scene().listScrollView->getChildrenCount(), rows) << "no rows drawn twice";
    tap(240, 96);
    // startPage is null by now, so this call passes only if endLoadSettigs() copes without the
    // page.
    scene().endLoadSettigs();  // after the start page closed
    EXPECT_EQ(scene().downloadCount, 1);
    EXPECT_EQ(scene().ratePlayLimit, UserSettings::shared()->getIntegerForKey("monax"));
}

TEST_F(StartPageTest, TheLoadingOverlaySpinsInSteppedTurnsAndSwallowsTapsWhileShown) {
    launch();
    scene().endLoadSettigs();
    tap(240, 96);
    const auto sprites =
        find(*scene().loadingOverlay, [](engine::Node* n) { return dynamic_cast<engine::Sprite*>(n); });
    ASSERT_EQ(sprites.size(), 1u);
    engine::Node* spinner = sprites.front();
    // The turn is measured as a difference, so rotation gathered earlier does not matter. One full
    // turn in sixteen steps is 22.5 degrees a step, and the angle must keep growing: one wrapped
    // at 360 would give a difference of 0.
    const float before = spinner->getRotation();
    step(43);  // 0.7167 s: sixteen steps
    EXPECT_FLOAT_EQ(spinner->getRotation() - before, 360.f);

    scene().loadingPrew(true);
    tap(170.4f, 297.6f);  // the info button
    EXPECT_EQ(scene().addSoundWindowNode->getParent(), nullptr);
    scene().loadingPrew(false);
    tap(170.4f, 297.6f);
    EXPECT_EQ(scene().addSoundWindowNode->getParent(), &scene()) << "the info button takes taps again";
}

TEST_F(StartPageTest, TheDownloadSettingsPiecesAreTheDownloadedCategories) {
    // Splitting at each '#' gives an empty piece before the first mark, so "#4#2" becomes "", "4",
    // "2".
    UserSettings::shared()->setStringForKey("download", "#4#2");
    launch();
    scene().endLoadSettigs();
    EXPECT_EQ(scene().downloadedCategories, (std::vector<std::string>{"", "4", "2"}));
    UserSettings::shared()->setStringForKey("download", "");
}

}  // namespace
