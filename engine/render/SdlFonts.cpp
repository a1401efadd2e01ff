#include "engine/render/SdlFonts.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

SdlFonts& SdlFonts::shared() {
    static SdlFonts* fonts = new SdlFonts;  // lives as long as the process
    return *fonts;
}

SdlFonts::SdlFonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) log("Cannot start the font library: %s", TTF_GetError());
}

TTF_Font* SdlFonts::font(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second.get();
    SdlFont opened(path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize));
    if (!opened) log("Cannot open the font %s: %s", path.c_str(), TTF_GetError());
    TTF_Font* result = opened.get();
    m_fonts.emplace(std::move(key), std::move(opened));
    return result;
}

SdlSurface SdlFonts::render(const TextStyle& style, const std::string& text, float contentScale) {
    if (text.empty()) return nullptr;
    const int pixelSize = std::max(1, int(std::lround(style.fontSize * contentScale)));
    TTF_Font* face = font(style.fontFile, pixelSize);
    if (!face) return nullptr;
    static const int aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(face, aligns[int(style.alignment)]);
    const auto wrap = Uint32(std::max(0.f, std::floor(style.dimensions.width * contentScale)));
    return SdlSurface(TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap));
}

Size SdlTextMeasurer::measure(const TextStyle& style, const std::string& text) {
    const float scale = m_contentScale();
    if (!SdlFonts::shared().font(style.fontFile, std::max(1, int(std::lround(style.fontSize * scale))))) {
        return m_fallback.measure(style, text);
    }
    float width = 0, height = 0;
    if (SdlSurface surface = SdlFonts::shared().render(style, text, scale)) {
        width = float(surface->w) / scale;
        height = float(surface->h) / scale;
    }
    if (style.dimensions.width > 0) width = style.dimensions.width;
    if (style.dimensions.height > 0) height = style.dimensions.height;
    return {width, height};
}

}  // namespace engine
