/*
 * Picks which of a menu item's three images to show from its enabled and selected state, and runs
 * its callback when activated. Names and textures sit in parallel arrays indexed by look(), so a
 * state change only alters the index and loads nothing.
 */
#include "engine/nodes/ImageMenuItem.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Canvas.h"

namespace engine {

ImageMenuItem* ImageMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    auto* item = new ImageMenuItem;
    item->setAnchorPoint({0.5f, 0.5f});
    item->initWithNormalImage(normalImage, selectedImage, disabledImage, std::move(callback));
    return static_cast<ImageMenuItem*>(item->autorelease());
}

void ImageMenuItem::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Callback callback) {
    loadLooks({normalImage, selectedImage, disabledImage}, m_images, m_textures);
    m_callback = std::move(callback);
    // The normal image alone sets the size; the other two are drawn into the same rectangle.
    setContentSize(textureSizeInPoints(m_textures[kNormal].get()));
}

void ImageMenuItem::activate() {
    if (m_enabled && m_callback) {
        RefPtr<Ref> keep(this);  // the callback may take the item out of its tree
        // Called through a copy, because the callback may replace m_callback and so destroy the
        // function while it runs.
        Callback callback = m_callback;
        callback(this);
    }
}

ImageMenuItem::Look ImageMenuItem::look() const {
    // Disabled outranks selected, and the fallback depends on an empty name, not on a failed load.
    if (!m_enabled) return m_images[kDisabled].empty() ? kNormal : kDisabled;
    return m_selected && !m_images[kSelected].empty() ? kSelected : kNormal;
}

const std::string& ImageMenuItem::getShownImage() const { return m_images[look()]; }

Texture* ImageMenuItem::getShownTexture() const { return m_textures[look()].get(); }

void ImageMenuItem::draw(Canvas& canvas, const AffineTransform& transform) {
    if (Texture* texture = getShownTexture()) canvas.drawImage(*texture, transform, getContentSize(), getTint());
}

}  // namespace engine
