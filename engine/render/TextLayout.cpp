/*
 * Estimates a text's size from its character count, one newline-separated line at a time, without
 * looking at glyphs or word breaks.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

size_t codePoints(const std::string& text, size_t begin, size_t end) {
    size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter counts
    // once.
    for (size_t i = begin; i < end; ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return count;
}

}  // namespace

Size EstimatingTextMeasurer::measure(const TextStyle& style, const std::string& text) {
    const float charWidth = style.fontSize * 0.5f, lineHeight = style.fontSize * 1.2f;
    const float wrapWidth = style.dimensions.width;
    float widest = 0;
    int lines = 0;
    size_t lineStart = 0;
    // The <= gives empty text one line, and text ending in a newline a last empty one.
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        float width = charWidth * float(codePoints(text, lineStart, lineEnd));
        int wrapped = 1;
        if (wrapWidth > 0 && width > wrapWidth) {
            // At font size 20 and wrap width 100, 25 characters are 250 wide and take int(2.5) + 1
            // = 3 rows.
            wrapped = int(width / wrapWidth) + 1;
            width = wrapWidth;
        }
        widest = std::max(widest, width);
        lines += wrapped;
        lineStart = lineEnd + 1;
    }
    const float width = wrapWidth > 0 ? wrapWidth : widest;
    const float height = style.dimensions.height > 0 ? style.dimensions.height : lineHeight * float(lines);
    return {width, height};
}

}  // namespace engine
