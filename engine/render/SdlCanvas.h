#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/GLContextAttrs.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// The canvas on SDL's 2D renderer: a window, or an offscreen software surface that needs no display.
class SdlCanvas : public Canvas {
public:
    // Null (and logged) when SDL cannot make it.
    static std::unique_ptr<SdlCanvas> createOffscreen(int width, int height);
    // Asks for the context attributes before the window exists; the frame is the window's size in pixels.
    static std::unique_ptr<SdlCanvas> createWindow(const std::string& title, int width, int height,
                                                   const GLContextAttrs& attrs);

    void beginFrame(const Mapping& mapping) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    Size frameSize() const override;

    void drawImage(Texture& texture, const AffineTransform& transform, Size size, Color4B tint) override;
    void fillRect(const AffineTransform& transform, Size size, Color4B color) override;
    void drawText(const TextStyle& style, const std::string& text, Color4B color, const AffineTransform& transform,
                  Size size, uint64_t version, std::unique_ptr<Texture::RendererData>& cache) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    bool mayShow(const Rect& designRect) const override;

    // What the canvas has made since it was created; steady frames make nothing.
    struct Stats {
        int texturesCreated = 0;
        int textsRendered = 0;
        int imagesDrawn = 0;  // in the last frame
        int64_t textPixels = 0;  // of all the text set
    };
    const Stats& stats() const { return m_stats; }

private:
    SdlCanvas(SdlWindow window, SdlSurface surface, SdlRenderer renderer);
    SDL_FPoint toPixels(Vec2 design) const;
    // Copies `source` (a part of an SDL texture) onto the transformed rectangle of `size`.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const AffineTransform& transform, Size size, Color4B tint);
    SDL_Texture* deviceTexture(Texture& texture);
    void applyClip();
    // Design rectangles: the visible area, and what of it the clip leaves.
    Rect visibleArea() const;
    Rect shownArea() const;

    SdlWindow m_window;
    SdlSurface m_surface;  // the offscreen frame; none for a window
    SdlRenderer m_renderer;
    Mapping m_mapping;
    float m_frameHeight = 0;
    std::vector<Rect> m_clips;  // design rectangles, each within the one before
    Stats m_stats;
};

}  // namespace engine
