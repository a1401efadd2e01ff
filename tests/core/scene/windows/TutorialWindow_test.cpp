/*
 * Drives the three-page tutorial window with taps on the launched scene and checks which window
 * opens, what a page shows and what is stored at the end. The fixture sets the my_tar and start
 * flags, launches the app and taps the enter button or the info button. With my_tar set the info
 * button leads to the add-sound window; with both flags clear the enter button opens page one;
 * with start alone set only the info button does. Closing the tutorial sets start and writes it to
 * the settings file, so a test that launches again has to reset the flag first.
 */
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "engine/io/PlistDocument.h"
#include "tests/core/scene/windows/WindowTestSupport.h"

namespace {

using windowtest::kStepGrey;
using windowtest::kWhite;

const std::string kTitle = "Чтобы включить возможность\nотправки звуковых сообщений\nв мессенджер следует:";
const std::string kSteps[] = {
    "1. Нажмите на иконку напротив\nлюбого звукового сообщения.",
    "2. В появившемся окне\nвыберите раздел \"еще\".",
    "3. Выберите используемые\nВами мессенджеры.",
};

class TutorialWindowTest : public windowtest::WindowTest {
protected:
    // Loading has ended; the start page waits for its enter button.
    void launchWithTutorialSettings(bool myTar, bool start) {
        // Both flags go in before launch(), over the first-run values that the base class
        // constructor put into the shared settings.
        UserSettings::shared()->setBoolForKey("my_tar", myTar);
        UserSettings::shared()->setBoolForKey("start", start);
        writeCatalogue({{"1", "Мемы"}, {"1", "Кино"}, {"1", "Игры"}, {"1", "Животные"}});
        launch();
        scene().endLoadSettigs();
    }
    void tapEnter() { tap(240, 96); }

    // The helpers below look their node up by tag at each call, so no test holds on to a label or
    // sprite across a page turn. The casts are unchecked: tag 789 has to be a label and tag 88 a
    // sprite.
    engine::Node& window() { return *scene().infoWindowNode; }
    engine::Node* panel() { return window().getChildByTag(99); }
    engine::Label* stepLabel() { return static_cast<engine::Label*>(panel()->getChildByTag(789)); }
    engine::Sprite* screenshot() { return static_cast<engine::Sprite*>(panel()->getChildByTag(88)); }
    engine::Node* doneMenu() { return panel()->getChildByTag(987); }

    // Pages count from 1 and kSteps from 0, so page 2 is compared with kSteps[1] and
    // info_window_screen_2.png. A failed ASSERT leaves only this function, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE; without that they would go on to use a missing panel.
    void expectPage(int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_TRUE(attached(scene().infoWindowNode));
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(stepLabel()->getString(), kSteps[page - 1]);
        EXPECT_EQ(screenshot()->getFileName(), "info_window_screen_" + std::to_string(page) + ".png");
        EXPECT_EQ(doneMenu() != nullptr, page == 3) << "the done button comes with the last page";
    }
    // The window node is detached from the scene but still held by infoWindowNode, so its children
    // can be counted after closing. The flag is checked twice, in memory and by parsing the file
    // anew, since a set value reaches the disk only with a flush.
    void expectClosedAndRecorded() {
        EXPECT_FALSE(attached(scene().infoWindowNode));
        EXPECT_EQ(window().getChildrenCount(), 0u);
        EXPECT_TRUE(UserSettings::shared()->getBoolForKey("start"));
        const auto saved = engine::PlistDocument::readFile(data.file("gameSettings.plist"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->root().find("start").text(), "1") << "written to the settings file";
    }
};

TEST_F(TutorialWindowTest, WithMyTarTheEnterButtonShowsNoTutorialAndTheInfoButtonOpensTheAddSoundWindow) {
    launchWithTutorialSettings(true, false);
    tapEnter();
    EXPECT_EQ(scene().startPage, nullptr);
    EXPECT_FALSE(attached(scene().infoWindowNode));
    EXPECT_FALSE(attached(scene().addSoundWindowNode));
    tap(windowtest::kInfoButton);
    EXPECT_FALSE(attached(scene().infoWindowNode));
    EXPECT_TRUE(attached(scene().addSoundWindowNode));
    EXPECT_EQ(window().getChildrenCount(), 0u) << "nothing of the tutorial is built";
}

TEST_F(TutorialWindowTest, WithoutMyTarAndStartTheEnterButtonShowsPageOneWhereTheTablePutsItAndTheStartPageGoes) {
    launchWithTutorialSettings(false, false);
    tapEnter();
    EXPECT_EQ(scene().startPage, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectPage(1));
    EXPECT_EQ(window().getLocalZOrder(), 50);
    EXPECT_EQ(scene().getChildByTag(2587), &window());
    engine::Node& P = *panel();
    expectDimming(window());
    // Columns are what is shown, parent, anchor, position, z-order and tag; a row without a tag
    // expects kInvalidTag. Children of the window have canvas positions, such as 320 * 0.68 =
    // 217.6 for the title's height, while children of the panel are placed at fractions of the
    // panel's size.
    for (const windowtest::Placement& row : std::vector<windowtest::Placement>{
             {"opacity.png", &window(), {0, 0}, {0, 0}, 50},
             {"info_window.png", &window(), {0.5f, 0.5f}, {240, 160}, 51, 99},
             {kTitle, &window(), {0.5f, 0.5f}, {240, 320 * 0.68f}, 51},
             {"info_window_screen_1.png", &P, {0.5f, 0}, at(P, 0.5f, 0.01f), 59, 88},
             {kSteps[0], &P, {0, 0.5f}, at(P, 0.05f, 0.69f), 52, 789},
         }) {
        expectPlacement(window(), row);
    }
    expectText(window(), {kTitle, 8, kWhite, engine::TextAlignment::Center});
    expectText(window(), {kSteps[0], 8, kStepGrey, engine::TextAlignment::Left});
    EXPECT_TRUE(find(window(),
                     [](engine::Node* n) {
                         auto* item = dynamic_cast<engine::ImageMenuItem*>(n);
                         return item && item->getShownImage() == "close_button.png";
                     })
                    .empty())
        << "no close button";
}

TEST_F(TutorialWindowTest, EveryTapTurnsThePageAndTheThirdClosesTheTutorialForGood) {
    struct Way {
        const char* name;
        bool doneButton;  // else the point below
        engine::Vec2 point;
    };
    // The first two taps are the same in each round, one on the panel and one beside it; only the
    // third, closing tap differs.
    for (const Way& third : {Way{"on the panel", false, {240, 160}}, Way{"outside", false, windowtest::kOutside},
                             Way{"on the done button", true, {}}}) {
        SCOPED_TRACE(third.name);
        // Clears start again, which the round before left set; otherwise the enter button would
        // close the start page without opening the tutorial.
        launchWithTutorialSettings(false, false);
        tapEnter();
        ASSERT_NO_FATAL_FAILURE(expectPage(1));
        tap(240, 160);  // on the panel
        ASSERT_NO_FATAL_FAILURE(expectPage(2));
        tap(windowtest::kOutside);
        ASSERT_NO_FATAL_FAILURE(expectPage(3));
        engine::Node& P = *panel();
        expectPlacement(window(), {"info_window_btn_1.png", &P, {0.5f, 0.5f}, at(P, 0.5f, 0.1f), 52, 987});
        EXPECT_FALSE(attached(scene().addSoundWindowNode)) << "the info button below took nothing";
        if (third.doneButton) {
            tapOn(element(window(), "info_window_btn_1.png"));
        } else {
            tap(third.point);
        }
        expectClosedAndRecorded();
    }
}

TEST_F(TutorialWindowTest, WithStartTheEnterButtonOnlyClosesTheStartPageWhileTheInfoButtonStillOpensPageOne) {
    launchWithTutorialSettings(false, true);
    tapEnter();
    EXPECT_EQ(scene().startPage, nullptr);
    EXPECT_FALSE(attached(scene().infoWindowNode));
    // Two rounds, because only a second opening can show that the page number was reset: three
    // taps go from page 1 to 2, to 3 and to closed.
    for (int opening = 0; opening < 2; ++opening) {
        tap(windowtest::kInfoButton);
        ASSERT_NO_FATAL_FAILURE(expectPage(1));
        for (int turn = 0; turn < 3; ++turn) tap(240, 160);
        EXPECT_FALSE(attached(scene().infoWindowNode)) << "each opening starts again at page 1";
    }
    EXPECT_FALSE(attached(scene().addSoundWindowNode));
}

}  // namespace
