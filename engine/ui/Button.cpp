#include "engine/ui/Button.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Canvas.h"

namespace engine {

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    auto* button = new Button;
    button->setAnchorPoint({0.5f, 0.5f});
    loadLooks({normalImage, pressedImage, disabledImage}, button->m_images, button->m_textures);
    button->setContentSize(textureSizeInPoints(button->m_textures[kNormal].get()));
    return static_cast<Button*>(button->autorelease());
}

Button::Look Button::look() const {
    if (!m_enabled) return m_images[kDisabled].empty() ? kNormal : kDisabled;
    return m_highlighted && !m_images[kPressed].empty() ? kPressed : kNormal;
}

const std::string& Button::getShownImage() const { return m_images[look()]; }

Texture* Button::getShownTexture() const { return m_textures[look()].get(); }

void Button::draw(Canvas& canvas, const AffineTransform& transform) {
    if (Texture* texture = getShownTexture()) canvas.drawImage(*texture, transform, getContentSize(), getTint());
}

void Button::notify(TouchEvent event) {
    if (!m_handler) return;
    RefPtr<Ref> keep(this);  // the handler may take the button out of its tree
    Handler handler = m_handler;
    handler(this, event);
}

const Node* Button::touchTargetAt(Vec2 worldPoint) const {
    return containsWorldPoint(worldPoint) && isInsideClippingAncestors(worldPoint) ? this : nullptr;
}

bool Button::onTouchBegan(const Touch& touch) {
    if (!touchTargetAt(touch.location)) return false;
    m_highlighted = true;
    notify(TouchEvent::Began);
    return true;
}

void Button::onTouchMoved(const Touch& touch) {
    m_highlighted = containsWorldPoint(touch.location);
    notify(TouchEvent::Moved);
}

void Button::onTouchEnded(const Touch& touch) {
    const bool inside = containsWorldPoint(touch.location);
    m_highlighted = false;
    notify(inside ? TouchEvent::Ended : TouchEvent::Cancelled);
}

void Button::onTouchCancelled(const Touch& touch) {
    (void)touch;
    m_highlighted = false;
    notify(TouchEvent::Cancelled);
}

}  // namespace engine
