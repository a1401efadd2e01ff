#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// An image file as the engine knows it: its path and pixel size. The renderer attaches its own
// pixels to it the first time it draws it; the texture cache shares one Texture per path.
class Texture : public Ref {
public:
    // Reads the image's header; null when the file is missing or not a PNG.
    static RefPtr<Texture> load(const std::string& path);

    const std::string& path() const { return m_path; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    // What a renderer keeps with the texture (its pixels on the device); owned by the texture.
    class RendererData {
    public:
        virtual ~RendererData() = default;
    };
    RendererData* rendererData() const { return m_rendererData.get(); }
    void setRendererData(std::unique_ptr<RendererData> data) { m_rendererData = std::move(data); }

private:
    Texture(std::string path, int width, int height)
        : m_path(std::move(path)), m_pixelWidth(width), m_pixelHeight(height) {}

    std::string m_path;
    int m_pixelWidth;
    int m_pixelHeight;
    std::unique_ptr<RendererData> m_rendererData;
};

}  // namespace engine
