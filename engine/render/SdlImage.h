#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/SdlHandles.h"

namespace engine {

// Pixels the canvas copies onto its frame. A software renderer stretches an image again on every
// copy that scales it, which costs more than the copy itself; so on one, the image keeps its
// pixels and copies of them stretched to the sizes it is drawn at, each stretched as the renderer
// would stretch it, so that a copy of one unscaled puts down the very same pixels.
class SdlImage {
public:
    SdlImage() = default;
    // Pixels a software renderer takes as they are (32 bits with alpha, in a format it has) are
    // kept to stretch; any others are handed to the renderer at once. Null pixels draw nothing.
    SdlImage(SDL_Renderer* renderer, SdlSurface pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool canStretch() const { return m_pixels != nullptr; }
    // The one colour of all its pixels, for an image kept to stretch; nothing when they differ.
    const std::optional<SDL_Color>& uniformColour() const { return m_uniform; }

    // The whole image on the renderer; null when it cannot be made.
    SDL_Texture* whole();
    // `part` of the image stretched to `width` x `height`, ready to copy at that size, as made
    // before; null when there is none. A copy that rotates it stretches it first into ARGB8888
    // (as the renderer does before it rotates), one that does not in the image's own format.
    SDL_Texture* stretched(const SDL_Rect& part, int width, int height, bool rotated);
    // Makes it, in place of the one used longest ago when kStretchedCopies are kept; null when it
    // cannot be made or the image keeps no pixels.
    SDL_Texture* stretch(const SDL_Rect& part, int width, int height, bool rotated);

    // the sizes one image is drawn at: a few at a time (a row and the same picture larger)
    static constexpr size_t kStretchedCopies = 3;

private:
    struct Stretched {
        SDL_Rect part{};
        int width = 0, height = 0;
        bool rotated = false;
        uint64_t used = 0;
        SdlTexture texture;
    };

    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0, m_height = 0;
    SdlSurface m_pixels;  // on a software renderer
    std::optional<SDL_Color> m_uniform;
    SdlTexture m_whole;
    std::array<Stretched, kStretchedCopies> m_stretched;
    uint64_t m_uses = 0;
};

}  // namespace engine
