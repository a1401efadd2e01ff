// Until the sound list is built, its entry points only say so.
#include "core/scene/HelloWorld.h"
#include "engine/base/Log.h"

void HelloWorld::drawMenuAgain(engine::Ref* sender) {
    (void)sender;
    engine::log("The sound list is not built yet");
}

void HelloWorld::parsePlistCategory(engine::Ref* button) {
    engine::log("Category %d: the sound list is not built yet", static_cast<engine::Node*>(button)->getTag());
}

void HelloWorld::updateShare() { shareBusy = false; }
