/*
 * Ties each SDL and SDL_ttf object to its own release call through unique_ptr, so resetting,
 * reassigning or leaving scope frees what a handle held.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine {

// Owning, move-only handles for SDL objects.
template <typename T, void (*Free)(T*)>
struct SdlFree {
    // The release function is part of the type, so no handle stores a pointer to it.
    void operator()(T* object) const {
        if (object) Free(object);
    }
};

using SdlWindow = std::unique_ptr<SDL_Window, SdlFree<SDL_Window, SDL_DestroyWindow>>;
using SdlRenderer = std::unique_ptr<SDL_Renderer, SdlFree<SDL_Renderer, SDL_DestroyRenderer>>;
using SdlSurface = std::unique_ptr<SDL_Surface, SdlFree<SDL_Surface, SDL_FreeSurface>>;
using SdlTexture = std::unique_ptr<SDL_Texture, SdlFree<SDL_Texture, SDL_DestroyTexture>>;
using SdlFont = std::unique_ptr<TTF_Font, SdlFree<TTF_Font, TTF_CloseFont>>;

}  // namespace engine
