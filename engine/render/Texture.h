#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// The most pixels of one image the engine decodes: past it a picture is refused at its header, as
// its pixels alone would take more than 64 MB, four bytes each. The checker holds pictures to it.
constexpr uint64_t kPixelBudget = uint64_t(4096) * 4096;
// the longest side of a picture the engine draws, whatever its pixels come to
constexpr uint32_t kLongestSide = 16384;

struct PixelSize {
    uint32_t width;
    uint32_t height;
};
inline bool pastPixelBudget(PixelSize size) { return uint64_t(size.width) * size.height > kPixelBudget; }
// The pixel size a PNG's header declares, read from the file's first 24 bytes; nothing when they
// are not a PNG's.
std::optional<PixelSize> pngDeclaredSize(std::string_view head);

// An image file as the engine knows it: its path and pixel size. The renderer attaches its own
// pixels to it the first time it draws it; the texture cache shares one Texture per path.
class Texture : public Ref {
public:
    // Reads the image's header; null when the file is missing, not a PNG, or past the pixel budget
    // (logged).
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
