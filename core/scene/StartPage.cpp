// The start page, shown until the host reports the end of loading, the loading overlay other flows
// show while they wait for the host, and the end of loading itself.
#include <cstdio>

#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/scene/SceneActions.h"
#include "core/scene/ScreenCover.h"
#include "core/settings/SettingsList.h"
#include "core/settings/UserSettings.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace {

constexpr int kEnterMenuTag = 747;
constexpr int kCharacterTag = 9696;

}  // namespace

void HelloWorld::drawLoadingPrew() {
    engine::ColorLayer* reference = engine::ColorLayer::create({67, 104, 157, 0}, winSize.width, winSize.height);
    reference->setAnchorPoint({0, 0});
    addChild(reference, 50);

    if (engine::Sprite* spinner = engine::Sprite::create("preloader.png")) {
        spinner->setPosition(reference->getContentSize().width / 2, reference->getContentSize().height / 2);
        loadingOverlay->addChild(spinner, 61);
        spinner->runAction(spinnerSteps());
    }
    loadingOverlay->addChild(screenCover("opacity.png"), 60);
    loadingOverlay->setVisible(false);
}

void HelloWorld::loadingPrew(bool show) { loadingOverlay->setVisible(show); }

void HelloWorld::buildStartPage() {
    const float W = winSize.width, H = winSize.height;
    if (engine::Sprite* logo = engine::Sprite::create("logo_big_for_preview_page.png")) {
        logo->setPosition(W / 2, H * 0.6f);
        startPage->addChild(logo, 2);
    }
    startPage->addChild(screenCover("startBack.png"), 0);

    engine::ImageMenuItem* enter =
        engine::ImageMenuItem::create("enter_button_for_preview_page.png", "enter_button_for_preview_page_active.png",
                                      [this](engine::Ref* sender) { onClouseStartOkno(sender); });
    enter->setPosition(W / 2, H * 0.3f);
    engine::Menu* enterMenu = engine::Menu::create({enter});
    enterMenu->setEnabled(false);
    enterMenu->setVisible(false);
    startPage->addChild(enterMenu, 2, kEnterMenuTag);

    std::vector<std::string> frames;
    for (int i = 1; i <= 31; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Sm_ran_%02d.png", i);
        frames.emplace_back(name);
    }
    frames.insert(frames.end(), 13, "Sm_ran_32.png");  // a hold on the last picture
    if (engine::Sprite* character = engine::Sprite::create("Sm_ran_01.png")) {
        character->setPosition(W / 2, H * 0.3f);
        startPage->addChild(character, 5, kCharacterTag);
        character->runAction(engine::RepeatForever::create(engine::Animate::create(frames, 0.07)));
    }
    addChild(startPage.get(), 99);
}

void HelloWorld::endLoadSettigs() {
    UserSettings* settings = UserSettings::shared();
    // the packs are queued and the menu drawn once; a repeated notice would queue them twice
    // and start a second download chain
    if (!loadingEnded) {
        loadingEnded = true;
        for (const std::string& index : settingListEntries(settings->getStringForKey("download"))) {
            downloadedCategories.push_back(index);
        }
        isLoad();
        parsePlistMenu();
    }
    ratePlayLimit = settings->getIntegerForKey("monax");
    engine::log("GET INTERNET ANDROID %s", NativeAndroid::getAndroid()->getConnectNetwork() ? "true" : "false");
    settings->flush();

    // after the start page has closed there is nothing left to switch
    if (!startPage) return;
    if (engine::Node* character = startPage->getChildByTag(kCharacterTag)) {
        character->stopAllActions();
        character->setVisible(false);
    }
    if (auto* enterMenu = dynamic_cast<engine::Menu*>(startPage->getChildByTag(kEnterMenuTag))) {
        enterMenu->setVisible(true);
        enterMenu->setEnabled(true);
    }
}

void HelloWorld::onClouseStartOkno(engine::Ref* sender) {
    (void)sender;
    if (!startPage) return;
    // the tutorial comes once, on leaving the start page, until it has been gone through
    UserSettings* settings = UserSettings::shared();
    if (!settings->getBoolForKey("my_tar") && !settings->getBoolForKey("start")) drawOknoInfo(this, true);
    startPage->removeFromParent(true);
    startPage.reset();  // gives back the scene's reference: the start page is destroyed
}
