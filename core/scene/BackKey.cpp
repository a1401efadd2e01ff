// The back keys (Escape, Alt+Left, a keyboard's Back key) do what a tap on the way back on screen
// does: an open window's close button, else the sound list's back arrow; nothing where a tap could
// not reach one (on the start page and the menu, under the loading overlay, in the tutorial, whose
// pages have no close button).
#include "core/scene/HelloWorld.h"
#include "core/scene/windows/WindowFrame.h"
#include "engine/app/Director.h"
#include "engine/app/TapTarget.h"

bool HelloWorld::onBackRequested() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return true;
    const engine::Rect screen{visibleOrigin.x, visibleOrigin.y, visibleSize.width, visibleSize.height};
    auto reachable = [&](engine::ImageMenuItem* item) { return item && engine::tapReaches(*scene, screen, *item); };
    // a tap reaches one of these at most: an open window's dimming covers all under it
    for (engine::Node* window : {coinsWindowNode.get(), rateWindowNode.get(), addSoundWindowNode.get()}) {
        engine::ImageMenuItem* close = windowItem(*window, kWindowCloseTag);
        if (reachable(close)) {
            close->activate();
            return true;
        }
    }
    auto* back = static_cast<engine::ImageMenuItem*>(backMenu->getChildren().front().get());
    if (reachable(back)) back->activate();
    return true;
}
