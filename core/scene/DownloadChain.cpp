// Packs are asked for one at a time, the last queued first; each answer moves the chain on.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr double kNextPackDelay = 1.0;
constexpr double kRetryDelay = 2.0;

}  // namespace

void HelloWorld::downloadNext() {
    if (downloadCount <= 0 || downloadQueue.empty()) return;
    const engine::RefPtr<engine::Node>& entry = downloadQueue.back();
    NativeAndroid::getAndroid()->startDownload(entry->getName(), to_string(entry->getTag()));
}

void HelloWorld::downloadEnd(std::string index) {
    // the pack's files are in the writable directory now
    engine::FileUtils::shared().forgetWritableAnswers();
    // and may have replaced pictures shown before
    engine::Director::getInstance()->getTextureCache().forgetRemovedTextures();
    downloadedCategories.push_back(index);
    UserSettings* settings = UserSettings::shared();
    settings->setStringForKey("download", settings->getStringForKey("download") + "#" + index);
    settings->flush();
    if (!downloadQueue.empty()) downloadQueue.pop_back();
    runAction(engine::Sequence::create(
        {engine::Delay::create(kNextPackDelay), engine::Call::create([this] { downloadNext(); })}));
    if (menuShown) updateMenu(index);
}

void HelloWorld::downloadEr() {
    // the same pack again, as often as it fails
    runAction(engine::Sequence::create(
        {engine::Delay::create(kRetryDelay), engine::Call::create([this] { downloadNext(); })}));
}
