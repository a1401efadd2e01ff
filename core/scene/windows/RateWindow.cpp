// The rate-the-app window: opens the app's store page, granting 5 coins when the `store` setting is
// false, and ends the offers. Attached to the scene only while open; a tap outside it does nothing.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/scene/windows/AppConfig.h"
#include "core/scene/windows/StorePage.h"
#include "core/scene/windows/WindowFrame.h"
#include "core/settings/Coins.h"
#include "core/settings/UserSettings.h"

namespace {

constexpr int kRateWindowTag = 1000;
constexpr int kPictureTag = 88;

}  // namespace

void HelloWorld::drawOknoOcenka(engine::Ref* sender) {
    (void)sender;
    WindowDefinition window;
    window.container = rateWindowNode.get();
    window.panelImage = "window_estimate_app.png";
    // The panel goes straight into the container instead of into a menu, and no outsideTap is set,
    // so the window is left by its own buttons.
    window.panelInMenu = false;
    window.close = [this](engine::Ref* item) { showOknoOcenka(item); };
    window.title = "Понравилось?";
    window.titleFontSize = 10;
    window.titleHeight = 0.82f;
    engine::ImageMenuItem* panel = buildWindowFrame(window, winSize, visibleSize);

    // The button and its caption share z 60, above the picture at 59, and the same fraction, which
    // keeps the caption centred on the button.
    addPanelButton(
        *panel, "window_button.png", "window_button_active.png", [this](engine::Ref* item) { oknoOcenkaP(item); },
        {0.5f, 0.1f}, 60);
    placeOnPanel(*panel, windowText("Оценить", 7, kWindowWhite, engine::TextAlignment::Center), {0.5f, 0.1f}, 60);
    // The picture follows the same setting that decides about the coins: `store` false shows
    // mem_monax_1.png and means a tap on the button earns 5.
    const char* picture = UserSettings::shared()->getBoolForKey("store") ? "mem_monax_2.png" : "mem_monax_1.png";
    placeOnPanel(*panel, windowPicture(picture, {0.5f, 0}), {0.5f, 0.18f}, 59, kPictureTag);

    addChild(rateWindowNode.get(), 50, kRateWindowTag);
}

// The coins and the cleared `show` are flushed before the host opens the store page, so they are
// already stored when the user leaves the app.
void HelloWorld::oknoOcenkaP(engine::Ref* sender) {
    (void)sender;
    UserSettings* settings = UserSettings::shared();
    if (!settings->getBoolForKey("store")) {
        settings->setLongForKey("coins", coinsAfterEarning(settings->getLongForKey("coins"), 5));
        settings->setBoolForKey("show", false);
        settings->flush();
        updateMoney();
    }
    // Reached with or without the coins, so `show` ends up false in both cases; with `store` true
    // this is the only write.
    settings->setBoolForKey("show", false);
    settings->flush();
    NativeAndroid::getAndroid()->openURL(storePageAddress(AppConfig::storeHost, AppConfig::storeAppId));
    showOknoOcenka(this);
}

// Closes the window, whatever the name suggests: it is the close button's callback and the last
// step of oknoOcenkaP.
void HelloWorld::showOknoOcenka(engine::Ref* sender) {
    (void)sender;
    closeWindow(*this, *rateWindowNode, kRateWindowTag);
}
