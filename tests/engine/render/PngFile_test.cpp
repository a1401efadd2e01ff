#include "engine/render/PngFile.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>

#include "engine/render/SdlHandles.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::SdlSurface;

// pixels whose four channels all differ, so that a channel written in the wrong place shows
const SDL_Color kPixels[] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 120, 230, 255}, {200, 100, 50, 128},
};

TEST(PngFile, aFrameReadsBackWithEveryChannelInItsPlace) {
    const int width = int(std::size(kPixels));
    SdlSurface frame(SDL_CreateRGBSurfaceWithFormat(0, width, 3, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < frame->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < width; ++x) {
            const SDL_Color& c = kPixels[x];
            row[x] = SDL_MapRGBA(frame->format, c.r, c.g, c.b, c.a);
        }
    }
    const testsupport::TempDir dir;
    const std::string path = dir.file("frame.png");
    std::string error;
    ASSERT_TRUE(engine::writePng(*frame, path, error)) << error;

    SdlSurface read(IMG_Load(path.c_str()));
    ASSERT_TRUE(read) << IMG_GetError();
    SdlSurface pixels(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(pixels->w, width);
    ASSERT_EQ(pixels->h, 3);
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < width; ++x) {
            SDL_Color got{};
            SDL_GetRGBA(row[x], pixels->format, &got.r, &got.g, &got.b, &got.a);
            const SDL_Color& want = kPixels[x];
            EXPECT_EQ((std::array<int, 4>{got.r, got.g, got.b, got.a}),
                      (std::array<int, 4>{want.r, want.g, want.b, want.a}))
                << "pixel " << x << ", " << y;
        }
    }
}

}  // namespace
