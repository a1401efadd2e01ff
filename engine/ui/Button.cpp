/*
 * Builds a button from up to three images and draws whichever fits its state. The touch calls set
 * the highlight first and notify the handler after, so a handler that asks for the shown image
 * gets the one for the new state. Nothing is cached: shown() picks the image from the flags each
 * time it is asked.
 */
#include "engine/ui/Button.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Canvas.h"

namespace engine {

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    auto* button = new Button;
    button->setAnchorPoint({0.5f, 0.5f});
    std::string images[3];
    RefPtr<Texture> textures[3];
    loadLooks({normalImage, pressedImage, disabledImage}, images, textures);
    if (images[1] == images[0]) images[1].clear();  // pressed, it looks the same
    // With neither name left, m_others stays null and shown() goes straight to m_normal.
    if (!images[1].empty() || !images[2].empty()) {
        button->m_others = std::make_unique<OtherImages>(OtherImages{{std::move(images[1]), std::move(textures[1])},
                                                                     {std::move(images[2]), std::move(textures[2])}});
    }
    // images[0] is emptied by this move, so the comparison with it has to come earlier.
    button->m_normal = {std::move(images[0]), std::move(textures[0])};
    button->setContentSize(textureSizeInPoints(button->m_normal.texture.get()));
    return static_cast<Button*>(button->autorelease());
}

const Button::Image& Button::shown() const {
    // Disabled wins over highlighted: a button disabled in mid-press shows its disabled image, or
    // the normal one if that name is empty.
    if (m_others && (!m_enabled || m_highlighted)) {
        const Image& other = m_enabled ? m_others->pressed : m_others->disabled;
        if (!other.name.empty()) return other;
    }
    return m_normal;
}

const std::string& Button::getShownImage() const { return shown().name; }

Texture* Button::getShownTexture() const { return shown().texture.get(); }

void Button::draw(Canvas& canvas, const AffineTransform& transform) {
    if (Texture* texture = getShownTexture()) canvas.drawImage(*texture, transform, getContentSize(), getTint());
}

void Button::notify(TouchEvent event) {
    if (!m_handler) return;
    RefPtr<Ref> keep(this);  // the handler may take the button out of its tree
    // A copy is called, because the handler may set another listener and so destroy the function
    // that is running.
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
