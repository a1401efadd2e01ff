/*
 * Checks where engine::LineBreaker cuts a text and how much measuring that costs. The helper
 * lines() drives a breaker through done() and next() to its end and turns the byte ranges it hands
 * out into strings. FixedFont plays the font: it answers how many characters of a piece fit and
 * adds up the bytes it was shown, which is the sum the megabyte test bounds.
 */
#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx: "два" is
// six bytes and counts as 3.
size_t characters(std::string_view text) {
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A font in which `perLine` characters fit on a line; it adds up what it is asked to measure.
struct FixedFont {
    size_t perLine;
    size_t measured = 0;

    // The returned function holds a pointer to this font, so the font must outlive the breaker
    // that calls it.
    engine::LineBreaker::Fitting fitting() {
        return [this](std::string_view piece) {
            measured += piece.size();
            return int(std::min(perLine, characters(piece)));
        };
    }
};

std::vector<std::string> lines(const std::string& text, engine::LineBreaker::Fitting fitting) {
    engine::LineBreaker breaker(text, std::move(fitting));
    std::vector<std::string> found;
    while (!breaker.done()) {
        const engine::LineBreaker::Line line = breaker.next();
        found.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return found;
}

TEST(LineBreakerTest, LinesBreakAtNewlinesAndAfterTheLastSpaceThatFits) {
    struct Case {
        const char* text;
        bool wrapping;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three four", true, {"one two ", "three four"}},
        {"abcdefghijklmnop", true, {"abcdefghij", "klmnop"}},
        {"один два три", true, {"один два ", "три"}},
        {"a\nb\n\nc\n", true, {"a", "b", "", "c"}},
        {"a\r\nb", true, {"a", "", "b"}},
        {"a\r\nb", false, {"a\r", "b"}},
        {"one two three four five", false, {"one two three four five"}},
    };
    for (const Case& c : cases) {
        FixedFont font{10};
        // A null fitting turns wrapping off: then '\n' alone ends a line and a '\r' stays in the
        // text.
        EXPECT_EQ(lines(c.text, c.wrapping ? font.fitting() : nullptr), c.lines) << c.text;
    }
}

TEST(LineBreakerTest, BreakingAMegabyteMeasuresPiecesALittleLongerThanItsLinesOnly) {
    std::string words, word(1 << 20, 'w'), newlines(1 << 20, '\n');
    while (words.size() < (1 << 20)) words += "слово и ещё одно ";
    for (const std::string* text : {&words, &word, &newlines}) {
        FixedFont font{40};
        const size_t count = lines(*text, font.fitting()).size();
        // Guards against a breaker that measures little because it breaks little: 40 characters a
        // line give well over one line per 100 bytes.
        EXPECT_GT(count, text->size() / 100);
        EXPECT_LE(font.measured, 32 * text->size()) << "linear in the text, not in its lines times its length";
    }
}

}  // namespace
