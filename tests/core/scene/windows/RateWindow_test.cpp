/*
 * Opens the window that asks for a rating and checks its layout, that only its own buttons act,
 * and what rating or closing leaves behind. The store setting decides both the picture shown and
 * whether rating pays coins, so tests that depend on it set it before drawOknoOcenka(). Rating
 * turns the show setting off, flushes the settings and asks the host to open a page, while the
 * close button just closes. Either way the node is detached and emptied, and the next opening
 * fills it again.
 */
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "engine/io/PlistDocument.h"
#include "tests/core/scene/windows/WindowTestSupport.h"

namespace {

using windowtest::kWhite;

class RateWindowTest : public windowtest::WindowTest {
protected:
    engine::Node& window() { return *scene().rateWindowNode; }
    engine::Node* panel() { return window().getChildByTag(99); }
    // The settings as the file on disk holds them.
    std::string savedSetting(const std::string& key) {
        // Read from disk on each call, so it tells a flushed value from one that is only in
        // memory. An unreadable file gives "no file", which fails a comparison with a clear
        // message.
        const auto document = engine::PlistDocument::readFile(data.file("gameSettings.plist"));
        return document ? std::string(document->root().find(key).text()) : "no file";
    }
    // Closed means three things together: the node has left the scene, its children are gone, and
    // tag 1000 finds nothing.
    void expectClosed() {
        EXPECT_FALSE(attached(scene().rateWindowNode));
        EXPECT_EQ(window().getChildrenCount(), 0u);
        EXPECT_EQ(scene().getChildByTag(1000), nullptr);
    }
};

TEST_F(RateWindowTest, ItIsAttachedAtZFiftyWithTagAThousandAndShowsThePictureTheStoreSettingChooses) {
    struct Case {
        bool store;
        const char* picture;
    };
    for (const Case& c : {Case{true, "mem_monax_2.png"}, Case{false, "mem_monax_1.png"}}) {
        SCOPED_TRACE(c.picture);
        launchOnMenu();
        // Set after the launch and before the window is drawn, which shows that the picture is
        // chosen at each opening and not when the scene starts.
        UserSettings::shared()->setBoolForKey("store", c.store);
        scene().drawOknoOcenka(&scene());
        ASSERT_TRUE(attached(scene().rateWindowNode));
        EXPECT_EQ(window().getLocalZOrder(), 50);
        EXPECT_EQ(scene().getChildByTag(1000), &window());
        ASSERT_NE(panel(), nullptr);
        engine::Node& P = *panel();
        expectDimming(window());
        // Where a row has a sixth value, it is the tag: 99 for the panel, which panel() relies on,
        // and 88 for the picture. The picture is anchored at its bottom middle and stands at 0.18
        // of the panel's height. The button and its label have z-order 60, so they are drawn over
        // the picture at 59.
        for (const windowtest::Placement& row : std::vector<windowtest::Placement>{
                 {"opacity.png", &window(), {0, 0}, {0, 0}, 50},
                 {"window_estimate_app.png", &window(), {0.5f, 0.5f}, {240, 160}, 51, 99},
                 {"window_button.png", &P, {0.5f, 0.5f}, at(P, 0.5f, 0.1f), 60},
                 {"Оценить", &P, {0.5f, 0.5f}, at(P, 0.5f, 0.1f), 60},
                 {"close_button.png", &P, {0.75f, 0.75f}, at(P, 1, 1), 52},
                 {"Понравилось?", &window(), {0.5f, 0.5f}, {240, 320 * 0.82f}, 51},
                 {c.picture, &P, {0.5f, 0}, at(P, 0.5f, 0.18f), 59, 88},
             }) {
            expectPlacement(window(), row);
        }
        expectText(window(), {"Оценить", 7, kWhite, engine::TextAlignment::Center});
        expectText(window(), {"Понравилось?", 10, kWhite, engine::TextAlignment::Center});
        EXPECT_EQ(dynamic_cast<engine::Menu*>(panel()->getParent()), nullptr) << "the panel is in no menu";
    }
}

TEST_F(RateWindowTest, TapsOnThePanelOrOutsideItDoNothing) {
    launchOnMenu();
    scene().drawOknoOcenka(&scene());
    const size_t built = window().getChildrenCount();
    testsupport::LogCapture log;
    // The points cover the panel's middle, the area outside it and two buttons of the screen
    // below. Unlike the other two windows, this one does not close on an outside tap, so one
    // window serves all the rounds.
    for (engine::Vec2 point :
         {engine::Vec2{240, 160}, windowtest::kOutside, windowtest::kInfoButton, windowtest::kCoinButton}) {
        tap(point);
        EXPECT_TRUE(attached(scene().rateWindowNode));
        EXPECT_EQ(window().getChildrenCount(), built);
    }
    EXPECT_FALSE(attached(scene().addSoundWindowNode)) << "the info button below took nothing";
    EXPECT_EQ(scene().coinsWindowNode->getChildrenCount(), 0u) << "nor did the coin button";
    EXPECT_TRUE(log.lines().empty()) << "and nothing asked the host";
    EXPECT_TRUE(UserSettings::shared()->getBoolForKey("show"));
}

TEST_F(RateWindowTest, RatingEndsTheOffersOpensTheStorePageClosesAndPaysFiveCoinsOnlyWithoutStore) {
    struct Case {
        bool store;
        long reward;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 5}}) {
        SCOPED_TRACE(c.store ? "store" : "no store");
        launchOnMenu();
        // All three settings are written again in each round, because rating in the previous one
        // turned show off and may have changed the coins. From 30 the balance stays at 30 with
        // store set and becomes 35 without it.
        UserSettings::shared()->setBoolForKey("store", c.store);
        UserSettings::shared()->setBoolForKey("show", true);
        UserSettings::shared()->setLongForKey("coins", 30);
        scene().drawOknoOcenka(&scene());
        testsupport::LogCapture log;
        // The label is tapped and not the button picture, which share one place, so the tap has to
        // reach the button through the label.
        tapOn(element(window(), "Оценить"));

        EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 30 + c.reward);
        // The label on the main screen has to follow the new balance at once, along with the
        // setting and the file.
        EXPECT_EQ(scene().coinsLabel->getString(), std::to_string(30 + c.reward));
        EXPECT_FALSE(UserSettings::shared()->getBoolForKey("show"));
        EXPECT_EQ(savedSetting("show"), "0") << "flushed";
        EXPECT_EQ(savedSetting("coins"), std::to_string(30 + c.reward));
        // The method name ends in two bytes written as escapes and is matched byte for byte, so it
        // has to be kept exactly as the code sends it.
        EXPECT_TRUE(log.contains("No host to call openURL\xD0\xA1: it has not registered"));
        expectClosed();
    }
}

TEST_F(RateWindowTest, TheCloseButtonClosesTheWindowAndLeavesTheOffersOn) {
    launchOnMenu();
    // Without store a rating would pay 5 coins, so the unchanged 30 below shows that closing pays
    // nothing.
    UserSettings::shared()->setBoolForKey("store", false);
    scene().drawOknoOcenka(&scene());
    testsupport::LogCapture log;
    tapOn(element(window(), "close_button.png"));
    expectClosed();
    EXPECT_TRUE(UserSettings::shared()->getBoolForKey("show"));
    EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 30);
    EXPECT_TRUE(log.lines().empty()) << "no store page";

    scene().drawOknoOcenka(&scene());
    EXPECT_NE(panel(), nullptr) << "it opens again, built anew";
    // Exactly one title shows that closing removed the old children; otherwise the second opening
    // would have added another.
    EXPECT_EQ(labelsWithText(window(), "Понравилось?").size(), 1u);
}

}  // namespace
