#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"

namespace engine {

// A tappable image inside a Menu: shows its normal image, the selected one while pressed, and the
// disabled one (or the normal one when it has none) while disabled.
class ImageMenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // Hands over one autoreleased reference. Images that cannot be loaded show nothing.
    static ImageMenuItem* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage = "", Callback callback = nullptr);
    static ImageMenuItem* create(const std::string& normalImage, const std::string& selectedImage, Callback callback) {
        return create(normalImage, selectedImage, "", std::move(callback));
    }
    const char* typeName() const override { return "ImageMenuItem"; }

    // Sets all three images and the callback anew; the item keeps its place, tag and name.
    void initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, Callback callback);
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void selected() { m_selected = true; }
    void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    // Runs the callback with the item as sender.
    void activate();

    // The image shown now, as its file name was given, and its texture (null when not loaded).
    const std::string& getShownImage() const;
    Texture* getShownTexture() const;

    void draw(Canvas& canvas, const AffineTransform& transform) override;

protected:
    ImageMenuItem() = default;

private:
    enum Look { kNormal, kSelected, kDisabled };
    Look look() const;

    std::string m_images[3];
    RefPtr<Texture> m_textures[3];
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
