#include "tools/check/PngCheck.h"

#include <SDL_image.h>

#include <climits>

namespace check {

std::optional<PictureSize> decodePng(std::string_view bytes, std::string& why) {
    if (bytes.size() > size_t(INT_MAX)) {
        why = "too large for a picture";
        return std::nullopt;
    }
    SDL_RWops* input = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!input) {
        why = SDL_GetError();
        return std::nullopt;
    }
    if (!IMG_isPNG(input)) {
        SDL_RWclose(input);
        why = "not a PNG";
        return std::nullopt;
    }
    SDL_Surface* pixels = IMG_LoadPNG_RW(input);
    SDL_RWclose(input);
    if (!pixels) {
        why = std::string("a PNG that does not decode: ") + IMG_GetError();
        return std::nullopt;
    }
    const PictureSize size{pixels->w, pixels->h};
    SDL_FreeSurface(pixels);
    return size;
}

}  // namespace check
