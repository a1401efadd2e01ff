#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "engine/render/TextLayout.h"

namespace engine {

// A label's text set in its font at a pixel size: where its lines break and how large the whole
// is in pixels, as SDL_ttf's wrapped rendering would make it.
struct SetText {
    struct Line {
        size_t begin = 0, end = 0;  // bytes of the text
        int width = 0;
    };
    std::vector<Line> lines;  // none for text that shows nothing
    int width = 0;
    int rowHeight = 0;  // the first row's; each further line adds a line skip
    int lineSkip = 0;
    TextAlignment alignment = TextAlignment::Left;

    int height() const { return lines.empty() ? 0 : rowHeight + lineSkip * int(lines.size() - 1); }
    // Where a line starts across the width.
    int lineX(const Line& line) const;
};

// Opens each TTF file once per pixel size, and sets text in it.
class SdlFonts {
public:
    static SdlFonts& shared();

    // Null when the file cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);
    // Null when the style's font cannot be opened.
    TTF_Font* font(const TextStyle& style, float contentScale);

    // The text of a label laid out at `contentScale` pixels per point: wrapped at a fixed width,
    // and with a fixed height as well only as far as the lines that start within it.
    SetText layOut(const TextStyle& style, const std::string& text, float contentScale);
    // The part `area` (in the pixels of the whole) of laid-out text, white; only the lines that
    // cross the area are set, and of a line wider than the area only what reaches into it.
    // Null when nothing of the text is in the area.
    SdlSurface render(const TextStyle& style, const std::string& text, float contentScale, const SetText& set,
                      const SDL_Rect& area);

private:
    SdlFonts();
    // A line of the text, ended as the font needs it.
    const char* lineText(const std::string& text, size_t begin, size_t end);

    std::map<std::pair<std::string, int>, SdlFont> m_fonts;
    std::string m_line;
};

// Measures text by laying it out in the real font; estimates when the font cannot be opened.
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
