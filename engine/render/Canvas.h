#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

// What the node tree draws on, in design coordinates. A transform maps a node's own coordinates
// (its content rectangle is (0, 0) to its content size) to the design canvas.
class Canvas {
public:
    virtual ~Canvas() = default;

    // How the design canvas lands on the frame: design point p shows at pixel
    // ((p.x - origin.x) * scale, frameHeight - (p.y - origin.y) * scale).
    struct Mapping {
        Vec2 visibleOrigin;
        Size visibleSize;
        float scale = 1;               // frame pixels per design point
        float contentScaleFactor = 1;  // image pixels per design point, for text set crisply
    };
    // A frame: begin (cleared to black), draw, end (shown, where there is a window).
    virtual void beginFrame(const Mapping& mapping) = 0;
    virtual void endFrame() = 0;
    // The last frame as PNG; false when it cannot be written.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual Size frameSize() const = 0;

    // The image stretched over the content rectangle, tinted (white and 255 leave it as it is).
    virtual void drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) = 0;
    // Whether drawing the image so would set every pixel of the frame, whatever lay there, so that
    // nothing drawn before it shows; false wherever that is not certain.
    virtual bool hidesFrame(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) {
        (void)texture;
        (void)transform;
        (void)size;
        (void)tint;
        return false;
    }
    virtual void fillRect(const AffineTransform& transform, Size size, Color4B color) = 0;
    // Text laid out by `style` (its font file a full path) over the content rectangle. The canvas
    // keeps what it made of the text in `cache`, and sets the text again only when `version` changes.
    virtual void drawText(const TextStyle& style, std::string_view text, Color4B color,
                          const AffineTransform& transform, Size size, uint64_t version,
                          std::unique_ptr<Texture::RendererData>& cache) = 0;

    // Clips what follows to a design rectangle (within any clip already set) until popClip().
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    // Whether anything of a design rectangle can show: inside the visible area and the clip.
    virtual bool mayShow(const Rect& designRect) const = 0;
};

}  // namespace engine
