#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/GLContextAttrs.h"
#include "engine/render/SdlDisplay.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlImage.h"

namespace engine {

// The canvas on SDL's 2D renderer: a window, or an offscreen software surface that needs no display.
class SdlCanvas : public Canvas {
public:
    // Null (and logged) when SDL cannot make it.
    static std::unique_ptr<SdlCanvas> createOffscreen(int width, int height);
    // The frame shows scaled to fit the window, letterboxed, whatever size the window is given.
    static std::unique_ptr<SdlCanvas> createWindow(const WindowOptions& options, const GLContextAttrs& attrs);

    void beginFrame(const Mapping& mapping) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    Size frameSize() const override;

    void drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) override;
    bool hidesFrame(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) override;
    void fillRect(const AffineTransform& transform, Size size, Color4B color) override;
    void drawText(const TextStyle& style, std::string_view text, Color4B color, const AffineTransform& transform,
                  Size size, uint64_t version, std::unique_ptr<Texture::RendererData>& cache) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    bool mayShow(const Rect& designRect) const override;

    // What the canvas has made since it was created; steady frames make nothing.
    struct Stats {
        int texturesCreated = 0;
        int textsRendered = 0;
        int imagesDrawn = 0;      // in the last frame
        int imagesStretched = 0;  // copies of images and texts stretched to the size they are drawn at
        int64_t textPixels = 0;   // of all the text set
    };
    const Stats& stats() const { return m_stats; }

private:
    SdlCanvas(SdlWindow window, SdlSurface surface, SdlRenderer renderer, SdlTexture frame = nullptr);
    SDL_FPoint toPixels(Vec2 design) const;
    // Copies `source` (a part of the image, or all of it) onto the transformed rectangle of `size`.
    void copy(SdlImage& image, const SDL_Rect* source, const AffineTransform& transform, Size size, Color4B tint);
    // The image's part stretched to the whole pixels of `target`, to copy as it is (made the first
    // time); null where the renderer is to stretch it itself.
    // Where a copy lands on the frame: its rectangle, turned about its centre by `degrees` clockwise.
    struct Placement {
        SDL_FRect target;
        double degrees;
    };
    Placement placement(const AffineTransform& transform, Size size) const;
    // The whole pixels a copy of the image would set to one opaque colour, where filling them puts
    // down the same pixels as copying it; nothing where it is to be copied.
    std::optional<SDL_Rect> oneColourArea(const SdlImage& image, const Placement& placed, Color4B tint) const;
    void fillOneColour(const SdlImage& image, const SDL_Rect& area, Color4B tint);
    SDL_Texture* stretchedCopy(SdlImage& image, const SDL_Rect& part, const SDL_FRect& target, bool rotated);
    SdlImage& deviceImage(Texture& texture);
    void applyClip();
    // Design rectangles: the visible area, and what of it the clip leaves.
    Rect visibleArea() const;
    Rect shownArea() const;

    SdlWindow m_window;
    SdlSurface m_surface;  // the offscreen frame; none for a window
    SdlRenderer m_renderer;
    SdlTexture m_windowFrame;  // what a window shows, drawn at the frame's size; none offscreen
    uint64_t m_number;         // which canvas of the process this is, for what it made on the device
    bool m_software = false;   // a renderer that scales and blends on the processor
    Mapping m_mapping;
    Size m_frame;                         // pixels
    bool m_cleared = false;               // nothing drawn on the frame since it was cleared to black
    std::vector<Rect> m_clips;            // design rectangles, each within the one before
    std::optional<SDL_Rect> m_pixelClip;  // the innermost, in frame pixels
    Stats m_stats;
};

}  // namespace engine
