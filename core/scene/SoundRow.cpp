/*
 * Builds the right-hand part of a sound row around its centre line and adds each node straight to
 * the scene's list view. The list pass calls these functions for every row, and buySong calls them
 * again to turn a locked row playable. The strip lies at z 1 under the icons at z 2 and keeps the
 * bare index as its tag, while the play item adds kPlayItemTagOffset: row 3 has the tags 3 and
 * 773.
 */
#include "core/scene/SoundRow.h"

#include "core/scene/Playback.h"

float soundRowRight(const HelloWorld& scene) { return scene.visibleOrigin.x + scene.visibleSize.width; }

engine::Button* addTitleStrip(HelloWorld& scene, int index, const std::string& sound, float rowY, float anchorY,
                              bool playable) {
    engine::Button* strip = engine::Button::create("title_bg.png", "title_bg.png");
    strip->setTouchEnabled(true);
    strip->setTag(index);
    strip->setName(sound);
    strip->setAnchorPoint({0.5f, anchorY});
    strip->setPosition(soundRowRight(scene) * 0.7f, rowY);
    if (playable) {
        // The scene is captured by reference, so it must outlive the strip. A locked strip gets no
        // listener, and unlocking puts a second, playable strip in its place.
        strip->addTouchEventListener([&scene](engine::Ref* sender, engine::Button::TouchEvent event) {
            if (event == engine::Button::TouchEvent::Ended) scene.menuViborSongButton(sender);
        });
    }
    scene.listScrollView->addChild(strip, 1);
    return strip;
}

// The picture may be null, since drawCategory passes on whatever the catalogue gave it.
engine::ImageMenuItem* addPlayIcons(HelloWorld& scene, int index, const std::string& sound, engine::Sprite* picture,
                                    float rowY) {
    const float right = soundRowRight(scene);
    // the share item holds the picture it names to the host
    engine::ImageMenuItem* share =
        engine::ImageMenuItem::create("share_icon.png", "share_icon_active.png",
                                      [&scene, shown = engine::RefPtr<engine::Sprite>(picture)](engine::Ref* sender) {
                                          scene.menuShareSong(sender, shown.get());
                                      });
    share->setName(sound);
    share->setPosition(right * 0.95f, rowY);
    scene.listScrollView->addChild(engine::Menu::create({share}), 2);

    // outside any menu the play item takes no taps: it shows the row's state, the strip plays
    engine::ImageMenuItem* play = createPlayItem(scene);
    play->setName(sound);
    play->setPosition(right * 0.88f, rowY);
    play->setAnchorPoint({0.5f, 0.55f});
    scene.listScrollView->addChild(play, 2, index + kPlayItemTagOffset);
    return play;
}
