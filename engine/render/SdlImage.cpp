/*
 * Keeps an image ready to copy in one of two ways, chosen at construction: as one texture on the
 * renderer, or as pixels from which scaled textures are made on demand. stretch() does not look
 * for a copy it already made, so stretched() is to be asked first. Both stamp the copy they return
 * from the shared counter m_uses, and those stamps decide which slot stretch() overwrites.
 */
#include "engine/render/SdlImage.h"

#include <algorithm>

namespace engine {

namespace {

// Whether the renderer is a software one that keeps a texture of these pixels in their own format
// (SDL_CreateTextureFromSurface takes a format the renderer has as it is), and the format one of
// 32 bits with alpha, which SDL_SoftStretchLinear stretches.
bool stretchesInSoftware(SDL_Renderer* renderer, const SDL_Surface& pixels) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return false;
    const Uint32 format = pixels.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return false;
    const Uint32* formats = info.texture_formats;
    return std::find(formats, formats + info.num_texture_formats, format) != formats + info.num_texture_formats;
}

// The colour of every pixel of 32 bits, when it is one.
std::optional<SDL_Color> oneColour(const SDL_Surface& pixels) {
    // Read before any loop, so the surface must hold at least one pixel.
    const Uint32 first = *static_cast<const Uint32*>(pixels.pixels);
    for (int y = 0; y < pixels.h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so rows are stepped in bytes
        // and padding is never compared.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) + y * pixels.pitch);
        if (std::any_of(row, row + pixels.w, [first](Uint32 pixel) { return pixel != first; })) return std::nullopt;
    }
    SDL_Color colour;
    SDL_GetRGBA(first, pixels.format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

bool samePart(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

SdlImage::SdlImage(SDL_Renderer* renderer, SdlSurface pixels) : m_renderer(renderer) {
    // Leaves the size 0 and both pixel holders empty, so whole(), stretched() and stretch() all
    // return null.
    if (!pixels) return;
    m_width = pixels->w;
    m_height = pixels->h;
    if (stretchesInSoftware(renderer, *pixels)) {
        // Has to come before the move below, which empties the local handle.
        m_uniform = oneColour(*pixels);
        m_pixels = std::move(pixels);
    } else {
        m_whole.reset(SDL_CreateTextureFromSurface(renderer, pixels.get()));
    }
}

SDL_Texture* SdlImage::whole() {
    // With kept pixels the full texture is made at the first call; a failed attempt is repeated at
    // the next.
    if (!m_whole && m_pixels) m_whole.reset(SDL_CreateTextureFromSurface(m_renderer, m_pixels.get()));
    return m_whole.get();
}

SDL_Texture* SdlImage::stretched(const SDL_Rect& part, int width, int height, bool rotated) {
    for (Stretched& copy : m_stretched) {
        if (copy.texture && copy.width == width && copy.height == height && copy.rotated == rotated &&
            samePart(copy.part, part)) {
            copy.used = ++m_uses;
            return copy.texture.get();
        }
    }
    return nullptr;
}

SDL_Texture* SdlImage::stretch(const SDL_Rect& part, int width, int height, bool rotated) {
    if (!m_pixels) return nullptr;
    SdlSurface pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, m_pixels->format->format));
    if (!pixels || SDL_SoftStretchLinear(m_pixels.get(), &part, pixels.get(), nullptr) != 0) return nullptr;
    if (rotated && pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
        pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!pixels) return nullptr;
    }
    SdlTexture texture(SDL_CreateTextureFromSurface(m_renderer, pixels.get()));
    if (!texture) return nullptr;
    // Stamps start at 1, so slots still at 0 are filled first. With stamps 5, 2 and 7 the second
    // slot is replaced; its old texture is destroyed, and a pointer handed out for it earlier no
    // longer holds.
    Stretched& slot = *std::min_element(m_stretched.begin(), m_stretched.end(),
                                        [](const Stretched& a, const Stretched& b) { return a.used < b.used; });
    slot = {part, width, height, rotated, ++m_uses, std::move(texture)};
    return slot.texture.get();
}

}  // namespace engine
