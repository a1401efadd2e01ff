// The coins window: free coins for watching a rewarded video. Its container stays attached to the
// scene; closing only empties it. The coins themselves arrive with the host's reward callback.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/scene/windows/WindowFrame.h"
#include "core/settings/UserSettings.h"

namespace {

constexpr engine::Color4B kOfferText{42, 42, 42, 255};

}  // namespace

// Besides taps, buySong comes here when the coins are fewer than the price.
void HelloWorld::coinsWindowOpen(engine::Ref* sender) {
    (void)sender;
    drawOknoCoins(this);
}

void HelloWorld::drawOknoCoins(engine::Ref* sender) {
    (void)sender;
    auto close = [this](engine::Ref* item) { coinsWindowClose(item); };
    WindowDefinition window;
    window.container = coinsWindowNode.get();
    window.panelImage = "window_merged.png";
    window.outsideTap = close;
    window.close = close;
    window.title = "Получить монеты";
    window.titleFontSize = 10;
    window.titleHeight = 0.655f;
    // Nothing below attaches the container, so it must already be in the scene, and
    // coinsWindowClose must have emptied it, or a second frame would lie on the first.
    engine::ImageMenuItem* panel = buildWindowFrame(window, winSize, visibleSize);

    placeOnPanel(*panel, windowPicture("money_button_cash_icon_active.png", {0, 0.5f}), {0.09f, 0.71f});
    // Read anew at each opening, so a changed `addCoin` shows the next time: a value of 5 gives "5
    // бесплатно".
    const std::string offer = to_string(UserSettings::shared()->getIntegerForKey("addCoin")) + " бесплатно";
    placeOnPanel(*panel, windowText(offer, 9, kOfferText, engine::TextAlignment::Left), {0.16f, 0.71f});
    placeOnPanel(*panel, windowText("(посмотреть видео ролик)", 7, kOfferText, engine::TextAlignment::Center),
                 {0.48f, 0.61f});
    addPanelButton(*panel, "window_button.png", "window_button_active.png",
                   [this](engine::Ref* item) { showRewarded(item); }, {0.8f, 0.71f});
    // The caption is a separate label at the button's own fraction; move one and the other has to
    // follow.
    placeOnPanel(*panel, windowText("Смотреть", 7, kWindowWhite, engine::TextAlignment::Center), {0.8f, 0.71f});
}

// Unlike closeWindow this leaves the node in the scene, because drawOknoCoins would not attach it
// again.
void HelloWorld::coinsWindowClose(engine::Ref* sender) {
    (void)sender;
    coinsWindowNode->removeAllChildren(true);
}

// Only asks the host for the video: no coins are added here and the window stays open.
void HelloWorld::showRewarded(engine::Ref* sender) {
    (void)sender;
    NativeAndroid::getAndroid()->openRewarded();
}
