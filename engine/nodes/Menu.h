#pragma once

#include <initializer_list>

#include "engine/base/Ref.h"
#include "engine/nodes/ImageMenuItem.h"
#include "engine/nodes/Node.h"

namespace engine {

// Holds image menu items and handles their touches: a touch that begins on an enabled item
// selects it, and the item fires when the touch ends on it.
class Menu : public Node {
public:
    // Hands over one autoreleased reference. The menu sits at (0, 0).
    static Menu* create(std::initializer_list<ImageMenuItem*> items = {});
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    bool acceptsTouches() const override { return m_enabled; }
    const Node* touchTargetAt(Vec2 worldPoint) const override { return itemAt(worldPoint); }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    Menu() = default;

private:
    // The topmost visible, enabled item under the point.
    ImageMenuItem* itemAt(Vec2 worldPoint) const;
    void select(ImageMenuItem* item);

    bool m_enabled = true;
    RefPtr<ImageMenuItem> m_selectedItem;
};

}  // namespace engine
