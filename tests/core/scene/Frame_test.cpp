/*
 * Checks the fixed frame around the list: the scene's children and their drawing order, the top
 * bar on several screen shapes, the coin counter and the unlocked ids. These parts are in place
 * after launch alone, so no test here calls endLoadSettigs.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/settings/UserSettings.h"
#include "engine/app/Director.h"
#include "tests/support/SceneFixture.h"

namespace {

class FrameTest : public testsupport::SceneFixture {};

TEST_F(FrameTest, TheSceneHoldsItsChildrenAtTheirZOrders) {
    launch({1080, 1920});
    // One slot for each z-order from 0 to 99. A multiset ignores the order of siblings but still
    // counts repeats, such as the three menus at 3.
    std::multiset<std::string> at[100];
    for (const auto& child : scene().getChildren()) at[child->getLocalZOrder()].insert(child->typeName());
    EXPECT_EQ(at[0], (std::multiset<std::string>{"ColorLayer"}));
    EXPECT_EQ(at[2], (std::multiset<std::string>{"Sprite", "Button", "Sprite"}));
    EXPECT_EQ(at[3], (std::multiset<std::string>{"Label", "Menu", "Menu", "Menu"}));
    EXPECT_EQ(at[50], (std::multiset<std::string>{"Node", "ColorLayer"}));
    EXPECT_EQ(at[60], (std::multiset<std::string>{"Node"}));
    EXPECT_EQ(at[99], (std::multiset<std::string>{"Node"}));
    // The lists above add up to 1 + 3 + 4 + 2 + 1 + 1 = 12, so a child at any other z-order would
    // show here.
    EXPECT_EQ(scene().getChildrenCount(), 12u);
    EXPECT_EQ(scene().coinsWindowNode->getParent(), &scene());
    EXPECT_EQ(scene().listScrollView->getParent(), scene().getChildren().front().get()) << "inside the background";
    EXPECT_EQ(scene().rateWindowNode->getParent(), nullptr);
}

TEST_F(FrameTest, TheTopBarFollowsTheVisibleAreaOfEachScreen) {
    struct Case {
        engine::Size frame;
        float layoutWidth, arrowX, coinButtonX;
    };
    // The arrow stands at 0.355 of the layout width: 480 * 0.355 = 170.4 and 396 * 0.355 = 140.58.
    // The coin button does not follow that width, as the first and last screens share 480 but
    // place it differently.
    for (const Case& c : {Case{{1080, 1920}, 480, 170.4f, 310.2f}, Case{{1536, 2048}, 396, 140.58f, 338.4f},
                          Case{{1000, 320}, 480, 170.4f, 451.2f}}) {
        launch(c.frame);
        EXPECT_FLOAT_EQ(scene().layoutWidth, c.layoutWidth);
        EXPECT_NEAR(scene().backMenu->getChildren()[0]->getPositionX(), c.arrowX, 1e-3);
        EXPECT_NEAR(scene().infoMenu->getChildren()[0]->getPositionX(), c.arrowX, 1e-3);
        const auto buttons = find(scene(), [](engine::Node* n) { return dynamic_cast<engine::Button*>(n); });
        ASSERT_FALSE(buttons.empty());
        // The coin button is taken to be the first button the search finds, so a button placed
        // ahead of it in the tree would break this check.
        EXPECT_NEAR(buttons.front()->getPositionX(), c.coinButtonX, 1e-3) << "the coin button";
    }
}

TEST_F(FrameTest, TheCounterShowsTheCoinsAndUpdateMoneyHidesTheOverlay) {
    launch();
    UserSettings::shared()->setLongForKey("coins", 0);
    // The overlay is shown first, so that hiding it is a visible effect of updateMoney.
    scene().loadingPrew(true);
    scene().updateMoney();
    EXPECT_EQ(scene().coinsLabel->getString(), "0");
    EXPECT_FALSE(scene().loadingOverlay->isVisible());
    scene().updateMoney();
    EXPECT_FALSE(scene().loadingOverlay->isVisible()) << "also when it was not shown";
}

TEST_F(FrameTest, TheUnlockedIdsAreTheUnlockSettingsPieces) {
    UserSettings::shared()->setStringForKey("unlock", "#12#15");
    launch();
    // The text starts with "#", so the split gives an empty first piece, which is kept.
    EXPECT_EQ(scene().unlockedIds, (std::vector<std::string>{"", "12", "15"}));
    UserSettings::shared()->setStringForKey("unlock", "");
}

}  // namespace
