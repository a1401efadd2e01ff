/*
 * Checks PNG writing and reading by comparing pixels as plain RGBA values, which rgbaOf() extracts
 * from a surface of whatever format. One test sends a frame through writePng() and readPng();
 * another has encoded() build small PNGs in memory with libpng, one for each entry of kEncodings,
 * and compares what decodePng() makes of them with the listed colours. The last damages a good
 * file in different places and expects a refusal with a message, except where the pixels are
 * complete.
 */
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::SdlSurface;
using Rgba = std::array<int, 4>;

// pixels whose four channels all differ, so that a channel written in the wrong place shows
const SDL_Color kPixels[] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 120, 230, 255}, {200, 100, 50, 128},
};

// Converts to RGBA32 first, whose bytes lie in memory as R, G, B, A whatever the byte order of the
// machine, so the channels can be read by position.
std::vector<Rgba> rgbaOf(const SDL_Surface& surface) {
    SdlSurface pixels(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<Rgba> out;
    for (int y = 0; y < pixels->h; ++y) {
        // Rows are found by pitch, not by width, since a surface may pad its rows.
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) out.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    return out;
}

// Tall enough that its rows are written in several bands; each row shifts the pixels by one, so
// that a band put in the wrong place shows.
TEST(PngFile, aFrameReadsBackWithEveryChannelAndRowInItsPlace) {
    const int width = int(std::size(kPixels)), height = 301;
    SdlSurface frame(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < frame->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < width; ++x) {
            // Pixel (x, y) holds colour (x + y) % 5, so row 0 starts with red, row 1 with green,
            // and row 5 with red again.
            const SDL_Color& c = kPixels[(x + y) % width];
            row[x] = SDL_MapRGBA(frame->format, c.r, c.g, c.b, c.a);
        }
    }
    const testsupport::TempDir dir;
    const std::string path = dir.file("frame.png");
    std::string error;
    ASSERT_TRUE(engine::writePng(*frame, path, error)) << error;
    // the decoder stops at the pixels: the end chunk, and its checksum, are looked at here
    const std::string bytes = testsupport::readFile(path);
    // The last 12 bytes are the chunk's zero length, its type and its checksum, four bytes each.
    // The length is passed to the string because the literal begins with null bytes, at which a
    // plain C string would end.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));

    const SdlSurface read = engine::readPng(path, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->w, width);
    ASSERT_EQ(read->h, height);
    const std::vector<Rgba> got = rgbaOf(*read);
    for (size_t i = 0; i < got.size(); ++i) {
        // Recovers x and y from the running index: i = 7 is x 2, y 1, so colour (2 + 1) % 5 = 3 is
        // expected.
        const SDL_Color& want = kPixels[(i % size_t(width) + i / size_t(width)) % size_t(width)];
        ASSERT_EQ(got[i], (Rgba{want.r, want.g, want.b, want.a})) << "pixel " << i;
    }
}

TEST(PngFile, aFrameThatCannotBeWrittenSaysWhy) {
    SdlSurface frame(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    const testsupport::TempDir dir;
    std::string error;
    // The folder is never created, so the file cannot be opened, and the message must be the
    // system's own text for that failure.
    EXPECT_FALSE(engine::writePng(*frame, dir.file("no-folder/frame.png"), error));
    EXPECT_EQ(error, "No such file or directory");
}

// One PNG encoding of a 3 x 2 picture: its samples as stored (one per channel, row by row, or
// palette indices), and the RGBA each of its six pixels must decode to.
struct Encoding {
    const char* name;
    int colourType, bitDepth;
    bool interlaced;
    std::vector<int> samples;
    std::vector<png_color> palette;
    // May be shorter than the palette: entries past its end are opaque. With {255, 0} over three
    // colours, the third decodes with alpha 255.
    std::vector<png_byte> paletteAlpha;  // tRNS of a palette
    std::vector<int> transparentColour;  // tRNS of grey (one value) or RGB (three)
    std::vector<Rgba> decoded;
};

// Encodes with libpng straight into a string, so that a test can choose the colour type, depth,
// interlacing and transparency that are stored. The picture is always 3 x 2, so the samples must
// fill exactly two rows of three pixels.
std::string encoded(const Encoding& e) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    // libpng hands out the encoded bytes piece by piece; the callback gets the string back through
    // the io pointer and appends to it. No flush function is needed for memory.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, 3, 2, e.bitDepth, e.colourType, e.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and the transparency have to be set before png_write_info(), which writes their
    // chunks ahead of the pixels.
    if (!e.palette.empty()) png_set_PLTE(png, info, e.palette.data(), int(e.palette.size()));
    if (!e.paletteAlpha.empty()) {
        png_set_tRNS(png, info, e.paletteAlpha.data(), int(e.paletteAlpha.size()), nullptr);
    } else if (!e.transparentColour.empty()) {
        png_color_16 colour{};
        const std::vector<int>& t = e.transparentColour;
        colour.gray = png_uint_16(t[0]);
        // The fields are in the order index, red, green, blue, grey, so {1, 2, 3} becomes {0, 1,
        // 2, 3, 0}. With a single value the grey set above stays.
        if (t.size() == 3) colour = {0, png_uint_16(t[0]), png_uint_16(t[1]), png_uint_16(t[2]), 0};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // The rows below hold one sample a byte; packing makes libpng squeeze them to the stored
    // depth. Three 2-bit samples then take six bits of a single byte.
    if (e.bitDepth < 8) png_set_packing(png);
    // Samples in one of the two rows, not pixels: 24 samples of RGBA give 12 a row, 6 palette
    // indices give 3.
    const size_t perRow = e.samples.size() / 2;
    std::vector<std::vector<png_byte>> rows(2);
    for (size_t y = 0; y < 2; ++y) {
        for (size_t i = 0; i < perRow; ++i) {
            const int sample = e.samples[y * perRow + i];
            // PNG stores 16-bit samples high byte first, so 0x12ff goes in as 0x12, 0xff.
            if (e.bitDepth == 16) {
                rows[y].push_back(png_byte(sample >> 8));
                rows[y].push_back(png_byte(sample & 0xff));
            } else {
                rows[y].push_back(png_byte(sample));
            }
        }
    }
    std::vector<png_bytep> pointers{rows[0].data(), rows[1].data()};
    // Takes the whole image at once because an interlaced one is written in several passes over
    // the same rows; libpng makes those passes itself here.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// the RGBA that the renderer's pictures were always decoded to: 16 bits cut to the high byte,
// fewer than 8 widened over 0 to 255, transparency as alpha 0 and the colour kept under it
const std::vector<Encoding> kEncodings = {
    {"8-bit RGBA",
     PNG_COLOR_TYPE_RGBA,
     8,
     false,
     {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 255},
     {},
     {},
     {},
     {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 255}}},
    {"interlaced 8-bit RGBA",
     PNG_COLOR_TYPE_RGBA,
     8,
     true,
     {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 255},
     {},
     {},
     {},
     {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 255}}},
    {"8-bit RGB with a transparent colour",
     PNG_COLOR_TYPE_RGB,
     8,
     false,
     {1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     {},
     {},
     {1, 2, 3},
     {{1, 2, 3, 0}, {4, 5, 6, 255}, {1, 2, 3, 0}, {7, 8, 9, 255}, {10, 11, 12, 255}, {13, 14, 15, 255}}},
    {"16-bit RGB",
     PNG_COLOR_TYPE_RGB,
     16,
     false,
     {0x12ff, 0x3400, 0x5680, 0xffff, 0, 0x00ff, 0x0100, 0x0200, 0x0300, 0x8000, 0x80ff, 0x7fff, 0xaaaa, 0xbbbb, 0xcccc,
      0xfe01, 0x01fe, 0x1111},
     {},
     {},
     {},
     {{0x12, 0x34, 0x56, 255},
      {255, 0, 0, 255},
      {1, 2, 3, 255},
      {0x80, 0x80, 0x7f, 255},
      {0xaa, 0xbb, 0xcc, 255},
      {0xfe, 0x01, 0x11, 255}}},
    {"interlaced 16-bit RGBA",
     PNG_COLOR_TYPE_RGBA,
     16,
     true,
     {0x12ff, 0x3400, 0x5680, 0xffff, 0,      0x00ff, 0x0100, 0x80ff, 0x0200, 0x0300, 0x8000, 0x0000,
      0x80ff, 0x7fff, 0xaaaa, 0x1234, 0xbbbb, 0xcccc, 0xfe01, 0x01fe, 0x1111, 0x2222, 0x3333, 0x4444},
     {},
     {},
     {},
     {{0x12, 0x34, 0x56, 255},
      {0, 0, 1, 0x80},
      {2, 3, 0x80, 0},
      {0x80, 0x7f, 0xaa, 0x12},
      {0xbb, 0xcc, 0xfe, 1},
      {0x11, 0x22, 0x33, 0x44}}},
    {"8-bit grey",
     PNG_COLOR_TYPE_GRAY,
     8,
     false,
     {0, 1, 127, 128, 254, 255},
     {},
     {},
     {},
     {{0, 0, 0, 255},
      {1, 1, 1, 255},
      {127, 127, 127, 255},
      {128, 128, 128, 255},
      {254, 254, 254, 255},
      {255, 255, 255, 255}}},
    {"2-bit grey",
     PNG_COLOR_TYPE_GRAY,
     2,
     false,
     {0, 1, 2, 3, 1, 0},
     {},
     {},
     {},
     {{0, 0, 0, 255},
      {85, 85, 85, 255},
      {170, 170, 170, 255},
      {255, 255, 255, 255},
      {85, 85, 85, 255},
      {0, 0, 0, 255}}},
    {"16-bit grey with alpha",
     PNG_COLOR_TYPE_GRAY_ALPHA,
     16,
     false,
     {0x12ff, 0xffff, 0x8000, 0x0080, 0xffff, 0x7fff, 0, 0, 0x0101, 0x0202, 0xabcd, 0xef01},
     {},
     {},
     {},
     {{0x12, 0x12, 0x12, 255},
      {0x80, 0x80, 0x80, 0},
      {255, 255, 255, 0x7f},
      {0, 0, 0, 0},
      {1, 1, 1, 2},
      {0xab, 0xab, 0xab, 0xef}}},
    // one grey value transparent: SDL_image took its grey and alpha for RGB565 and drew noise
    {"8-bit grey with a transparent value",
     PNG_COLOR_TYPE_GRAY,
     8,
     false,
     {0, 1, 127, 128, 127, 255},
     {},
     {},
     {127},
     {{0, 0, 0, 255},
      {1, 1, 1, 255},
      {127, 127, 127, 0},
      {128, 128, 128, 255},
      {127, 127, 127, 0},
      {255, 255, 255, 255}}},
    {"4-bit palette, one entry transparent",
     PNG_COLOR_TYPE_PALETTE,
     4,
     false,
     {0, 1, 2, 2, 1, 0},
     {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}},
     {255, 0},
     {},
     {{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 255}, {70, 80, 90, 255}, {40, 50, 60, 0}, {10, 20, 30, 255}}},
    {"interlaced 8-bit palette, translucent",
     PNG_COLOR_TYPE_PALETTE,
     8,
     true,
     {0, 1, 2, 3, 2, 1},
     {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}},
     {0, 128, 0},
     {},
     {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 0}, {100, 110, 120, 255}, {70, 80, 90, 0}, {40, 50, 60, 128}}},
};

// Each stored form must arrive in the same surface format, so code that uses the surface need not
// know how the file was encoded. The name of the entry goes with every check, as the loop runs
// through many encodings.
TEST(PngFile, everyKindOfPngDecodesToTheRgbaTheRendererDrew) {
    for (const Encoding& e : kEncodings) {
        std::string error;
        const SdlSurface pixels = engine::decodePng(encoded(e), error);
        ASSERT_TRUE(pixels) << e.name << ": " << error;
        EXPECT_EQ(pixels->format->format, Uint32(SDL_PIXELFORMAT_RGBA32)) << e.name;
        // A wrong size ends the test here, before the pixels are compared as one flat list that
        // does not show where a row ends.
        ASSERT_EQ(pixels->w, 3) << e.name;
        ASSERT_EQ(pixels->h, 2) << e.name;
        EXPECT_EQ(rgbaOf(*pixels), e.decoded) << e.name;
    }
}

// A 40 x 20 picture as stored, and as hostile copies of it.
std::string picture() {
    const testsupport::TempDir dir;
    testsupport::writePng(dir.file("p.png"), 40, 20);
    return testsupport::readFile(dir.file("p.png"));
}

// Takes the bytes by value, so the good picture stays intact for the next case. XOR with a value
// other than zero is sure to change the byte.
std::string withByteFlipped(std::string bytes, size_t at) {
    bytes[at] = char(bytes[at] ^ 0x5a);
    return bytes;
}

TEST(PngFile, aHostilePngIsRefusedWithAReasonAndAPictureCutAfterItsPixelsStillShows) {
    const std::string good = picture();
    // Four checksum bytes stand right before the end chunk, so this is the first of them, 16 bytes
    // from the end of the file.
    const size_t idatCrc = good.size() - 12 - 4;  // IEND is the last 12 bytes
    // a valid header declaring a size, over a few stored bytes of pixels
    const auto declaring = [](uint32_t width, uint32_t height) {
        // The explicit length keeps the null bytes in the literal. The pixel data is far too short
        // for the large sizes declared.
        return testsupport::rgbaPng(width, height, std::string("\x78\x01\x01\x01\x00\xfe\xff\x00\x00\x01\x00\x01", 12));
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
    };
    // In the header case, 8 + 8 + 13 steps over the signature, the chunk's length and type, and
    // its 13 bytes of data, and lands on its checksum. The size cases go one pixel past the side
    // cap, to 4097 x 4096 = 16,781,312 pixels, and to a width of zero. The last case loses the end
    // chunk alone, so its pixels and their checksum are whole and it must decode.
    const Case cases[] = {
        {"nothing", "", false},
        {"a GIF", "GIF89a\x01\x00\x01\x00", false},
        {"the signature alone", good.substr(0, 8), false},
        {"cut inside its pixels", good.substr(0, good.size() - 40), false},
        {"a pixel byte changed under its checksum", withByteFlipped(good, good.size() - 100), false},
        {"a wrong checksum on its pixels", withByteFlipped(good, idatCrc), false},
        {"a wrong checksum on its header", withByteFlipped(good, 8 + 8 + 13), false},
        {"wider than the side cap", declaring(engine::kLongestSide + 1, 1), false},
        {"past the pixel budget", declaring(4097, 4096), false},
        {"no pixels wide", declaring(0, 1), false},
        {"its end chunk cut off", good.substr(0, good.size() - 12), true},
    };
    for (const Case& c : cases) {
        std::string error;
        const SdlSurface pixels = engine::decodePng(c.bytes, error);
        EXPECT_EQ(bool(pixels), c.decodes) << c.name << ": " << error;
        // A refusal without a message would leave the caller nothing to report; for the picture
        // that decodes, the message is not checked.
        if (!c.decodes) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
    std::string error;
    // No file of this name is written, so the open itself fails and the system's reason must come
    // through, as it does when writing.
    EXPECT_FALSE(engine::readPng(testsupport::TempDir().file("absent.png"), error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
