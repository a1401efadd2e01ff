/*
 * Opens the window for suggesting a sound, by calling drawOknoAdd() or by tapping the buttons that
 * lead to it, and checks its layout, its place above the rest of the scene, its mail buttons and
 * the ways to close it. Closing detaches the window's node and empties it, but the node object
 * stays, so the tests can go on asking it for its children. Mail requests are observed through the
 * log: no host is registered, so each request leaves one line there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/core/scene/windows/WindowTestSupport.h"

namespace {

using windowtest::kStepGrey;
using windowtest::kWhite;

constexpr engine::Color4B kNoticeGrey{102, 102, 102, 255};
const std::string kNotice =
    "Если вы обнаружили в нашем приложении\nпроизведение, права на использование\nкоторого принадлежат вам или "
    "тому, чьим\nпредставителем вы официально являетесь,\nсообщите нам об этом через\nрасположенную ниже ссылку.";
// Labels are looked up by their full text, so the line breaks in these constants have to match the
// window's own exactly.
const std::string kStepTwo = "2. Опишите звук или слова из фразы,\nкоторые вы хотите добавить.";
// on the panel, left of the warning button and below the notice
constexpr engine::Vec2 kBarePanel{200, 100};

class AddSoundWindowTest : public windowtest::WindowTest {
protected:
    // The reference stays usable after closing, since only the attachment to the scene and the
    // children go away. Use attached() to tell whether the window is open.
    engine::Node& window() { return *scene().addSoundWindowNode; }
    engine::Node* panel() { return element(window(), "add_sound_window_an.png"); }
    // Gives the box of the first button tagged 4 in the menu list, in world coordinates so that
    // its middle can be tapped directly. Without such a button the box is empty, so callers should
    // check its width before tapping.
    engine::Rect addRowBox() {
        const auto buttons = find(*scene().listScrollView,
                                  [](engine::Node* n) { return dynamic_cast<engine::Button*>(n) && n->getTag() == 4; });
        return buttons.empty() ? engine::Rect() : buttons.front()->getWorldBoundingBox();
    }
    // Every node of the window as one text: type, z-order, tag, place, anchor, size and what it shows.
    std::string describe(engine::Node& node) {
        // Recurses through the children in their stored order, so two windows give equal text only
        // if their trees have the same shape and order as well as equal nodes. Visibility, names
        // and colours are not written, so a difference in those alone would go unnoticed.
        std::ostringstream text;
        text << node.typeName() << ' ' << node.getLocalZOrder() << ' ' << node.getTag() << ' ' << node.getPositionX()
             << ',' << node.getPositionY() << ' ' << node.getAnchorPoint().x << ',' << node.getAnchorPoint().y << ' '
             << node.getContentSize().width << 'x' << node.getContentSize().height;
        if (auto* label = dynamic_cast<engine::Label*>(&node)) text << " \"" << label->getString() << '"';
        if (auto* item = dynamic_cast<engine::ImageMenuItem*>(&node)) text << ' ' << item->getShownImage();
        text << " [";
        for (const auto& child : node.getChildren()) text << describe(*child) << ';';
        text << ']';
        return text.str();
    }
    size_t mailCalls(const testsupport::LogCapture& log) {
        // Compares whole lines, so a message with any extra text around it is not counted.
        return size_t(std::count(log.lines().begin(), log.lines().end(),
                                 "No host to call sendMailMessage: it has not registered"));
    }
};

TEST_F(AddSoundWindowTest, EveryElementSitsWhereTheTablePutsIt) {
    launchOnMenu();
    scene().drawOknoAdd(&scene());
    ASSERT_NE(panel(), nullptr);
    engine::Node& P = *panel();
    expectDimming(window());
    // Each row gives the element, its parent, anchor, place and z-order. The title hangs on the
    // window and not on the panel, so its place is in screen units: 320 * 0.71 = 227.2. Elements
    // of the panel are placed by at() with fractions of P. An anchor x of 0 puts the left edge at
    // that place and an x of 1 the right edge, as for warning.png.
    for (const windowtest::Placement& row : std::vector<windowtest::Placement>{
             {"opacity.png", &window(), {0, 0}, {0, 0}, 50},
             {"add_sound_window_an.png", &window(), {0.5f, 0.5f}, {240, 160}, 51},
             {"close_button.png", &P, {0.75f, 0.75f}, at(P, 1, 1), 52},
             {"Хотите добавить свои звуки?", &window(), {0.5f, 0.5f}, {240, 320 * 0.71f}, 51},
             {"1. Отправьте нам ссылку на звук.", &P, {0, 0.5f}, at(P, 0.05f, 0.8f), 52},
             {kStepTwo, &P, {0, 0.5f}, at(P, 0.05f, 0.68f), 52},
             {"add_sound_button.png", &P, {0.5f, 0.5f}, at(P, 0.5f, 0.53f), 52},
             {kNotice, &P, {0, 0.5f}, at(P, 0.05f, 0.3f), 52},
             {"warning.png", &P, {1, 0.5f}, at(P, 0.9f, 0.1f), 52},
         }) {
        expectPlacement(window(), row);
    }
    for (const windowtest::Text& text : std::vector<windowtest::Text>{
             {"Хотите добавить свои звуки?", 8, kWhite, engine::TextAlignment::Center},
             {"1. Отправьте нам ссылку на звук.", 8, kStepGrey, engine::TextAlignment::Left},
             {kStepTwo, 8, kStepGrey, engine::TextAlignment::Left},
             {kNotice, 6, kNoticeGrey, engine::TextAlignment::Left},
         }) {
        expectText(window(), text);
    }
}

TEST_F(AddSoundWindowTest, ItIsDrawnAboveEverythingTheStartPageAndTheLoadingOverlayToo) {
    launch();
    scene().endLoadSettigs();
    // The start page is still open here, as its enter button was not tapped, and the overlay is
    // now shown as well. Both swallow taps, so the window has to win against the two at once.
    scene().loadingPrew(true);
    scene().drawOknoAdd(&scene());
    EXPECT_EQ(window().getLocalZOrder(), 999);
    EXPECT_EQ(scene().getChildByTag(555), &window());
    EXPECT_EQ(scene().getChildren().back().get(), &window()) << "drawn last";

    testsupport::LogCapture log;
    tapOn(element(window(), "add_sound_button.png"));
    EXPECT_EQ(mailCalls(log), 1u) << "its button takes the tap over the start page and the overlay";
    // The second tap closes the window through its outside area. Had it also reached the page
    // below, the check on startPage could fail.
    tap(windowtest::kOutside);
    EXPECT_FALSE(attached(scene().addSoundWindowNode));
    EXPECT_NE(scene().startPage, nullptr) << "the start page below took nothing";
}

TEST_F(AddSoundWindowTest, TheInfoButtonAndTheMenusLastRowOpenTheSameWindow) {
    launchOnMenu();
    // Measured before any window opens, and checked for width, because a missing row would give an
    // empty box and send the later tap to the corner of the screen.
    const engine::Rect row = addRowBox();
    ASSERT_GT(row.size.width, 0);
    tap(windowtest::kInfoButton);
    ASSERT_TRUE(attached(scene().addSoundWindowNode));
    // The text has to be taken now, because closing removes the children it describes.
    const std::string fromInfo = describe(window());
    tap(windowtest::kOutside);
    ASSERT_FALSE(attached(scene().addSoundWindowNode));
    tap(row.midX(), row.midY());
    ASSERT_TRUE(attached(scene().addSoundWindowNode));
    EXPECT_EQ(describe(window()), fromInfo);
}

TEST_F(AddSoundWindowTest, EachMailButtonMakesOneHostCallAndLeavesTheWindowOpen) {
    launchOnMenu();
    scene().drawOknoAdd(&scene());
    for (const char* button : {"add_sound_button.png", "warning.png"}) {
        SCOPED_TRACE(button);
        // A new capture for each button keeps the expected count at 1 in both rounds.
        testsupport::LogCapture log;
        tapOn(element(window(), button));
        EXPECT_EQ(mailCalls(log), 1u);
        EXPECT_TRUE(attached(scene().addSoundWindowNode));
    }
}

TEST_F(AddSoundWindowTest, APanelTapDoesNothingWhileATapOutsideOrOnTheCloseButtonClosesIt) {
    launchOnMenu();
    // One capture spans both rounds, so the final count of 0 covers the panel taps and both ways
    // of closing.
    testsupport::LogCapture log;
    for (const char* closer : {"outside", "close button"}) {
        SCOPED_TRACE(closer);
        scene().drawOknoAdd(&scene());
        const size_t built = window().getChildrenCount();
        tap(kBarePanel);
        EXPECT_TRUE(attached(scene().addSoundWindowNode));
        EXPECT_EQ(window().getChildrenCount(), built) << "a tap on the panel away from its buttons";
        // The conversion to std::string makes this compare characters; two const char* values
        // would be compared as addresses.
        if (std::string(closer) == "outside") {
            tap(windowtest::kOutside);
        } else {
            tapOn(element(window(), "close_button.png"));
        }
        EXPECT_FALSE(attached(scene().addSoundWindowNode));
        EXPECT_EQ(window().getChildrenCount(), 0u);
        EXPECT_EQ(scene().getChildByTag(555), nullptr);
    }
    EXPECT_EQ(mailCalls(log), 0u);
}

}  // namespace
