// The add-sound window with the notice for rights holders: each of its two buttons hands the host
// its own contact address for a mail. Attached above everything else, only while open.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/scene/windows/AppConfig.h"
#include "core/scene/windows/WindowFrame.h"

namespace {

// The container is attached under this tag and onDrawOknoAdd removes it by the same one, so the
// two must agree.
constexpr int kAddSoundWindowTag = 555;
constexpr engine::Color4B kNoticeText{102, 102, 102, 255};
constexpr char kRightsNotice[] =
    "Если вы обнаружили в нашем приложении\nпроизведение, права на использование\nкоторого принадлежат вам или "
    "тому, чьим\nпредставителем вы официально являетесь,\nсообщите нам об этом через\nрасположенную ниже ссылку.";

}  // namespace

// Also reached through drawOknoInfo, which opens this window in place of the tutorial while
// `my_tar` is set.
void HelloWorld::drawOknoAdd(engine::Ref* sender) {
    (void)sender;
    // One callback serves both the close button and a tap outside the panel, so either way of
    // leaving ends in onDrawOknoAdd.
    auto close = [this](engine::Ref* item) { onDrawOknoAdd(item); };
    WindowDefinition window;
    window.container = addSoundWindowNode.get();
    window.panelImage = "add_sound_window_an.png";
    window.outsideTap = close;
    window.close = close;
    window.title = "Хотите добавить свои звуки?";
    window.titleFontSize = 8;
    window.titleHeight = 0.71f;
    // The frame is added to whatever the container holds, so it has to be empty here; closeWindow
    // leaves it that way.
    engine::ImageMenuItem* panel = buildWindowFrame(window, winSize, visibleSize);

    const auto left = engine::TextAlignment::Left;
    // Left-aligned text is anchored at its left edge, so 0.05 starts each step at 5 % of the
    // panel's width however long its lines are.
    placeOnPanel(*panel, windowText("1. Отправьте нам ссылку на звук.", 8, kWindowStepText, left), {0.05f, 0.8f});
    const char* stepTwo = "2. Опишите звук или слова из фразы,\nкоторые вы хотите добавить.";
    placeOnPanel(*panel, windowText(stepTwo, 8, kWindowStepText, left), {0.05f, 0.68f});
    addPanelButton(*panel, "add_sound_button.png", "add_sound_button_active.png",
                   [this](engine::Ref* item) { onAddMail(item); }, {0.5f, 0.53f});
    placeOnPanel(*panel, windowText(kRightsNotice, 6, kNoticeText, left), {0.05f, 0.3f});
    engine::ImageMenuItem* warning = addPanelButton(*panel, "warning.png", "warning.png",
                                                    [this](engine::Ref* item) { onPravoMail(item); }, {0.9f, 0.1f});
    warning->setAnchorPoint({1, 0.5f});  // its right edge at 90 % of the panel, under the notice

    // At z 999 the window covers the start page at 99 and the tutorial and rate windows at 50.
    addChild(addSoundWindowNode.get(), 999, kAddSoundWindowTag);
}

// Empties the container as well as detaching it, so that the next opening builds into a bare node.
void HelloWorld::onDrawOknoAdd(engine::Ref* sender) {
    (void)sender;
    closeWindow(*this, *addSoundWindowNode, kAddSoundWindowTag);
}

// Passes the host nothing but the address and leaves the window open, as onPravoMail does.
void HelloWorld::onAddMail(engine::Ref* sender) {
    (void)sender;
    NativeAndroid::getAndroid()->sendMessage(AppConfig::addSoundContactAddress);
}

void HelloWorld::onPravoMail(engine::Ref* sender) {
    (void)sender;
    NativeAndroid::getAndroid()->sendMessage(AppConfig::rightsContactAddress);
}
