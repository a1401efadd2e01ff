/*
 * Turns a touch into at most one item activation. Beginning on an item claims the touch, moving
 * carries the selection along, and ending fires the item only if it is still under the point.
 * m_selectedItem holds the state between these calls and changes only in select().
 */
#include "engine/nodes/Menu.h"

namespace engine {

Menu* Menu::create(std::initializer_list<ImageMenuItem*> items) {
    auto* menu = new Menu;
    for (ImageMenuItem* item : items) menu->addChild(item);
    return static_cast<Menu*>(menu->autorelease());
}

ImageMenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Children come in draw order, so walking backwards finds the topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<ImageMenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint) &&
            item->isInsideClippingAncestors(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(ImageMenuItem* item) {
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item) item->selected();
}

bool Menu::onTouchBegan(const Touch& touch) {
    ImageMenuItem* item = itemAt(touch.location);
    if (!item) return false;
    select(item);
    return true;
}

// Off every item this selects nothing; sliding onto another item selects that one instead.
void Menu::onTouchMoved(const Touch& touch) { select(itemAt(touch.location)); }

void Menu::onTouchEnded(const Touch& touch) {
    // Held here because select(nullptr) drops the menu's own reference, and done first so the
    // callback sees the item unpressed.
    RefPtr<ImageMenuItem> item = m_selectedItem;
    select(nullptr);
    if (item && item == RefPtr<ImageMenuItem>(itemAt(touch.location))) {
        RefPtr<Menu> keep(this);  // the item's callback may remove the menu
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch& touch) {
    (void)touch;
    select(nullptr);
}

}  // namespace engine
