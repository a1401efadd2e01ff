// Until the windows are built, their openers only say so.
#include "core/scene/HelloWorld.h"
#include "engine/base/Log.h"

void HelloWorld::coinsWindowOpen(engine::Ref* sender) {
    (void)sender;
    engine::log("The coins window is not built yet");
}

void HelloWorld::drawOknoInfo(engine::Ref* sender, bool flag) {
    (void)sender;
    (void)flag;
    engine::log("The tutorial window is not built yet");
}

void HelloWorld::drawOknoAdd(engine::Ref* sender) {
    (void)sender;
    engine::log("The add-sound window is not built yet");
}
