/*
 * Gives the engine fixture a real font, an SDL text measurer and an offscreen canvas, so that
 * tests can check drawn pixels. useFrame replaces the view and the canvas together; drawAndRead
 * then draws, goes through a PNG file and keeps the pixels, which pixel() reads until the next
 * drawAndRead.
 */
#include "tests/support/RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/PngFile.h"
#include "engine/render/SdlFonts.h"

namespace testsupport {

RenderFixture::RenderFixture() {
    std::filesystem::create_directory(resources.file("fonts"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                               resources.file("fonts/arial.ttf"));
    writePng(resources.file("red.png"), 40, 20, 0xff0000ff);
    writePng(resources.file("green.png"), 20, 20, 0x00ff00ff);
    m_shot = resources.file("frame.png");
    // The scale is passed as a function because useFrame can change it after the measurer is made.
    director()->setTextMeasurer(std::make_unique<engine::SdlTextMeasurer>(
        [] { return engine::Director::getInstance()->getContentScaleFactor(); }));
    useFrame(480, 320);
}

RenderFixture::~RenderFixture() {
    // This body runs before the base destructor, so the scene ends later with no canvas set.
    director()->setCanvas(nullptr);
    director()->setTextMeasurer(std::make_unique<engine::EstimatingTextMeasurer>());
}

engine::SdlCanvas& RenderFixture::useFrame(int width, int height, float contentScale) {
    engine::GLView* view = engine::GLView::create("test", {float(width), float(height)});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
    director()->setOpenGLView(view);
    director()->setContentScaleFactor(contentScale);
    director()->setCanvas(engine::SdlCanvas::createOffscreen(width, height));
    return canvas();
}

// The cast holds as long as the canvas is one that useFrame has set.
engine::SdlCanvas& RenderFixture::canvas() const { return *static_cast<engine::SdlCanvas*>(director()->getCanvas()); }

void RenderFixture::drawAndRead() {
    director()->drawFrame();
    ASSERT_TRUE(director()->saveScreenshot(m_shot));
    std::string error;
    const engine::SdlSurface loaded = engine::readPng(m_shot, error);
    ASSERT_TRUE(loaded) << error;
    // One known layout whatever the PNG loaded as: pixel() relies on alpha being in the top byte,
    // then red, green and blue.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    m_width = argb->w;
    m_pixels.resize(size_t(argb->w) * size_t(argb->h));
    // Rows are copied one by one because the pitch, in bytes, may be larger than four times the
    // width.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, m_pixels.begin() + std::ptrdiff_t(y) * argb->w);
    }
    SDL_FreeSurface(argb);
}

engine::Color4B RenderFixture::pixel(int x, int y) const {
    // x must be below m_width: at() checks only the combined index, so a larger x would land in a
    // later row.
    const uint32_t p = m_pixels.at(size_t(y) * size_t(m_width) + size_t(x));
    // For example 0xff00ff00 comes apart as red 0, green 255, blue 0, alpha 255.
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

bool sameColor(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testsupport
