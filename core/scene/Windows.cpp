// The taps that open windows and the back arrow; the windows and the sound list are built on them.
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

void HelloWorld::drawMenuAgain(engine::Ref* sender) {
    (void)sender;
    engine::log("The sound list is not built yet");
}

void HelloWorld::parsePlistCategory(engine::Ref* button) {
    engine::log("Category %d: the sound list is not built yet", static_cast<engine::Node*>(button)->getTag());
}

void HelloWorld::updateShare() { shareBusy = false; }
