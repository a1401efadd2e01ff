// Sharing a sound: the host runs the share flow while the loading overlay shows; further share taps
// are ignored until the host reports the end of the share, whatever its outcome.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "engine/base/Log.h"

void HelloWorld::menuShareSong(engine::Ref* sender, engine::Sprite* picture) {
    if (shareBusy) return;
    const std::string sound = static_cast<engine::Node*>(sender)->getName();
    // a row whose picture could not be shown shares none
    const std::string pictureName = picture ? picture->getName() : std::string();
    loadingPrew(true);
    NativeAndroid::getAndroid()->sharing(pictureName, sound);
    engine::log("Вызов шаринга");
    NativeAndroid::getAndroid()->flurry(sound, pictureName, "Share");
    shareBusy = true;
}

void HelloWorld::updateShare() {
    shareBusy = false;
    loadingPrew(false);
}
