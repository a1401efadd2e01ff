/*
 * Checks what a texture cache keeps of textures it has purged. The tests load a picture, drop
 * every outside reference, purge, and then change the file on disk, so the size that comes back
 * tells whether the cache remembered the picture or read the file again.
 */
#include "engine/app/TextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Holds nothing: the tests look only at whether a texture has renderer data.
struct Pixels : engine::Texture::RendererData {};

class TextureCacheTest : public ::testing::Test {
protected:
    // Loads the image, gives it pixels as a renderer would, and lets it go: no node holds it.
    void loadAndLetGo(engine::TextureCache& cache, const std::string& path) {
        // This reference ends with the function, which leaves the texture unused and open to the
        // next purge.
        engine::RefPtr<engine::Texture> texture = cache.texture(path);
        ASSERT_TRUE(texture);
        texture->setRendererData(std::make_unique<Pixels>());
    }
    // Asking for the size also loads the texture into the cache; one that cannot be had gives an
    // empty size.
    engine::Size sizeOf(engine::TextureCache& cache, const std::string& path) {
        engine::RefPtr<engine::Texture> texture = cache.texture(path);
        return texture ? engine::Size(float(texture->pixelWidth()), float(texture->pixelHeight())) : engine::Size();
    }

    testsupport::TempDir dir;
};

TEST_F(TextureCacheTest, ATextureRemovedByAPurgeComesBackWithoutARead) {
    engine::TextureCache cache;
    const std::string path = dir.file("a.png");
    testsupport::writePng(path, 40, 20);
    loadAndLetGo(cache, path);
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.contains(path));

    // what the file holds now does not matter: it is not read
    testsupport::writeFile(path, "not a picture");
    engine::RefPtr<engine::Texture> again = cache.texture(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixelWidth(), 40);
    EXPECT_EQ(again->pixelHeight(), 20);
    EXPECT_EQ(again->rendererData(), nullptr) << "its pixels went with the purge";
    EXPECT_TRUE(cache.contains(path));
}

TEST_F(TextureCacheTest, ForgottenTexturesAreReadAfresh) {
    engine::TextureCache cache;
    const std::string path = dir.file("a.png");
    testsupport::writePng(path, 40, 20);
    loadAndLetGo(cache, path);
    cache.removeUnusedTextures();
    testsupport::writePng(path, 10, 30);  // a pack brought another picture under the same name
    // Without this call the remembered 40 x 20 would come back, as in the test above.
    cache.forgetRemovedTextures();
    EXPECT_EQ(sizeOf(cache, path), engine::Size(10, 30));
}

TEST_F(TextureCacheTest, OnlyTheTexturesRemovedLastAreRemembered) {
    // Room to remember two removed textures.
    engine::TextureCache cache(2);
    const std::string paths[] = {dir.file("a.png"), dir.file("b.png"), dir.file("c.png")};
    for (const std::string& path : paths) {
        testsupport::writePng(path, 40, 20);
        loadAndLetGo(cache, path);
        // Purging after each load fixes the order of removal: a, b, c. The third removal pushes
        // out a.
        cache.removeUnusedTextures();
    }
    // With every file now 10 x 10, a size of 40 x 20 can come only from memory.
    for (const std::string& path : paths) testsupport::writePng(path, 10, 10);
    EXPECT_EQ(sizeOf(cache, paths[0]), engine::Size(10, 10)) << "removed first, forgotten: read again";
    EXPECT_EQ(sizeOf(cache, paths[1]), engine::Size(40, 20));
    EXPECT_EQ(sizeOf(cache, paths[2]), engine::Size(40, 20));
}

}  // namespace
