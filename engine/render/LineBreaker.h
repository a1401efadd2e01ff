#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

// Where the lines of a text break, the way SDL_ttf's wrapped rendering breaks them: at each
// newline, and with a wrap width also after the last space, tab or return before the first
// character that does not fit (inside a word too long for a line of its own). Measuring and
// drawing both break text here, so they agree.
//
// Each line's fit is measured on a piece of the text a little longer than the line, never on the
// rest of the text, so breaking a whole text is linear in its length.
class LineBreaker {
public:
    // How many glyphs of `piece`, from its start, fit in the wrap width (all of them: its length
    // in characters).
    using Fitting = std::function<int(std::string_view piece)>;
    // Bytes of the text; the newline or return that ends a line belongs to no line.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
    };

    // Without a fitting the text breaks at its newlines only.
    LineBreaker(std::string_view text, Fitting fitting);

    bool done() const { return m_next >= m_text.size(); }
    Line next();

private:
    int fittingFrom(size_t begin);

    std::string_view m_text;
    Fitting m_fitting;
    size_t m_next = 0;
    size_t m_piece;  // bytes measured first for a line, from the line before
};

// The byte `count` characters after `at` (at most the text's end).
size_t skipCharacters(std::string_view text, size_t at, size_t count);

}  // namespace engine
