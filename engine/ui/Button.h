#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"

namespace engine {

// A push button: normal image, the pressed one while a touch on it is held inside, the disabled
// one (or the normal one) while disabled. Its handler hears every phase of a touch it claimed;
// a touch released outside the button ends as cancelled.
class Button : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Cancelled };
    using Handler = std::function<void(Ref* sender, TouchEvent event)>;

    // Hands over one autoreleased reference.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    const char* typeName() const override { return "Button"; }

    void addTouchEventListener(Handler handler) { m_handler = std::move(handler); }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isHighlighted() const { return m_highlighted; }

    const std::string& getShownImage() const;
    Texture* getShownTexture() const;

    void draw(Canvas& canvas, const AffineTransform& transform) override;

    bool acceptsTouches() const override { return m_enabled && m_touchEnabled; }
    const Node* touchTargetAt(Vec2 worldPoint) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    Button() = default;

private:
    // An image as given when the button was made, and its texture; an empty name shows the normal one.
    struct Image {
        std::string name;
        RefPtr<Texture> texture;
    };
    struct OtherImages {
        Image pressed, disabled;
    };
    const Image& shown() const;
    void notify(TouchEvent event);

    Image m_normal;
    // only for a button with a pressed or disabled image of its own: most show one image throughout,
    // and a long list has two buttons a row
    std::unique_ptr<OtherImages> m_others;
    Handler m_handler;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
};

}  // namespace engine
