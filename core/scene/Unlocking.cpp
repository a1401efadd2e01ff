// Unlocking a priced sound with coins: the id is recorded for good, the price paid, and the row
// turns playable in place and plays at once. Too few coins open the coins window instead.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "core/scene/Playback.h"
#include "core/scene/SoundRow.h"
#include "core/settings/UserSettings.h"
#include "engine/audio/AudioPlayer.h"

void HelloWorld::buySong(engine::Ref* sender, int price, std::string id, engine::ImageMenuItem* openItem,
                         engine::Label* priceLabel, engine::Button* titleButton, engine::Sprite* picture,
                         std::string text, std::string author) {
    (void)sender;
    (void)id;  // the open item's name is the id
    UserSettings* settings = UserSettings::shared();
    if (settings->getLongForKey("coins") < price) {
        coinsWindowOpen(this);
        return;
    }
    const std::string& unlockedId = openItem->getName();
    settings->setStringForKey("unlock", settings->getStringForKey("unlock") + "#" + unlockedId);
    settings->setLongForKey("coins", settings->getLongForKey("coins") - price);
    if (!settings->getBoolForKey("iCloud")) settings->flush();
    unlockedIds.push_back(unlockedId);
    coinsLabel->setString(to_string(settings->getLongForKey("coins")));

    const std::string& sound = priceLabel->getName();
    const float rowY = openItem->getPositionY();
    const int index = openItem->getTag() - kPlayItemTagOffset;
    engine::ImageMenuItem* playItem = addPlayIcons(*this, index, sound, picture, rowY);
    addTitleStrip(*this, index, sound, rowY, 0.62f, true);
    NativeAndroid::getAndroid()->flurry(author, text, "Unlock");

    const bool wasPlaying = engine::AudioPlayer::shared().isBackgroundMusicPlaying();
    if (wasPlaying) stopCurrentSound(*this);
    startCountedSound(*this, playItem, sound, !wasPlaying);

    // the locked row's elements stay in the list, hidden
    openItem->setEnabled(false);
    openItem->setVisible(false);
    titleButton->setEnabled(false);
    titleButton->setVisible(false);
    priceLabel->setVisible(false);
}
