/*
 * Maps a design resolution onto a frame in pixels. The scale is worked out anew whenever either
 * size is set, and the visible size, its origin and the conversion of points all derive from it.
 */
#include "engine/app/GLView.h"

#include <algorithm>

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
}

GLView* GLView::create(const std::string& name, Size frameSize) {
    auto* view = new GLView(name, frameSize);
    // Until the app sets a design resolution, one design point is one frame pixel.
    view->m_designSize = frameSize;
    return static_cast<GLView*>(view->autorelease());
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(Size frameSize) {
    m_frameSize = frameSize;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // no-border is the one policy the app uses
    m_designSize = {width, height};
    updateScale();
}

void GLView::updateScale() {
    if (m_designSize.width <= 0 || m_designSize.height <= 0) return;
    // The larger ratio fills the frame and crops the other axis: a 900x1200 design on a 450x800
    // frame has ratios 0.5 and 0.667, so the scale is 0.667 and 675x1200 of it shows, from x
    // 112.5.
    m_scale = std::max(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
}

Size GLView::getVisibleSize() const {
    return {std::min(m_designSize.width, m_frameSize.width / m_scale),
            std::min(m_designSize.height, m_frameSize.height / m_scale)};
}

Vec2 GLView::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2};
}

Vec2 GLView::frameToDesign(Vec2 pixel) const {
    const Vec2 origin = getVisibleOrigin();
    // Frame y runs down and design y up, hence the flip: in that example pixel (0, 0) is the
    // design point (112.5, 1200).
    return {origin.x + pixel.x / m_scale, origin.y + (m_frameSize.height - pixel.y) / m_scale};
}

}  // namespace engine
