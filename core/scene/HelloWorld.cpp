#include "core/scene/HelloWorld.h"

#include <cstring>
#include <new>

#include "core/settings/UserSettings.h"
#include "core/shell/SM.h"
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
    return true;
}
