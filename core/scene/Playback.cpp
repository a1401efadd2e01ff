// Playback: a row's title strip plays its sound, stops it, or switches to it from another row;
// the play icon flashes at each start; the back arrow stops playback and redraws the menu.
#include "core/scene/Playback.h"

#include "core/catalogue/Catalogue.h"
#include "core/host/NativeAndroid.h"
#include "core/scene/SoundRow.h"
#include "core/settings/UserSettings.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/io/FileUtils.h"

namespace {

void showPlayState(HelloWorld& scene, engine::ImageMenuItem& item, bool active) {
    item.initWithNormalImage(active ? "play_icon_active.png" : "play_icon.png",
                             active ? "play_icon.png" : "play_icon_active.png", "play_icon.png",
                             [&scene](engine::Ref* sender) { scene.menuViborSong(sender); });
}

// In the content, else the app's resources (FileUtils's order), else the writable directory; ""
// for none, or for a name that could leave them.
std::string soundPath(const HelloWorld& scene, const std::string& sound) {
    if (!isContainedFileName(sound)) return "";
    const engine::FileUtils& files = engine::FileUtils::shared();
    const std::string shipped = files.fullPathForFilename(sound);
    return shipped.empty() ? files.fullPathForFilename(scene.writablePath + sound) : shipped;
}

void start(HelloWorld& scene, const std::string& sound) {
    const std::string path = soundPath(scene, sound);
    if (path.empty()) return;
    engine::AudioPlayer& player = engine::AudioPlayer::shared();
    player.stopBackgroundMusic();
    if (engine::ImageMenuItem* item = scene.currentSoundItem.get()) {
        showPlayState(scene, *item, true);
        // the icon flashes: it is reset in the next action step, not at the sound's end
        item->runAction(engine::Sequence::create(
            {engine::Delay::create(0), engine::Call::create([&scene] { scene.stateNormalImage(); })}));
    }
    player.playBackgroundMusic(path);
}

// The row toggle: stop the sound playing, switch to another row's, or start from silence.
void toggle(HelloWorld& scene, const std::string& sound, engine::ImageMenuItem* playItem) {
    NativeAndroid::getAndroid()->flurry(sound, sound, "Sound");
    if (!engine::AudioPlayer::shared().isBackgroundMusicPlaying()) {
        startCountedSound(scene, playItem, sound, true);
        return;
    }
    const bool sameRow = scene.currentSoundItem && scene.currentSoundItem->getName() == sound;
    stopCurrentSound(scene);
    if (!sameRow) startCountedSound(scene, playItem, sound, false);
}

}  // namespace

engine::ImageMenuItem* createPlayItem(HelloWorld& scene) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create("", "");
    showPlayState(scene, *item, false);
    return item;
}

void stopCurrentSound(HelloWorld& scene) {
    engine::AudioPlayer::shared().stopBackgroundMusic();
    if (!scene.currentSoundItem) return;
    scene.currentSoundItem->stopAllActions();
    scene.stateNormalImage();
}

void startCountedSound(HelloWorld& scene, engine::ImageMenuItem* playItem, const std::string& sound, bool fromSilence) {
    ++scene.ratePlayCounter;
    scene.currentSoundItem = playItem;
    start(scene, sound);
    if (fromSilence && UserSettings::shared()->getBoolForKey("show") && scene.ratePlayCounter >= scene.ratePlayLimit) {
        scene.drawOknoOcenka(&scene);
        scene.ratePlayCounter = 0;
    }
}

void HelloWorld::menuViborSongButton(engine::Ref* sender) {
    auto* button = static_cast<engine::Node*>(sender);
    auto* playItem =
        dynamic_cast<engine::ImageMenuItem*>(listScrollView->getChildByTag(button->getTag() + kPlayItemTagOffset));
    toggle(*this, button->getName(), playItem);
}

void HelloWorld::menuViborSong(engine::Ref* sender) {
    auto* playItem = static_cast<engine::ImageMenuItem*>(sender);
    toggle(*this, playItem->getName(), playItem);
}

void HelloWorld::stateNormalImage() {
    if (currentSoundItem) showPlayState(*this, *currentSoundItem, false);
}

void HelloWorld::drawMenuAgain(engine::Ref* sender) {
    (void)sender;
    if (engine::AudioPlayer::shared().isBackgroundMusicPlaying()) stopCurrentSound(*this);
    listScrollView->removeAllChildren();
    scrollContent->removeAllChildren();
    soundList->removeAllChildren();
    menuList->removeAllChildren();
    // the row is gone: holding its play item would keep it, and its images, alive past the purge
    currentSoundItem.reset();
    // the menu first: the images it shows again stay as they were drawn, the list's alone go
    parsePlistMenu();
    engine::Director::getInstance()->purgeCachedData();
    listScrollView->scrollToTop();
}
