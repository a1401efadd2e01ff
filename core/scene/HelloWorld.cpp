/*
 * Creates the scene layer and brings it to its first screen. createScene wraps the layer that
 * create makes, and create runs init, which has to succeed before the object is handed out. init
 * counts the launch, finds the base directories and builds the frame, then makes the shared nodes,
 * the overlay and the start page, and last asks the host for settings.
 */
#include "core/scene/HelloWorld.h"

#include <cstring>
#include <new>

#include "core/host/NativeAndroid.h"
#include "core/settings/SettingsList.h"
#include "core/settings/UserSettings.h"
#include "core/shell/SM.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(HelloWorld::create());
    return scene;
}

HelloWorld* HelloWorld::create() {
    // every member starts zero, false or null before the constructor runs
    void* memory = HelloWorld::operator new(sizeof(HelloWorld), std::nothrow);
    if (!memory) return nullptr;
    std::memset(memory, 0, sizeof(HelloWorld));
    auto* scene = new (memory) HelloWorld;
    // The object is not autoreleased yet, so a failed init has to delete it here.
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

    resourcePath = engine::FileUtils::shared().fullPathForFilename("7.mp3");
    // Cuts the five characters of the file name, so "res/7.mp3" leaves "res/".
    if (!resourcePath.empty()) resourcePath.erase(resourcePath.size() - 5);
    engine::log("%s", resourcePath.c_str());
    writablePath = engine::FileUtils::shared().getWritablePath();
    engine::log("%s", writablePath.c_str());

    buildFrame();

    downloadCount = 0;
    ratePlayCounter = 0;
    menuShown = true;
    scrollContent = engine::Node::create();
    soundList = engine::Node::create();
    menuList = engine::Node::create();
    coinsWindowNode = engine::Node::create();
    loadingOverlay = engine::Node::create();
    startPage = engine::Node::create();
    addSoundWindowNode = engine::Node::create();
    infoWindowNode = engine::Node::create();
    rateWindowNode = engine::Node::create();
    downloadQueue.clear();
    addChild(coinsWindowNode.get(), 50);
    // Order 60 keeps the overlay above the coins window at 50.
    addChild(loadingOverlay.get(), 60);

    drawLoadingPrew();
    for (const std::string& id : settingListEntries(settings->getStringForKey("unlock"))) unlockedIds.push_back(id);
    buildStartPage();

    NativeAndroid::getAndroid()->getSetting();
    return true;
}
