/*
 * Draws small scenes through RenderFixture and checks the frames pixel by pixel, along with the
 * counters in SdlCanvas::stats(). A pixel test builds its scene over a known background, calls
 * drawAndRead(), and then looks at the frame with at() or darkIn(), which see the last frame read.
 * Design points have y going up and frame pixels y going down, so coordinates are flipped on the
 * way. Where the canvas may take a shortcut, a second frame is drawn with SDL's software renderer
 * and differingFrom() must find no difference, while the counters show what work was done.
 */
#include "engine/render/SdlCanvas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlFonts.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/RenderFixture.h"

namespace {

using engine::Color4B;
using testsupport::sameColor;

// Its red of 67 is above the limit of 40 under which a pixel counts as dark, so the background
// never passes for black text.
constexpr Color4B kBackground{67, 104, 157, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

class SdlCanvasTest : public testsupport::RenderFixture {
protected:
    engine::Scene* sceneWithBackground() {
        engine::Scene* scene = runEmptyScene();
        engine::ColorLayer* layer = engine::ColorLayer::create(kBackground, 480, 320);
        scene->addChild(layer);
        return scene;
    }
    // Frame pixels of a design point on a 480 x 320 frame.
    Color4B at(float x, float y) const { return pixel(int(x), int(320 - y)); }
    // Dark pixels of the last frame in a design rectangle.
    int darkIn(float left, float bottom, float right, float top) const {
        int dark = 0;
        // Clamped to the frame so that labels reaching past its edges can be counted. The lowest y
        // is 1, not 0, because at() reads row 320 - y and the last row is 319.
        for (float x = std::max(0.f, left); x < std::min(480.f, right); ++x) {
            for (float y = std::max(1.f, bottom); y < std::min(320.f, top); ++y) dark += at(x, y).r < 40;
        }
        return dark;
    }
    // Pixels of the last frame read that differ from those of a 480 x 320 ARGB8888 frame.
    int differingFrom(const SDL_Surface& frame) const {
        // Both frames must be 480 x 320 with a design point to a pixel; the loops do not ask
        // either for its size.
        int differing = 0;
        for (int y = 0; y < 320; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.pixels) + y * frame.pitch);
            for (int x = 0; x < 480; ++x) {
                // ARGB8888 is a 32-bit value with alpha in the top byte, so 0xff43689d gives red
                // 0x43, green 0x68, blue 0x9d and alpha 0xff.
                const Color4B expected{uint8_t(row[x] >> 16), uint8_t(row[x] >> 8), uint8_t(row[x]),
                                       uint8_t(row[x] >> 24)};
                // An exact comparison, unlike the checks with sameColor(): a channel that is off
                // by one already counts.
                differing += pixel(x, y) != expected;
            }
        }
        return differing;
    }
    // The text is black so that darkIn() can count it. The label hangs from its top left corner at
    // (20, 300), so one of 200 x 100 covers x 20 to 220 and y 200 to 300.
    engine::Label* blackLabel(const std::string& text, engine::Size dimensions) {
        auto* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", 12, dimensions);
        label->setTextColor({0, 0, 0, 255});
        label->setAnchorPoint({0, 1});
        label->setPosition(20, 300);
        return label;
    }
};

// A paragraph repeated until the text holds at least `bytes` bytes.
std::string paragraphs(const std::string& paragraph, size_t bytes) {
    // Appends whole paragraphs and may run past `bytes`, so the size of the result is a multiple
    // of the paragraph's; the line count of the huge text test relies on that.
    std::string text;
    while (text.size() < bytes) text += paragraph;
    return text;
}

// the newline ends its last line, and takes room there as the font library wraps
const std::string kParagraph = "Смешной звук номер один, который никак не кончается и тянется на строки.\n";
// about 100,000 characters (two bytes a Cyrillic letter), and a megabyte
const size_t kHugeTexts[] = {200000, 1 << 20};

TEST_F(SdlCanvasTest, ASmallSceneShowsItsLayerSpriteLabelAndMenuItem) {
    engine::Scene* scene = sceneWithBackground();
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite, 1);
    engine::Label* label = engine::Label::createWithTTF("Добавить звук", "fonts/arial.ttf", 20);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(300, 200);
    scene->addChild(label, 1);
    engine::ImageMenuItem* item = engine::ImageMenuItem::create("green.png", "red.png");
    item->setPosition(400, 50);
    scene->addChild(engine::Menu::create({item}), 1);
    // The scene must be drawn and read back before any colour is looked at.
    drawAndRead();

    EXPECT_TRUE(sameColor(at(10, 10), kBackground));
    EXPECT_TRUE(sameColor(at(100, 100), kRed)) << "the sprite is centred on its position";
    // Centred on x 100, the 40 wide sprite ends at 120, so 125 is already background.
    EXPECT_TRUE(sameColor(at(125, 100), kBackground)) << "and is 40 x 20";
    EXPECT_TRUE(sameColor(at(400, 50), kGreen));
    const engine::Rect box = label->getBoundingBox();
    EXPECT_GT(box.size.width, 80);
    int dark = 0;
    for (float x = box.minX(); x < box.maxX(); ++x) {
        for (float y = box.minY(); y < box.maxY(); ++y) dark += at(x, y).r < 40;
    }
    EXPECT_GT(dark, 50) << "the text's pixels are inside the label's box";
    // Looks at a strip to the left of the box, stopping two points short of its edge, so that text
    // drawn outside the measured box would show.
    for (float x = box.minX() - 20; x < box.minX() - 2; ++x) EXPECT_TRUE(sameColor(at(x, box.midY()), kBackground));
}

TEST_F(SdlCanvasTest, APortraitFrameShowsTheMiddleOfTheCanvasAndDrawsNothingOutsideIt) {
    // The canvas's 320 points fill the 1920 pixels of height at six pixels each, which leaves 1080
    // / 6 = 180 points of the 480 in view, from 150 to 330.
    useFrame(1080, 1920);
    engine::Scene* scene = sceneWithBackground();
    engine::Sprite* corner = engine::Sprite::create("red.png");
    corner->setAnchorPoint({0, 0});
    corner->setPosition(150, 0);  // the visible area's lower-left corner
    scene->addChild(corner, 1);
    engine::Sprite* outside = engine::Sprite::create("green.png");
    // It reaches from x 40 to 80, well clear of the visible area, so skipping it cannot change a
    // pixel.
    outside->setPosition(60, 160);  // left of the visible 150..330
    scene->addChild(outside, 1);
    drawAndRead();

    // six frame pixels per design point: the 40 x 20 sprite covers 240 x 120 pixels at the bottom left
    EXPECT_TRUE(sameColor(pixel(2, 1917), kRed));
    // Just inside the sprite's far corner: 237 is under 240, and 1920 - 1803 = 117 is under 120.
    // The next two points lie just past its right and its top edge.
    EXPECT_TRUE(sameColor(pixel(237, 1803), kRed));
    EXPECT_TRUE(sameColor(pixel(245, 1917), kBackground));
    EXPECT_TRUE(sameColor(pixel(2, 1795), kBackground));
    EXPECT_EQ(canvas().stats().imagesDrawn, 1) << "the sprite outside the visible area is not drawn";
}

TEST_F(SdlCanvasTest, RotationScaleAndOpacityApply) {
    engine::Scene* scene = sceneWithBackground();
    engine::Sprite* turned = engine::Sprite::create("red.png");
    turned->setPosition(100, 100);
    // A quarter turn about the centre makes the 40 x 20 sprite cover x 90 to 110 and y 80 to 120,
    // so (100, 117) is inside only if it turned, and (115, 100) only if it did not.
    turned->setRotation(90);
    scene->addChild(turned, 1);
    engine::Sprite* scaled = engine::Sprite::create("green.png");
    scaled->setAnchorPoint({0, 0});
    scaled->setPosition(300, 100);
    // With the anchor in the lower left corner it grows up and to the right, over x 300 to 380 and
    // y 100 to 140.
    scaled->setScale(2);
    scene->addChild(scaled, 1);
    engine::Sprite* faint = engine::Sprite::create("green.png");
    faint->setPosition(400, 250);
    faint->setOpacity(0);
    scene->addChild(faint, 1);
    drawAndRead();

    EXPECT_TRUE(sameColor(at(100, 117), kRed)) << "turned upright: 20 wide, 40 high";
    EXPECT_TRUE(sameColor(at(115, 100), kBackground));
    EXPECT_TRUE(sameColor(at(338, 138), kGreen)) << "twice its size from its corner";
    EXPECT_TRUE(sameColor(at(400, 250), kBackground)) << "fully transparent";
}

TEST_F(SdlCanvasTest, AScrollViewClipsItsContentToItsViewOverItsBackground) {
    engine::Scene* scene = sceneWithBackground();
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({200, 100});
    view->setBackgroundColor({255, 255, 255});
    view->setPosition(50, 50);
    view->setInnerContainerSize({200, 300});
    // The inner container is 300 high in a view of 100, so its top 100 points show: inner y 200 to
    // 300 appear at y 50 to 150 of the scene.
    view->scrollToTop();  // inner y -200
    scene->addChild(view, 1);
    engine::Sprite* row = engine::Sprite::create("red.png");
    // In the scene its centre is at y 50 - 200 + 300 = 150, the view's top edge. It spans 140 to
    // 160, so y 145 must be red and y 155 cut away.
    row->setPosition(100, 300);  // straddles the view's top edge at inner y 300
    view->addChild(row);
    drawAndRead();

    EXPECT_TRUE(sameColor(at(60, 60), {255, 255, 255, 255}));
    EXPECT_TRUE(sameColor(at(150, 145), kRed)) << "inside the view";
    EXPECT_TRUE(sameColor(at(150, 155), kBackground)) << "clipped above the view";
}

TEST_F(SdlCanvasTest, AFixedWidthWrapsTheTextAndAFixedHeightCutsItOff) {
    engine::Scene* scene = sceneWithBackground();
    auto* label = engine::Label::createWithTTF("один два три четыре пять шесть", "fonts/arial.ttf", 12);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 1});
    label->setPosition(20, 300);
    scene->addChild(label, 1);
    // This label is never added to the scene; it serves to measure one line in the same font and
    // size.
    const float oneLine = engine::Label::createWithTTF("один", "fonts/arial.ttf", 12)->getContentSize().height;
    label->setWidth(80);
    EXPECT_EQ(label->getContentSize().width, 80);
    EXPECT_GT(label->getContentSize().height, 2.5f * oneLine) << "wrapped onto several lines";

    // One line of room for a text that has just been shown to need several. The top stays at y
    // 300, so the lines cut off would have been below 300 - oneLine.
    label->setHeight(oneLine);
    drawAndRead();
    int darkBelow = 0;
    for (float x = 20; x < 100; ++x) {
        // Stops a point short of the line's lower edge, so that the edge itself is not judged.
        for (float y = 200; y < 300 - oneLine - 1; ++y) darkBelow += at(x, y).r < 40;
    }
    EXPECT_EQ(darkBelow, 0) << "the lines past the fixed height are not drawn";
}

TEST_F(SdlCanvasTest, SteadyFramesMakeNoTextureAndSetNoText) {
    engine::Scene* scene = sceneWithBackground();
    auto* label = engine::Label::createWithTTF("30", "fonts/arial.ttf", 7);
    label->setPosition(300, 300);
    scene->addChild(label, 1);
    scene->addChild(engine::Sprite::create("red.png"), 1);
    step(1);
    // A copy, not a reference, as the canvas goes on counting during the steps compared with it.
    const engine::SdlCanvas::Stats first = canvas().stats();
    EXPECT_EQ(first.textsRendered, 1);
    // A hundred frames of an unchanged scene must reuse the texture of the sprite and that of the
    // text.
    step(100);
    EXPECT_EQ(canvas().stats().texturesCreated, first.texturesCreated);
    EXPECT_EQ(canvas().stats().textsRendered, first.textsRendered);

    label->setString("50");
    step(1);
    EXPECT_EQ(canvas().stats().textsRendered, 2) << "a new text is set once";
    // Sets the string it already has, which must not count as a new text; the colour set next
    // changes, yet the count has to stay at 2.
    label->setString("50");
    label->setTextColor({10, 10, 10, 255});
    step(3);
    EXPECT_EQ(canvas().stats().textsRendered, 2) << "the same text is not set again, and a colour only tints it";
}

TEST_F(SdlCanvasTest, APictureDrawnAtAnotherSizeIsStretchedOnceForTheFramesThatShowItSo) {
    useFrame(480, 320, 2);  // two image pixels a design point: the art shows 72.5 x 72.5
    engine::Scene* scene = sceneWithBackground();
    // art with detail: a picture of one colour is filled, never stretched
    engine::Sprite* sprite = engine::Sprite::create(std::string(SOUNDBOARD_CONTENT_DIR) + "/memes_01.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite, 1);
    step(5);
    // Five frames, one stretch: the stretched copy is kept from frame to frame.
    EXPECT_EQ(canvas().stats().imagesStretched, 1);
    sprite->setPosition(200, 150);
    step(5);
    EXPECT_EQ(canvas().stats().imagesStretched, 1) << "moved, it keeps its size";
    // Another scale means another size in pixels, 108.75 instead of 72.5, so the kept copy no
    // longer serves and a second stretch is due.
    sprite->setScale(1.5f);
    step(1);
    EXPECT_EQ(canvas().stats().imagesStretched, 2);
}

TEST_F(SdlCanvasTest, APictureCutByAClipShowsAsTheRendererStretchesIt) {
    // Two image pixels go to a design point, but the frame still has one pixel to a point, so
    // design sizes can be used as frame sizes below.
    useFrame(480, 320, 2);
    engine::Scene* scene = sceneWithBackground();
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({200, 100});
    view->setPosition(50, 50);
    view->setInnerContainerSize({200, 100});
    scene->addChild(view, 1);
    // shipped art, 145 x 145 pixels: 72.5 points across, straddling the view's top edge
    const std::string art = std::string(SOUNDBOARD_CONTENT_DIR) + "/memes_01.png";
    engine::Sprite* sprite = engine::Sprite::create(art);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(50, 100);
    view->addChild(sprite);
    // The centre is at 50 + 50 = 100 across and 50 + 100 = 150 up. Half of 72.5 less gives the
    // origin (63.75, 113.75), and the top at 186.25 lies above the view's edge at 150. The
    // comparison frame below is built on these numbers, so they are checked first.
    const engine::Rect box = sprite->getWorldBoundingBox();
    ASSERT_EQ(box.origin, engine::Vec2(63.75f, 113.75f));
    ASSERT_EQ(box.size, engine::Size(72.5f, 72.5f));
    drawAndRead();

    // the same frame from SDL's software renderer alone: the background, the clip, one stretching copy
    engine::SdlSurface frame(SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888));
    // Declared after the surface it draws on, and the texture after the renderer, so that they are
    // destroyed in the reverse order, each before what it depends on.
    engine::SdlRenderer renderer(SDL_CreateSoftwareRenderer(frame.get()));
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(renderer.get(), nullptr);
    // The view spans y 50 to 150 upwards, so its top is row 320 - 150 = 170 counted downwards.
    const SDL_Rect clip{50, 170, 200, 100};
    SDL_RenderSetClipRect(renderer.get(), &clip);
    std::string error;
    engine::SdlSurface pixels = engine::readPng(art, error);
    engine::SdlTexture texture(SDL_CreateTextureFromSurface(renderer.get(), pixels.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // SDL wants the upper edge measured from the top: 320 - 113.75 - 72.5 = 133.75. The fractions
    // are kept, as rounding them here could move the edge by a pixel.
    const SDL_FRect target{63.75f, 320 - 113.75f - 72.5f, 72.5f, 72.5f};
    SDL_RenderCopyExF(renderer.get(), texture.get(), nullptr, &target, 0, nullptr, SDL_FLIP_NONE);
    // SDL may queue its drawing commands; flushing makes sure they have reached the surface before
    // its pixels are read directly.
    SDL_RenderFlush(renderer.get());
    EXPECT_EQ(differingFrom(*frame), 0);
}

TEST_F(SdlCanvasTest, APictureOfOneOpaqueColourShowsAsTheRendererCopiesItWithNoCopyOfItsSize) {
    // Four equal rows of four equal pixels, opaque since the last byte of the colour is ff. With
    // one image pixel to a point, a scale of 410.25 makes it 1641 points wide.
    testsupport::writePng(resources.file("plain.png"), 4, 4, 0xc8966aff);
    struct Case {
        const char* name;
        float scale;
        engine::Vec2 position;
        engine::Color3B tint;
        bool clipped;
    };
    // The scales and positions are mostly fractional, so the edges fall between pixels and a fill
    // has to round them as the renderer's copy does. At 137.3 the picture is 549.2 points across,
    // and its centre near the frame's upper left corner leaves part of the frame uncovered.
    const Case cases[] = {
        {"over the whole frame, larger than it", 410.25f, {240, 160}, {255, 255, 255}, false},
        {"larger than the frame, off its corner", 137.3f, {10.4f, 300.7f}, {255, 255, 255}, false},
        {"tinted, inside the frame", 20.6f, {200.3f, 100.9f}, {128, 64, 250}, false},
        {"larger than the frame, cut by a clip", 300.5f, {100, 100}, {90, 255, 17}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = sceneWithBackground();
        // The sprite goes into the scene itself or, in the clipped case, into the view; its world
        // box is taken afterwards, so the comparison needs no separate arithmetic.
        engine::Node* parent = scene;
        const SDL_Rect clip{50, 170, 200, 100};  // the view's, in frame pixels
        if (c.clipped) {
            engine::ScrollView* view = engine::ScrollView::create();
            view->setContentSize({200, 100});
            view->setPosition(50, 50);
            view->setInnerContainerSize({200, 100});
            scene->addChild(view, 1);
            parent = view;
        }
        engine::Sprite* sprite = engine::Sprite::create("plain.png");
        sprite->setScale(c.scale);
        sprite->setPosition(c.position.x, c.position.y);
        sprite->setColor(c.tint);
        parent->addChild(sprite, 1);
        drawAndRead();
        // The picture must appear without a stretched copy, which at these scales would be as
        // large as the picture and not just the part in view.
        EXPECT_EQ(canvas().stats().imagesStretched, 0);

        engine::SdlSurface frame(SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888));
        engine::SdlRenderer renderer(SDL_CreateSoftwareRenderer(frame.get()));
        // The background is opaque, so filling with it gives the same result with or without
        // blending.
        SDL_SetRenderDrawColor(renderer.get(), kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderFillRect(renderer.get(), nullptr);
        if (c.clipped) SDL_RenderSetClipRect(renderer.get(), &clip);
        std::string error;
        engine::SdlSurface pixels = engine::readPng(resources.file("plain.png"), error);
        engine::SdlTexture texture(SDL_CreateTextureFromSurface(renderer.get(), pixels.get()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        // The tint multiplies each channel over 255: a red of 200 under a tint of 128 becomes
        // about 100.
        SDL_SetTextureColorMod(texture.get(), c.tint.r, c.tint.g, c.tint.b);
        const engine::Rect box = sprite->getWorldBoundingBox();
        // The box's upper edge, maxY, becomes the top of the target once y is flipped.
        const SDL_FRect target{box.minX(), 320 - box.maxY(), box.size.width, box.size.height};
        SDL_RenderCopyExF(renderer.get(), texture.get(), nullptr, &target, 0, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(renderer.get());
        EXPECT_EQ(differingFrom(*frame), 0);
    }
}

TEST_F(SdlCanvasTest, WhatLiesUnderAnOpaqueCoverOfTheWholeFrameIsNeitherDrawnNorLoaded) {
    // The two pictures differ in alpha alone, ff against c0, so the veil shows that one colour is
    // not enough: the cover must be opaque as well.
    testsupport::writePng(resources.file("cover.png"), 4, 4, 0x2040a0ff);
    testsupport::writePng(resources.file("veil.png"), 4, 4, 0x2040a0c0);
    struct Case {
        const char* name;
        const char* image;
        float scale;
        bool clipped;
        bool hides;
    };
    // At 119.75 the cover is 479 points wide and misses the frame's full width. The clipped one is
    // large enough and its view spans the frame, yet a picture in a clip is not taken to hide
    // anything.
    const Case cases[] = {
        {"an opaque picture of one colour over the whole frame", "cover.png", 121, false, true},
        {"a translucent one", "veil.png", 121, false, false},
        {"one a pixel short of the frame's width", "cover.png", 119.75f, false, false},
        {"one in a clip", "cover.png", 121, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts expected below are totals and not differences, so each case has to begin with
        // a canvas that has loaded nothing.
        useFrame(480, 320);
        engine::Scene* scene = sceneWithBackground();
        engine::Sprite* art = engine::Sprite::create(std::string(SOUNDBOARD_CONTENT_DIR) + "/memes_01.png");
        art->setPosition(240, 160);
        scene->addChild(art, 1);
        engine::Node* parent = scene;
        if (c.clipped) {
            engine::ScrollView* view = engine::ScrollView::create();
            view->setContentSize({480, 320});
            view->setInnerContainerSize({480, 320});
            scene->addChild(view, 2);
            parent = view;
        }
        engine::Sprite* cover = engine::Sprite::create(c.image);
        cover->setScale(c.scale);  // 4 x 121 = 484 points over a frame of 480 x 320
        cover->setPosition(240, 160);
        parent->addChild(cover, 2);
        drawAndRead();
        // One image means the cover alone, two mean the art was drawn beneath it.
        EXPECT_EQ(canvas().stats().imagesDrawn, c.hides ? 1 : 2);
        EXPECT_EQ(canvas().stats().texturesCreated, c.hides ? 1 : 2) << "the art under it loaded";
        if (c.hides) {
            // Opposite corners of the frame, rows 319 and 1, must both show the cover, so nothing
            // was left out at the edges.
            EXPECT_EQ(at(0, 1), (Color4B{0x20, 0x40, 0xa0, 255}));
            EXPECT_EQ(at(479, 319), (Color4B{0x20, 0x40, 0xa0, 255}));
            // uncovered, the art shows in the next frame
            cover->setVisible(false);
            drawAndRead();
            EXPECT_EQ(canvas().stats().imagesDrawn, 1);
            EXPECT_NE(at(240, 160), (Color4B{0x20, 0x40, 0xa0, 255}));
        }
    }
}

TEST_F(SdlCanvasTest, ATranslucentColourOnTheClearedFrameShowsAsBlendedOverBlack) {
    const Color4B translucent{67, 104, 157, 235};
    runEmptyScene()->addChild(engine::ColorLayer::create(translucent, 300, 200));
    drawAndRead();
    // Kept now, because the next drawAndRead() replaces the frame that at() looks at.
    const Color4B alone = at(100, 100);

    engine::Scene* scene = runEmptyScene();
    // The same layer over an explicit black one gives the value that blending has to produce. Both
    // are compared exactly, so a rounding difference of one level fails.
    scene->addChild(engine::ColorLayer::create({0, 0, 0, 255}, 480, 320));
    scene->addChild(engine::ColorLayer::create(translucent, 300, 200));
    drawAndRead();
    EXPECT_EQ(alone, at(100, 100)) << "as the renderer blends it over black drawn before";
    // Outside the 300 x 200 layer the black one is left as it was.
    EXPECT_EQ(at(400, 300), (Color4B{0, 0, 0, 255}));
}

TEST_F(SdlCanvasTest, AHugeTextOfAFixedWidthMeasuresAsItsLinesAndSetsOnlyWhatTheScreenShows) {
    for (const size_t bytes : kHugeTexts) {
        SCOPED_TRACE(bytes);
        engine::Scene* scene = sceneWithBackground();
        const std::string text = paragraphs(kParagraph, bytes);
        engine::Label* label = blackLabel(text, {200, 0});
        scene->addChild(label, 1);

        // the font library's own wrapping of one paragraph gives its lines
        TTF_Font* font = engine::SdlFonts::shared().font(resources.file("fonts/arial.ttf"), 12);
        // Uses the label's font, size and width, so the wrapping is the same; the colour has no
        // part in the measuring.
        engine::SdlSurface one(TTF_RenderUTF8_Blended_Wrapped(font, kParagraph.c_str(), {255, 255, 255, 255}, 200));
        ASSERT_TRUE(one);
        int width = 0, height = 0;
        TTF_SizeUTF8(font, kParagraph.c_str(), &width, &height);
        const int skip = TTF_FontLineSkip(font), row = std::max(height, skip);
        // Every line but one adds a line skip to the height, and the remaining one takes `row`.
        // With a row and skip of 14, a height of 56 gives (56 - 14) / 14 + 1 = 4 lines.
        const int linesEach = (one->h - row) / skip + 1;
        ASSERT_GT(linesEach, 1);
        const size_t count = text.size() / kParagraph.size();
        // All lines of all paragraphs are stacked as one block, so the taller row is counted once
        // and the line skip for each of the others.
        EXPECT_EQ(label->getContentSize().height, float(row + skip * (int(count) * linesEach - 1)));

        // The text set for the size before this one may already be in the counter, so the growth
        // is compared and not the total.
        const int64_t before = canvas().stats().textPixels;
        drawAndRead();
        EXPECT_LE(canvas().stats().textPixels - before, 200 * 2 * 320) << "no more than twice the screen's height";
        EXPECT_GT(darkIn(20, 200, 220, 300), 200) << "its first lines show";

        // half way down, the lines there show
        label->setPosition(20, 300 + label->getContentSize().height / 2);
        const int64_t moved = canvas().stats().textPixels;
        drawAndRead();
        // The same limit as at the top of the text: the cost must depend on the screen and not on
        // how far down the lines are.
        EXPECT_LE(canvas().stats().textPixels - moved, 200 * 2 * 320);
        EXPECT_GT(darkIn(20, 0, 220, 320), 500);
    }
}

TEST_F(SdlCanvasTest, AHugeTextOfAFixedSizeSetsOnlyTheLinesThatFit) {
    for (const size_t bytes : kHugeTexts) {
        SCOPED_TRACE(bytes);
        engine::Scene* scene = sceneWithBackground();
        engine::Label* label = blackLabel(paragraphs(kParagraph, bytes), {200, 100});
        scene->addChild(label, 1);
        // With both sides fixed the box is what was asked for, however long the text.
        EXPECT_EQ(label->getContentSize(), (engine::Size{200, 100}));

        const int64_t before = canvas().stats().textPixels;
        drawAndRead();
        // 200 wide and 100 high, with 20 more for a last line that begins inside the box and ends
        // below it.
        EXPECT_LE(canvas().stats().textPixels - before, 200 * (100 + 20)) << "the label's box and a line";
        EXPECT_GT(darkIn(20, 200, 220, 300), 500);
        // The box ends at y 200, so a dark pixel below it would come from a line that should have
        // been cut.
        EXPECT_EQ(darkIn(20, 0, 220, 199), 0) << "nothing past the fixed height";
    }
}

TEST_F(SdlCanvasTest, AHugeLineOfNoFixedSizeSetsNoMoreThanTheScreenShows) {
    engine::Scene* scene = sceneWithBackground();
    std::string text;
    while (text.size() < (1 << 20)) text += "слово ";
    // With no width given the text stays a single line, so here it is the width that grows far
    // past the screen.
    engine::Label* label = blackLabel(text, {});
    scene->addChild(label, 1);
    int width = 0, height = 0;
    TTF_SizeUTF8(engine::SdlFonts::shared().font(resources.file("fonts/arial.ttf"), 12), text.c_str(), &width, &height);
    // The size must still be that of the whole text, though only a part of it is set when it is
    // drawn.
    EXPECT_EQ(label->getContentSize(), (engine::Size{float(width), float(height)}));

    drawAndRead();
    EXPECT_LE(canvas().stats().textPixels, 2 * 480 * height) << "no more than twice the screen's width";
    // The label starts at x 20 and hangs from y 300, so this strip crosses nearly the whole frame.
    EXPECT_GT(darkIn(20, 280, 470, 300), 300) << "the line shows across the screen";
}

}  // namespace
