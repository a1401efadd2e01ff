/*
 * Tests how sprites and image menu items get their image and size, and how textures are shared
 * through the director's cache. Images come from the fixture's resources, either by short name or
 * by absolute path. Sizes tell which image is in use, because box.png, small.png and tall.png
 * differ in theirs.
 */
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include "engine/nodes/ImageMenuItem.h"
#include "tests/support/EngineFixture.h"

namespace {

class SpriteTest : public testsupport::EngineFixture {};

TEST_F(SpriteTest, ContentSizeIsThePixelSizeOverTheContentScale) {
    director()->setContentScaleFactor(2);
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("box.png");
    // create() gives null when the image cannot be loaded, so stop here before the pointer is
    // used.
    ASSERT_TRUE(sprite);
    // The image is 40 by 20 pixels, and a content scale of 2 halves both.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 10));
}

TEST_F(SpriteTest, AMissingImageMakesNoSprite) {
    EXPECT_EQ(engine::Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(engine::Sprite::create(resources.file("missing.png")), nullptr);
    EXPECT_NE(engine::Sprite::create(resources.file("box.png")), nullptr) << "absolute paths work too";
}

TEST_F(SpriteTest, ReplacingTheImageKeepsPlaceAndTagAndTakesTheNewSize) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("box.png");
    sprite->setPosition(5, 6);
    sprite->setTag(88);
    EXPECT_TRUE(sprite->setTexture("tall.png"));
    EXPECT_EQ(sprite->getFileName(), "tall.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 60));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(sprite->getTag(), 88);
    // A failed replacement reports false and leaves the sprite with its previous image.
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->getFileName(), "tall.png");
}

TEST_F(SpriteTest, SpritesShareOneTextureAndPurgeDropsTheUnusedOnes) {
    {
        engine::RefPtr<engine::Sprite> a = engine::Sprite::create("box.png");
        engine::RefPtr<engine::Sprite> b = engine::Sprite::create("box.png");
        EXPECT_EQ(a->getTexture(), b->getTexture());
        // Drops the pool's hold on the sprites, leaving a and b as their owners. Without this they
        // would outlive the block, and the last purge would still find the texture in use.
        engine::AutoreleasePool::shared().drain();
        director()->purgeCachedData();
        // The cache knows the texture by its full path, although the sprites asked for it by short
        // name.
        EXPECT_TRUE(director()->getTextureCache().contains(resources.file("box.png")));
    }
    director()->purgeCachedData();
    EXPECT_FALSE(director()->getTextureCache().contains(resources.file("box.png")));
}

TEST_F(SpriteTest, AMenuItemShowsTheImageOfItsState) {
    engine::RefPtr<engine::ImageMenuItem> item = engine::ImageMenuItem::create("box.png", "small.png", "tall.png");
    EXPECT_EQ(item->getShownImage(), "box.png");
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 20));
    item->selected();
    EXPECT_EQ(item->getShownImage(), "small.png");
    // The item is still selected here, so this also shows that the disabled image wins over the
    // selected one.
    item->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), "tall.png");

    // Setting new images does not enable the item again, and its size now follows the new normal
    // image.
    item->initWithNormalImage("small.png", "box.png", "", nullptr);
    EXPECT_EQ(item->getShownImage(), "small.png") << "disabled without a disabled image shows normal";
    EXPECT_EQ(item->getContentSize(), engine::Size(10, 10));
}

}  // namespace
