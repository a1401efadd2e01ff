#include "engine/render/SdlFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/LineBreaker.h"

namespace engine {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

int pixelSize(const TextStyle& style, float contentScale) {
    return std::max(1, int(std::lround(style.fontSize * contentScale)));
}

// Glyphs are set by raising the alpha of white pixels, so set lines merge into one by the same rule.
void mergeInto(SDL_Surface& target, const SDL_Surface& line, int x, int y) {
    const int x0 = std::max(0, x), x1 = std::min(target.w, x + line.w);
    const int y0 = std::max(0, y), y1 = std::min(target.h, y + line.h);
    for (int row = y0; row < y1; ++row) {
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) + row * target.pitch);
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line.pixels) + (row - y) * line.pitch);
        for (int column = x0; column < x1; ++column) to[column] |= from[column - x];
    }
}

}  // namespace

int SetText::lineX(const Line& line) const {
    // as SDL_ttf aligns the lines of wrapped text
    switch (alignment) {
        case TextAlignment::Right: return width - line.width;
        case TextAlignment::Center: return width / 2 - line.width / 2;
        case TextAlignment::Left: break;
    }
    return 0;
}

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

TTF_Font* SdlFonts::font(const TextStyle& style, float contentScale) {
    return font(style.fontFile, pixelSize(style, contentScale));
}

const char* SdlFonts::lineText(const std::string& text, size_t begin, size_t end) {
    m_line.assign(text, begin, end - begin);
    return m_line.c_str();
}

SetText SdlFonts::layOut(const TextStyle& style, const std::string& text, float contentScale) {
    SetText set;
    TTF_Font* face = font(style, contentScale);
    // the font library reads text up to its first NUL
    const std::string_view shown(text.c_str());
    if (!face || shown.empty()) return set;
    set.alignment = style.alignment;
    set.lineSkip = std::max(1, TTF_FontLineSkip(face));
    const int wrap = int(std::max(0.f, std::floor(style.dimensions.width * contentScale)));
    LineBreaker::Fitting fitting;
    if (wrap > 0) {
        fitting = [this, face, wrap](std::string_view piece) {
            int extent = 0, count = 0;
            m_line.assign(piece);
            return TTF_MeasureUTF8(face, m_line.c_str(), wrap, &extent, &count) == 0 ? count : 0;
        };
    }
    // lines of a fixed width that start below a fixed height never show
    const float heightLimit = wrap > 0 ? style.dimensions.height * contentScale : 0;
    LineBreaker breaker(shown, std::move(fitting));
    int rowHeight = 0;
    while (!breaker.done() && (heightLimit <= 0 || float(set.lines.size()) * float(set.lineSkip) < heightLimit)) {
        const LineBreaker::Line line = breaker.next();
        int width = 0, height = 0;
        TTF_SizeUTF8(face, lineText(text, line.begin, line.end), &width, &height);
        set.lines.push_back({line.begin, line.end, width});
        rowHeight = std::max(rowHeight, height);
    }

    // a single line measures as the whole text, a closing newline included
    const bool oneLine = set.lines.size() == 1 && breaker.done();
    int wholeWidth = set.lines.front().width;
    if (oneLine && set.lines.front().end != shown.size()) TTF_SizeUTF8(face, shown.data(), &wholeWidth, &rowHeight);
    if (oneLine && wholeWidth == 0) return {};
    if (wrap > 0) {
        set.width = oneLine && style.alignment == TextAlignment::Left ? std::min(wrap, wholeWidth) : wrap;
    } else if (oneLine) {
        set.width = wholeWidth;
    } else {
        for (const SetText::Line& line : set.lines) set.width = std::max(set.width, line.width);
    }
    set.rowHeight = std::max(rowHeight, set.lineSkip);
    return set;
}

SdlSurface SdlFonts::render(const TextStyle& style, const std::string& text, float contentScale, const SetText& set,
                            const SDL_Rect& area) {
    TTF_Font* face = font(style, contentScale);
    if (!face || set.lines.empty() || set.width <= 0 || area.w <= 0 || area.h <= 0) return nullptr;
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        log("Cannot make a text image of %d x %d: %s", area.w, area.h, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface.get(), nullptr, 0x00FFFFFF);
    // each line stands a line skip below the one before and is at most a row high
    const size_t first = area.y >= set.rowHeight ? size_t((area.y - set.rowHeight) / set.lineSkip + 1) : 0;
    const size_t last = std::min(set.lines.size(), size_t((area.y + area.h + set.lineSkip - 1) / set.lineSkip));
    const int right = area.x + area.w;
    for (size_t i = first; i < last; ++i) {
        const SetText::Line& line = set.lines[i];
        int x = set.lineX(line);
        const int lineRight = x + line.width;
        if (x >= right || lineRight <= area.x) continue;
        size_t begin = line.begin, end = line.end;
        // of a line that crosses an edge of the area inside the text only the characters that
        // reach into the area are set; set alone, a line's tail may stand a pixel off where it
        // stands in the whole line, far from what shows
        int extent = 0, count = 0;
        if (x < area.x && area.x > 0 &&
            TTF_MeasureUTF8(face, lineText(text, begin, end), area.x - x, &extent, &count) == 0) {
            begin = std::min(end, skipCharacters(text, begin, size_t(count)));
            x += extent;
        }
        if (lineRight > right && right < set.width &&
            TTF_MeasureUTF8(face, lineText(text, begin, end), right - x, &extent, &count) == 0) {
            end = std::min(end, skipCharacters(text, begin, size_t(count) + 1));
        }
        if (begin >= end) continue;
        if (SdlSurface shownLine{TTF_RenderUTF8_Blended(face, lineText(text, begin, end), kWhite)}) {
            mergeInto(*surface, *shownLine, x - area.x, int(i) * set.lineSkip - area.y);
        }
    }
    return surface;
}

Size SdlTextMeasurer::measure(const TextStyle& style, const std::string& text) {
    // a fixed size is the size, whatever the text
    if (style.dimensions.width > 0 && style.dimensions.height > 0) return style.dimensions;
    const float scale = m_contentScale();
    if (!SdlFonts::shared().font(style, scale)) return m_fallback.measure(style, text);
    const SetText set = SdlFonts::shared().layOut(style, text, scale);
    Size size{float(set.width) / scale, float(set.height()) / scale};
    if (style.dimensions.width > 0) size.width = style.dimensions.width;
    if (style.dimensions.height > 0) size.height = style.dimensions.height;
    return size;
}

}  // namespace engine
