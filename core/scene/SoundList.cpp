// The sound list of a category, built a row per sound record: picture, text and author, then
// either share and play icons with a title strip that plays the sound, or a price and an unlock
// button for a priced sound not unlocked yet.
#include <algorithm>

#include "core/scene/HelloWorld.h"
#include "core/scene/SoundRow.h"

namespace {

// The rows are a fifth of the view's top edge high, row 0 at the top.
float soundRowY(float top, int index, int rows) { return float(top * (-0.2 * index - 0.1 + 0.2 * rows)); }

engine::Label* rowText(const std::string& text, float fontSize, engine::Color4B color, engine::Size dimensions,
                       engine::TextAlignment alignment) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", fontSize, dimensions, alignment);
    label->setTextColor(color);
    return label;
}

}  // namespace

void HelloWorld::drawCategory(std::string author, std::string text, std::string picture, std::string sound,
                              std::string id, int price, int index, bool last, int count) {
    menuShown = false;
    listScrollView->scrollToTop();
    if (index == 0) {
        listScrollView->removeAllChildren();
        scrollContent->removeAllChildren();
        // the row of the sound last started is gone with the list
        currentSoundItem.reset();
    }
    const int rows = menuRows(count);
    const bool unlocked = std::find(unlockedIds.begin(), unlockedIds.end(), id) != unlockedIds.end();
    const float top = listScrollView->getBoundingBox().maxY();
    const float rowY = soundRowY(top, index, rows), right = soundRowRight(*this), left = layoutWidth * 0.4f;

    engine::Sprite* shown = catalogueSprite(picture);
    if (shown) {
        shown->setName(picture);
        shown->setPosition(layoutWidth * 0.35f, rowY);
        listScrollView->addChild(shown, 2);
    }

    // every size is set before anything measures the texts, so each is laid out once; the author's
    // height waits for the row's strip
    const engine::Vec2 authorAt{left, rowY - 10}, textAt{left, rowY + 18};
    engine::Label* authorLabel =
        rowText(author, 7, {155, 158, 161, 255}, {right * 0.86f - authorAt.x, 0}, engine::TextAlignment::Left);
    authorLabel->setAnchorPoint({0, 1});
    authorLabel->setPosition(authorAt);
    listScrollView->addChild(authorLabel, 2);
    engine::Label* textLabel = rowText(text, 9, {10, 10, 10, 255}, {right * 0.81f - textAt.x, textAt.y - authorAt.y},
                                       engine::TextAlignment::Left);
    textLabel->setAnchorPoint({0, 1});
    textLabel->setPosition(textAt);
    listScrollView->addChild(textLabel, 2);

    engine::Button* strip = nullptr;
    if (price > 0 && !unlocked) {
        engine::Label* priceLabel = rowText(to_string(price), 9, {0, 0, 0, 255}, {}, engine::TextAlignment::Right);
        priceLabel->setName(sound);
        priceLabel->setAnchorPoint({1, 0.5f});
        priceLabel->setPosition(right * 0.957f, rowY);
        listScrollView->addChild(priceLabel, 2);
        strip = addTitleStrip(*this, index, sound, rowY, 0.62f, false);

        // the unlock button is the sender; the rest of the row is held by its callback
        engine::ImageMenuItem* open = engine::ImageMenuItem::create(
            "open_button.png", "open_button.png",
            [this, price, id, label = engine::RefPtr<engine::Label>(priceLabel),
             title = engine::RefPtr<engine::Button>(strip), held = engine::RefPtr<engine::Sprite>(shown), text,
             author](engine::Ref* sender) {
                buySong(sender, price, id, static_cast<engine::ImageMenuItem*>(sender), label.get(), title.get(),
                        held.get(), text, author);
            });
        open->setTag(index + kPlayItemTagOffset);
        open->setName(id);
        open->setPosition(right * 0.9f, rowY);
        listScrollView->addChild(engine::Menu::create({open}), 2);
    } else {
        addPlayIcons(*this, index, sound, shown, rowY);
        strip = addTitleStrip(*this, index, sound, rowY, 0.63f, true);
    }
    // the author may run down to the foot of its row's strip, where the next row's strip begins, and
    // is cut off there; at least a point, since a height of 0 would lift the limit
    authorLabel->setHeight(std::max(1.f, authorAt.y - strip->getBoundingBox().minY()));

    if (!last) return;
    scrollContent->addChild(soundList.get());
    listScrollView->addChild(scrollContent.get(), 2);
    listScrollView->scrollToTop();
    listScrollView->setInnerContainerSize(
        {listScrollView->getInnerContainerSize().width, float(visibleSize.height * 0.87f * ((index + 1) * 0.2))});
    backMenu->setEnabled(true);
    backMenu->setVisible(true);
    infoMenu->setEnabled(false);
    infoMenu->setVisible(false);
    listScrollView->scrollToTop();
}
