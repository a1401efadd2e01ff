#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLContextAttrs.h"

namespace engine {

enum class ResolutionPolicy { NoBorder };

// The surface the app draws on: its frame size in pixels and the design resolution mapped onto it.
// With the no-border policy the canvas is scaled to fill the frame, keeping its aspect ratio, and
// what does not fit is cropped; the visible size and origin tell which part of it shows.
class GLView : public Ref {
public:
    // Hands over one autoreleased reference. The frame size is that of the frame drawn, in pixels:
    // the offscreen surface, or what a window shows scaled to its own size.
    static GLView* create(const std::string& name, Size frameSize = {450, 800});

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return m_name; }
    void setFrameSize(Size frameSize);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    // Frame pixels per design point.
    float getScale() const { return m_scale; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // A point in frame pixels (origin at the top-left, y down) as a design point.
    Vec2 frameToDesign(Vec2 pixel) const;

private:
    GLView(std::string name, Size frameSize) : m_name(std::move(name)), m_frameSize(frameSize) {}
    void updateScale();

    std::string m_name;
    Size m_frameSize;
    Size m_designSize;
    float m_scale = 1;
};

}  // namespace engine
