/*
 * Checks that drawing a copy stretched beforehand by SdlImage gives the same pixels as letting
 * SDL's renderer stretch the picture while drawing, and that an image keeps its recently used
 * copies. For the first, two equal frames are drawn, one by each way, and their memory is
 * compared. For the second, stretch makes copies and stretched looks them up, giving null for one
 * that is not held.
 */
#include "engine/render/SdlImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/PngFile.h"

namespace {

using engine::SdlSurface;

// An offscreen frame of 450 x 800 on SDL's software renderer, with a translucent band over black
// for copies to blend with.
struct Frame {
    Frame() {
        // SDL reads this hint when a texture is created, so it has to be set before a test makes
        // its textures from this renderer.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the canvas has it
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), 200, 100, 50, 128);
        const SDL_Rect band{0, 200, 450, 300};
        SDL_RenderFillRect(renderer.get(), &band);
    }
    // A null part takes the whole texture, and the null centre turns the copy about the middle of
    // its target. Tint, alpha and blend mode stay with a texture, so they are set for the copy at
    // hand.
    void copy(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& target, double degrees,
              engine::Color4B tint) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer.get(), texture, part, &target, degrees, nullptr, SDL_FLIP_NONE);
        // SDL may queue drawing commands; without the flush the surface could still lack this copy
        // when its memory is compared.
        SDL_RenderFlush(renderer.get());
    }
    bool samePixels(const Frame& other) const {
        return std::memcmp(surface->pixels, other.surface->pixels, size_t(surface->pitch) * size_t(surface->h)) == 0;
    }

    // The surface is declared before the renderer that draws into it, so it is created first and
    // destroyed last.
    SdlSurface surface{SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::SdlRenderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// shipped art: 145 x 145, with detail and soft edges
SdlSurface picture() {
    std::string error;
    return engine::readPng(std::string(SOUNDBOARD_CONTENT_DIR) + "/memes_01.png", error);
}

TEST(SdlImage, AStretchedCopyCopiedAsItIsPutsDownWhatTheRendererStretchingItWould) {
    constexpr engine::Color4B kWhite{255, 255, 255, 255};
    const SDL_Rect whole{0, 0, 145, 145};
    struct Case {
        const char* what;
        SDL_Rect part;
        SDL_FRect target;
        double degrees;
        engine::Color4B tint;
    };
    const Case cases[] = {
        {"shrunk", whole, {100.3f, 200.7f, 85.f, 85.4f}, 0, kWhite},
        {"enlarged", whole, {50.5f, 100.25f, 232.6f, 232.9f}, 0, kWhite},
        {"a part of it", {10, 20, 100, 60}, {30.f, 240.f, 58.6f, 35.2f}, 0, kWhite},
        {"turned", whole, {120.f, 300.f, 85.4f, 85.4f}, 22.5, kWhite},
        {"turned upright", whole, {120.f, 300.f, 60.f, 90.f}, 90, kWhite},
        {"tinted and translucent", whole, {10.f, 210.f, 90.f, 90.f}, 0, {200, 120, 40, 150}},
        {"across the frame's edges", whole, {-30.6f, 740.2f, 520.f, 120.f}, 0, kWhite},
    };
    const SdlSurface pixels = picture();
    ASSERT_TRUE(pixels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A texture belongs to the renderer that made it, so each way of drawing gets a frame and
        // a texture of its own.
        Frame stretchedByTheRenderer;
        engine::SdlTexture texture(SDL_CreateTextureFromSurface(stretchedByTheRenderer.renderer.get(), pixels.get()));
        stretchedByTheRenderer.copy(texture.get(), &c.part, c.target, c.degrees, c.tint);

        Frame stretchedOnce;
        // The image takes its surface over, so it gets a duplicate and the loaded picture remains
        // for the next case.
        engine::SdlImage image(stretchedOnce.renderer.get(), SdlSurface(SDL_DuplicateSurface(pixels.get())));
        ASSERT_TRUE(image.canStretch());
        // The copy's size is cut to whole pixels, 85 x 85.4 becoming 85 x 85, while the target
        // drawn to below keeps its fractions. The last argument tells that the copy will be
        // turned.
        SDL_Texture* copy = image.stretch(c.part, int(c.target.w), int(c.target.h), c.degrees != 0);
        ASSERT_NE(copy, nullptr);
        // No part is named here, because the copy already holds just the part it was stretched
        // from.
        stretchedOnce.copy(copy, nullptr, c.target, c.degrees, c.tint);
        EXPECT_TRUE(stretchedOnce.samePixels(stretchedByTheRenderer));
    }
}

TEST(SdlImage, AnImageKeepsTheSizesItWasDrawnAtLast) {
    Frame frame;
    engine::SdlImage image(frame.renderer.get(), picture());
    const SDL_Rect whole{0, 0, 145, 145};
    for (int size : {10, 20, 30}) ASSERT_NE(image.stretch(whole, size, size, false), nullptr);
    // This lookup counts as a use: the order from oldest is now 20, 30, 10, so the stretch to 40
    // pushes out 20 and not 10.
    EXPECT_NE(image.stretched(whole, 10, 10, false), nullptr);
    EXPECT_EQ(image.stretched(whole, 10, 10, true), nullptr) << "a copy to turn is stretched apart";

    ASSERT_NE(image.stretch(whole, 40, 40, false), nullptr);
    EXPECT_EQ(image.stretched(whole, 20, 20, false), nullptr) << "the one used longest ago makes room";
    for (int size : {10, 30, 40}) EXPECT_NE(image.stretched(whole, size, size, false), nullptr) << size;
}

}  // namespace
