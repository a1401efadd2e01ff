#include "core/scene/HelloWorld.h"

#include <cstring>
#include <new>

#include "core/host/NativeAndroid.h"
#include "core/settings/UserSettings.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(HelloWorld::create());
    return scene;
}

HelloWorld* HelloWorld::create() {
    // every member starts zero, false or null before the constructor runs
    void* memory = ::operator new(sizeof(HelloWorld), std::nothrow);
    if (!memory) return nullptr;
    std::memset(memory, 0, sizeof(HelloWorld));
    auto* scene = new (memory) HelloWorld;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return static_cast<HelloWorld*>(scene->autorelease());
}

HelloWorld::~HelloWorld() = default;

bool HelloWorld::init() {
    if (!Layer::init()) return false;

    UserSettings* settings = UserSettings::shared();
    settings->setIntegerForKey("launch", settings->getIntegerForKey("launch") + 1);
    settings->flush();
    engine::log("%d", settings->getIntegerForKey("group"));
    SM::crH(this);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width;
    coinsLabel = engine::Label::createWithTTF(to_string(settings->getLongForKey("coins")), "fonts/arial.ttf", 7);
    coinsLabel->setTextColor({255, 255, 255, 255});
    coinsLabel->setAnchorPoint({0, 0.5f});
    coinsLabel->setPosition(right * 0.936f, win.height * 0.93f);
    addChild(coinsLabel.get(), 3);

    NativeAndroid::getAndroid()->getSetting();
    return true;
}

void HelloWorld::endLoadSettigs() {
    UserSettings* settings = UserSettings::shared();
    ratePlayLimit = settings->getIntegerForKey("monax");
    engine::log("GET INTERNET ANDROID %s", NativeAndroid::getAndroid()->getConnectNetwork() ? "true" : "false");
    settings->flush();
}

void HelloWorld::downloadEnd(std::string index) { engine::log("Pack %s arrived", index.c_str()); }

void HelloWorld::downloadEr() { engine::log("A pack download failed"); }

void HelloWorld::updateMoney() { coinsLabel->setString(to_string(UserSettings::shared()->getLongForKey("coins"))); }

void HelloWorld::updateShare() { shareBusy = false; }
