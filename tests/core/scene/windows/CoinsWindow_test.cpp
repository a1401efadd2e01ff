/*
 * Opens the window that offers coins for watching a video and checks its layout, the offered
 * amount, closing, the request to the host and the blocking of the screen below. Its node stays
 * attached to the scene at z-order 50 even when closed, so open and closed are told apart by the
 * children alone. The node is filled anew at each opening, which is when the addCoin setting is
 * read. A tap on the watch button only asks the host for a video, seen as a log line, and leaves
 * the balance as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/UserSettings.h"
#include "engine/app/Director.h"
#include "tests/core/scene/windows/WindowTestSupport.h"

namespace {

using windowtest::kWhite;

constexpr engine::Color4B kOfferText{42, 42, 42, 255};
// on the panel, below the offer and away from its two buttons
constexpr engine::Vec2 kBarePanel{240, 120};

class CoinsWindowTest : public windowtest::WindowTest {
protected:
    // Valid whether the window is open or not. A closed window is this same node with no children.
    engine::Node& window() { return *scene().coinsWindowNode; }
    engine::Node* panel() { return element(window(), "window_merged.png"); }
    size_t hostCalls(const testsupport::LogCapture& log, const std::string& method) {
        return size_t(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            // Searches for part of a line, so a method whose name merely begins with the given one
            // would be counted too.
            return line.find("No host to call " + method) != std::string::npos;
        }));
    }
    // How far a drag down the list moves its content while the touch is held; then lets it settle.
    float listDrag() {
        engine::Director* director = engine::Director::getInstance();
        // Read at the start of each call, so a list left scrolled by an earlier drag does not
        // distort the result.
        const float before = scene().listScrollView->getInnerContainer()->getPositionY();
        director->touchBegan(0, {240, 60});
        // The finger goes from y = 60 to 200 in 14 moves of 10, with a step before each so that
        // the scene runs between them.
        for (float y = 70; y <= 200; y += 10) {
            step();
            director->touchMoved(0, {240, y});
        }
        // Taken before the touch ends, so movement of the list after the release is not part of
        // the result.
        const float moved = scene().listScrollView->getInnerContainer()->getPositionY() - before;
        director->touchEnded(0, {240, 200});
        // 180 steps are 3 seconds at 60 a second, time for the list to come to rest before the
        // next tap or drag.
        step(180);
        return moved;
    }
};

TEST_F(CoinsWindowTest, ThePlusButtonBuildsEveryElementWhereTheTablePutsIt) {
    launchOnMenu();
    tap(302.61f, 296);  // the plus button
    ASSERT_NE(panel(), nullptr);
    engine::Node& P = *panel();
    expectDimming(window());
    // The title is placed on the window in screen units, 320 * 0.655 = 209.6, and the rest of the
    // content on the panel P. The button and its label share one place and z-order, so the label
    // lies right over the button.
    for (const windowtest::Placement& row : std::vector<windowtest::Placement>{
             {"opacity.png", &window(), {0, 0}, {0, 0}, 50},
             {"window_merged.png", &window(), {0.5f, 0.5f}, {240, 160}, 51},
             {"close_button.png", &P, {0.75f, 0.75f}, at(P, 1, 1), 52},
             {"Получить монеты", &window(), {0.5f, 0.5f}, {240, 320 * 0.655f}, 51},
             {"money_button_cash_icon_active.png", &P, {0, 0.5f}, at(P, 0.09f, 0.71f), 52},
             {"20 бесплатно", &P, {0, 0.5f}, at(P, 0.16f, 0.71f), 52},
             {"(посмотреть видео ролик)", &P, {0.5f, 0.5f}, at(P, 0.48f, 0.61f), 52},
             {"window_button.png", &P, {0.5f, 0.5f}, at(P, 0.8f, 0.71f), 52},
             {"Смотреть", &P, {0.5f, 0.5f}, at(P, 0.8f, 0.71f), 52},
         }) {
        expectPlacement(window(), row);
    }
    for (const windowtest::Text& text : std::vector<windowtest::Text>{
             {"Получить монеты", 10, kWhite, engine::TextAlignment::Center},
             {"20 бесплатно", 9, kOfferText, engine::TextAlignment::Left},
             {"(посмотреть видео ролик)", 7, kOfferText, engine::TextAlignment::Center},
             {"Смотреть", 7, kWhite, engine::TextAlignment::Center},
         }) {
        expectText(window(), text);
    }
    EXPECT_EQ(static_cast<engine::ImageMenuItem*>(element(window(), "close_button.png"))->getShownImage(),
              "close_button.png");
}

TEST_F(CoinsWindowTest, TheOfferIsTheAddCoinSettingAsTheWindowIsBuilt) {
    launchOnMenu();
    // Each round sets the amount before the tap that opens the window. The 0 shows that an empty
    // offer is still written out, as "0 бесплатно", and not left out.
    for (int addCoin : {20, 0}) {
        UserSettings::shared()->setIntegerForKey("addCoin", addCoin);
        tap(windowtest::kCoinButton);
        const std::string offer = std::to_string(addCoin) + " бесплатно";
        EXPECT_EQ(labelsWithText(window(), offer).size(), 1u) << offer;
        // Changed while the window is open, so the next round has to pick up its own value and
        // cannot pass on one left from before.
        UserSettings::shared()->setIntegerForKey("addCoin", 7);
        tap(windowtest::kOutside);
        // Searches the whole scene and not just the window, so a label left behind under another
        // parent would be found as well.
        EXPECT_EQ(labelsWithText(scene(), offer).size(), 0u) << "closed";
    }
}

TEST_F(CoinsWindowTest, APanelTapDoesNothingWhileATapOutsideOrOnTheCloseButtonClosesIt) {
    launchOnMenu();
    for (const char* closer : {"outside", "close button"}) {
        SCOPED_TRACE(closer);
        scene().coinsWindowOpen(&scene());
        // The count serves as a mark of the open window: a panel tap that closed it or built it
        // twice would change the number.
        const size_t built = window().getChildrenCount();
        tap(kBarePanel);
        EXPECT_EQ(window().getChildrenCount(), built) << "a tap on the panel away from its buttons";
        if (std::string(closer) == "outside") {
            tap(windowtest::kOutside);
        } else {
            tapOn(element(window(), "close_button.png"));
        }
        EXPECT_EQ(window().getChildrenCount(), 0u);
        // Closing empties the node but leaves it in the scene, unlike the add-sound window, whose
        // node is detached.
        EXPECT_TRUE(attached(scene().coinsWindowNode));
        EXPECT_EQ(window().getLocalZOrder(), 50);
    }
    scene().coinsWindowOpen(&scene());
    EXPECT_EQ(labelsWithText(window(), "Получить монеты").size(), 1u) << "opening again builds it anew";
}

TEST_F(CoinsWindowTest, EachWatchTapAsksTheHostForAVideoAndLeavesTheWindowOpen) {
    launchOnMenu();
    // Compared with the balance after both taps, so no particular starting amount is assumed.
    const long coins = UserSettings::shared()->getLongForKey("coins");
    scene().coinsWindowOpen(&scene());
    testsupport::LogCapture log;
    tapOn(element(window(), "window_button.png"));
    // The label covers the button, so this tap shows that the label does not block it. Together
    // with the tap before, it makes the two requests expected below.
    tapOn(element(window(), "Смотреть"));  // the label lies on the button
    EXPECT_EQ(hostCalls(log, "showVideo"), 2u);
    EXPECT_NE(panel(), nullptr) << "still open";
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), coins) << "the window pays nothing by itself";
}

TEST_F(CoinsWindowTest, WhileOpenNothingOfTheScreenBelowTakesATap) {
    launchOnMenu();
    const auto addRow = find(*scene().listScrollView,
                             [](engine::Node* n) { return dynamic_cast<engine::Button*>(n) && n->getTag() == 4; });
    ASSERT_EQ(addRow.size(), 2u) << "the add-sound row's two buttons";

    struct Below {
        const char* what;
        engine::Vec2 point;
    };
    const engine::Rect row = addRow[0]->getWorldBoundingBox();
    // All four points lie outside the panel, so each tap closes the window. The coin and plus
    // buttons would open it again if the tap went through to them, which is why an empty node
    // proves that it did not.
    for (const Below& below :
         {Below{"the info button", windowtest::kInfoButton}, Below{"the coin button", windowtest::kCoinButton},
          Below{"the plus button", {302.61f, 296}}, Below{"the add-sound row", {row.midX(), row.midY()}}}) {
        SCOPED_TRACE(below.what);
        scene().coinsWindowOpen(&scene());
        tap(below.point);
        EXPECT_EQ(window().getChildrenCount(), 0u) << "the tap closed the window and opened nothing again";
        EXPECT_FALSE(attached(scene().addSoundWindowNode));
    }
    // The drag without a window comes first as a control: it shows that this gesture does move the
    // list, so the 0 below is owed to the open window.
    EXPECT_NE(listDrag(), 0) << "with no window a drag moves the list";
    scene().coinsWindowOpen(&scene());
    EXPECT_EQ(listDrag(), 0) << "with the window open it does not";
}

}  // namespace
