#include "engine/render/LineBreaker.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// characters measured past a line's break, so that the glyphs before it are shaped as in the
// whole text (kerning and ligatures reach only a few characters)
constexpr size_t kContext = 16;
constexpr size_t kSmallestPiece = 64;

constexpr uint32_t kUnknown = 0xFFFD;
constexpr uint32_t kByteOrderMark = 0xFEFF;

bool continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

struct Decoded {
    uint32_t code;
    size_t length;
};

// One character as SDL_ttf reads it when it breaks lines: overlong forms count, a broken sequence
// is one unknown character as long as the bytes it got through.
Decoded decode(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    uint32_t code = kUnknown;
    size_t left = 0;
    if (lead < 0x80) {
        code = lead;
    } else if (lead >= 0xC0 && lead < 0xFE) {
        left = lead >= 0xFC ? 5 : lead >= 0xF8 ? 4 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        code = lead & (0x3F >> left);
    }
    size_t length = 1;
    for (; left > 0 && at + length < text.size(); --left, ++length) {
        if (!continuation(text[at + length])) {
            code = kUnknown;
            left = 0;
            break;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[at + length]) & 0x3F);
    }
    if (left > 0 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF) {
        code = kUnknown;
    }
    return {code, length};
}

size_t nextCharacter(std::string_view text, size_t at) {
    while (at < text.size() && continuation(text[at])) ++at;
    return at;
}

size_t characters(std::string_view text) {
    return size_t(std::count_if(text.begin(), text.end(), [](char byte) { return !continuation(byte); }));
}

}  // namespace

size_t skipCharacters(std::string_view text, size_t at, size_t count) {
    for (; count > 0 && at < text.size(); --count) at = nextCharacter(text, at + 1);
    return at;
}

LineBreaker::LineBreaker(std::string_view text, Fitting fitting)
    : m_text(text), m_fitting(std::move(fitting)), m_piece(4 * kSmallestPiece) {}

int LineBreaker::fittingFrom(size_t begin) {
    for (size_t piece = m_piece;; piece *= 2) {
        size_t end = m_text.size() - begin <= piece ? m_text.size() : nextCharacter(m_text, begin + piece);
        // nothing past the first newline or return shares the line
        const size_t stop = m_text.substr(begin, end - begin).find_first_of("\r\n");
        const bool last = stop != std::string_view::npos || end == m_text.size();
        if (stop != std::string_view::npos) end = skipCharacters(m_text, begin + stop + 1, kContext);
        const std::string_view measured = m_text.substr(begin, end - begin);
        const int fit = m_fitting(measured);
        // the piece is long enough when the line breaks well inside it, even if each glyph that
        // fit were a ligature of two characters
        if (last || 2 * size_t(std::max(fit, 0)) + kContext < characters(measured)) return fit;
    }
}

LineBreaker::Line LineBreaker::next() {
    const size_t begin = m_next;
    const bool wrapping = bool(m_fitting);
    // without a wrap width the count never runs out; a line holds at least one character
    const size_t fitting = wrapping ? size_t(std::max(1, fittingFrom(begin))) : 0;
    size_t at = begin, counted = 0, end = std::string_view::npos, afterBreak = std::string_view::npos;
    while (at < m_text.size()) {
        const Decoded c = decode(m_text, at);
        at += c.length;
        if (c.code == kByteOrderMark) continue;
        ++counted;
        const bool newline = c.code == '\n' || (wrapping && c.code == '\r');
        if (newline || (wrapping && (c.code == ' ' || c.code == '\t'))) {
            afterBreak = at;
            if (newline) {
                end = at - 1;
                break;
            }
        }
        if (counted == fitting) break;
    }
    // a full line goes back to just after its last space
    if (afterBreak != std::string_view::npos && at < m_text.size()) at = afterBreak;
    m_next = at;
    m_piece = std::max(kSmallestPiece, 2 * (at - begin) + 4 * kContext);
    return {begin, end != std::string_view::npos ? end : at};
}

}  // namespace engine
