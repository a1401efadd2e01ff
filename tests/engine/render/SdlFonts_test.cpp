/*
 * Compares the engine's own text setting with SDL_ttf's wrapped rendering, pixel for pixel. A test
 * lays a text out through the shared SdlFonts, renders a rectangle of that layout, and holds the
 * surface against one SDL_ttf makes from the same style, text and scale. The first test covers
 * whole layouts over many widths, alignments and scales, the second just the top of a very long
 * one. The layout has to come first, since the render call takes both it and a rectangle measured
 * from it.
 */
#include "engine/render/SdlFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/support/RenderFixture.h"

namespace {

using engine::TextAlignment;

class SdlFontsTest : public testsupport::RenderFixture {
protected:
    engine::TextStyle style(float width, TextAlignment alignment) const {
        return {resources.file("fonts/arial.ttf"), 9, {width, 0}, alignment};
    }
    // The font library's own rendering of the whole text, wrapped as the style says.
    engine::SdlSurface wrappedBySdl(const engine::TextStyle& style, const std::string& text, float scale) {
        TTF_Font* font = engine::SdlFonts::shared().font(style, scale);
        static const int aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
        // Alignment is state kept in the font, not an argument of the render call, so it is set
        // before and put back to left after. The table is indexed by the enum's value and so
        // relies on Left, Center, Right counting from 0.
        TTF_SetFontWrappedAlign(font, aligns[int(style.alignment)]);
        // The wrap width is whole pixels, rounded down: 75.3 at scale 2.5 is 188.25 and wraps at
        // 188. A width of 0 makes SDL_ttf break at newlines only.
        const auto wrap = Uint32(std::floor(style.dimensions.width * scale));
        engine::SdlSurface surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrap));
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
        return surface;
    }
};

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y) {
        // Rows are compared one at a time because the pitch may exceed the row's pixels, and
        // padding bytes may differ. Four bytes a pixel are assumed, so both surfaces must be
        // 32-bit.
        if (std::memcmp(static_cast<const uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const uint8_t*>(b.pixels) + y * b.pitch, size_t(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

TEST_F(SdlFontsTest, TextIsSetPixelForPixelAsTheFontLibraryWrapsIt) {
    const char* texts[] = {
        "Смешной звук номер 1",
        "Автор 1",
        "один два три четыре пять шесть",
        "Supercalifragilisticexpialidocious",
        "many    spaces   and\ttabs  ",
        "line one\nline two\n\nafter an empty line\n",
        "crlf\r\nlines",
        "Й Ё gjpqy",
    };
    for (const char* text : texts) {
        for (const float width : {0.f, 40.f, 75.3f}) {
            for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
                for (const float scale : {1.f, 2.5f}) {
                    SCOPED_TRACE(testing::Message() << text << " width " << width << " alignment " << int(alignment)
                                                    << " scale " << scale);
                    const engine::TextStyle set = style(width, alignment);
                    const engine::SetText laidOut = engine::SdlFonts::shared().layOut(set, text, scale);
                    // The rectangle spans the whole layout, so the surfaces can match in size only
                    // if the layout measured the text as SDL_ttf does.
                    engine::SdlSurface ours = engine::SdlFonts::shared().render(
                        set, text, scale, laidOut, {0, 0, laidOut.width, laidOut.height()});
                    engine::SdlSurface theirs = wrappedBySdl(set, text, scale);
                    ASSERT_TRUE(ours && theirs);
                    EXPECT_TRUE(samePixels(*ours, *theirs));
                }
            }
        }
    }
}

TEST_F(SdlFontsTest, TheTopOfAMegabyteOfParagraphsIsSetAsItsFirstParagraphAlone) {
    // the newline ends each paragraph's last line, and takes room there as the font library wraps
    const std::string paragraph = "Смешной звук номер один, который никак не кончается и тянется на строки.\n";
    std::string text;
    while (text.size() < (1 << 20)) text += paragraph;
    const engine::TextStyle set = style(80, TextAlignment::Center);
    engine::SdlSurface first = wrappedBySdl(set, paragraph, 1);
    ASSERT_TRUE(first);

    const engine::SetText laidOut = engine::SdlFonts::shared().layOut(set, text, 1);
    // Only the first paragraph's rectangle is asked for. As the paragraphs are identical, the rest
    // of the text must not change the widest line, and so must not shift the centred ones.
    engine::SdlSurface top = engine::SdlFonts::shared().render(set, text, 1, laidOut, {0, 0, first->w, first->h});
    ASSERT_TRUE(top);
    EXPECT_TRUE(samePixels(*top, *first));
}

}  // namespace
