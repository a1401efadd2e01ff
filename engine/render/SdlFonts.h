#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/render/SdlHandles.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Opens each TTF file once per pixel size, and sets text in it.
class SdlFonts {
public:
    static SdlFonts& shared();

    // Null when the file cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);
    // The text of a label set at `contentScale` pixels per point, white, wrapped at a fixed width
    // and aligned as the style says; null for empty text or a font that cannot be opened.
    SdlSurface render(const TextStyle& style, const std::string& text, float contentScale);

private:
    SdlFonts();
    std::map<std::pair<std::string, int>, SdlFont> m_fonts;
};

// Measures text by setting it in the real font; estimates when the font cannot be opened.
class SdlTextMeasurer : public TextMeasurer {
public:
    using ContentScale = float (*)();
    explicit SdlTextMeasurer(ContentScale contentScale) : m_contentScale(contentScale) {}
    Size measure(const TextStyle& style, const std::string& text) override;

private:
    ContentScale m_contentScale;
    EstimatingTextMeasurer m_fallback;
};

}  // namespace engine
