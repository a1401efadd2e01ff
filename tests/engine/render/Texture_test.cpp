/*
 * Checks which picture sizes Texture::load accepts, using tiny PNG files whose headers claim other
 * sizes than their data holds.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

// A PNG that declares width x height over one pixel's data: the engine reads only the header.
std::string declaring(const testsupport::TempDir& folder, uint32_t width, uint32_t height) {
    const std::string path = folder.file("declared.png");
    testsupport::writePng(path, 1, 1);
    std::string bytes = testsupport::readFile(path);
    for (int i = 0; i < 4; ++i) {
        // A PNG's width and height are four bytes each, highest byte first, at offsets 16 and 20.
        // For 4096 the bytes are 0, 0, 16, 0.
        bytes[size_t(16 + i)] = char(width >> (24 - 8 * i));
        bytes[size_t(20 + i)] = char(height >> (24 - 8 * i));
    }
    testsupport::writeFile(path, bytes);
    return path;
}

TEST(Texture, APictureIsRefusedAtItsHeaderPastThePixelBudgetOrTheSideCap) {
    const testsupport::TempDir folder;
    struct Case {
        uint32_t width, height;
        bool loads;
    };
    // 4096 x 4096 and 16384 x 1024 both make 16777216 pixels and load; 4097 x 4096 is one row
    // over. 16385 x 1 has few pixels but too long a side, and a zero side is refused too.
    for (const Case& c : {Case{4096, 4096, true}, Case{16384, 1024, true}, Case{4097, 4096, false},
                          Case{16384, 16384, false}, Case{16385, 1, false}, Case{0, 10, false}}) {
        const engine::RefPtr<engine::Texture> texture = engine::Texture::load(declaring(folder, c.width, c.height));
        EXPECT_EQ(texture != nullptr, c.loads) << c.width << " x " << c.height;
    }
}

}  // namespace
