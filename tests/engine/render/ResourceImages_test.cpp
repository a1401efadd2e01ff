// Every image the app ships, laid out at the size the app shows it, on pages written to the build's
// screenshots folder for a person to look at; and a check that each one loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/RenderFixture.h"

namespace {

namespace fs = std::filesystem;

class ResourceImagesTest : public testsupport::RenderFixture {};

// the app's own and the demo content's
std::vector<std::string> shippedImages() {
    std::vector<std::string> names;
    for (const char* folder : {SOUNDBOARD_RESOURCE_DIR, SOUNDBOARD_CONTENT_DIR}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ResourceImagesTest, EveryShippedImageLoadsAndIsShownOnContactSheets) {
    engine::FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
    engine::FileUtils::shared().setContentRoot(SOUNDBOARD_CONTENT_DIR);
    useFrame(1920, 1280, 2048.f / 480);  // the whole 480 x 320 canvas, at the large content scale
    const std::vector<std::string> names = shippedImages();
    ASSERT_GT(names.size(), 40u);
    fs::create_directories(SOUNDBOARD_SCREENSHOT_DIR);

    size_t next = 0;
    for (int page = 1; next < names.size(); ++page) {
        engine::Scene* scene = runEmptyScene();
        scene->addChild(engine::ColorLayer::create({67, 104, 157, 255}, 480, 320));
        float x = 4, y = 316, rowHeight = 0;
        for (; next < names.size(); ++next) {
            engine::Sprite* sprite = engine::Sprite::create(names[next]);
            ASSERT_NE(sprite, nullptr) << names[next];
            const engine::Size size = sprite->getContentSize();
            // big backdrops and tiles are shown at most 120 points wide
            const float scale = std::min(1.f, 120 / std::max(size.width, size.height));
            const float width = std::max(size.width * scale, 40.f), height = size.height * scale + 8;
            if (x + width > 476) {
                x = 4;
                y -= rowHeight + 4;
                rowHeight = 0;
            }
            if (y - height < 0) break;
            sprite->setAnchorPoint({0, 1});
            sprite->setScale(scale);
            sprite->setPosition(x, y);
            scene->addChild(sprite);
            auto* caption = engine::Label::createWithTTF(names[next], "fonts/arial.ttf", 4);
            caption->setAnchorPoint({0, 0});
            caption->setPosition(x, y - height);
            scene->addChild(caption);
            x += width + 6;
            rowHeight = std::max(rowHeight, height);
        }
        director()->drawFrame();
        EXPECT_TRUE(director()->saveScreenshot(std::string(SOUNDBOARD_SCREENSHOT_DIR) + "/images-" +
                                               std::to_string(page) + ".png"));
    }
}

}  // namespace
