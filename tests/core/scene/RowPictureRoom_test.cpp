// The room the checker gives a row's picture (tools/check/RowPicture.h), held to the rows as the
// app lays them out: a picture of the largest size it allows stays inside its row, between the
// screen's left edge and the row's texts, and one pixel more would not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "tests/core/scene/SoundListFixture.h"
#include "tools/check/RowPicture.h"

namespace {

namespace row = check::row;

class RowPictureRoomTest : public testsupport::SoundListFixture {
protected:
    // Two ready categories whose icon is `picture`, the first with two sounds that show it; the
    // picture is of the largest size the checker allows, in the writable directory.
    void openWithPictures(const std::string& picture) {
        testsupport::writePng(data.file(picture), row::kMostWidth, row::kMostHeight);
        const auto sound = [&](int n) {
            return "<key>" + std::to_string(n) +
                   "</key><dict><key>autor</key><string>Автор</string><key>text</key><string>Текст</string>"
                   "<key>picture</key><string>" +
                   picture + "</string><key>sound</key><string>memes_01.mp3</string><key>id_sound</key><string>" +
                   std::to_string(n) + "</string><key>coin</key><string>0</string></dict>";
        };
        std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
        for (int c = 0; c < 2; ++c) {
            xml += "<key>" + std::to_string(c) +
                   "</key><dict><key>file_in_device</key><string>1</string><key>name_in_menu</key><string>Меню " +
                   std::to_string(c) + "</string><key>image</key><string>" + picture +
                   "</string><key>name_sounds</key><dict>" + (c == 0 ? sound(0) + sound(1) : "") + "</dict></dict>";
        }
        testsupport::writeFile(data.file("download.plist"), xml + "</dict></plist>");
        launch({float(row::kFrameWidth), float(row::kFrameHeight)});
        scene().endLoadSettigs();
        scene().onClouseStartOkno(&scene());
    }

    // The list view's sprites that show `picture`, top row first.
    std::vector<engine::Sprite*> shown(const std::string& picture) const {
        std::vector<engine::Sprite*> sprites;
        for (engine::Node* node : find(*scene().listScrollView, [&](engine::Node* n) {
                 auto* sprite = dynamic_cast<engine::Sprite*>(n);
                 const std::string& file = sprite ? sprite->getFileName() : "";
                 return file.size() >= picture.size() &&
                        file.compare(file.size() - picture.size(), picture.size(), picture) == 0;
             })) {
            sprites.push_back(static_cast<engine::Sprite*>(node));
        }
        std::sort(sprites.begin(), sprites.end(),
                  [](engine::Sprite* a, engine::Sprite* b) { return a->getPositionY() > b->getPositionY(); });
        return sprites;
    }

    // The room the layout leaves the pictures, measured from the nodes: centred on their own, as far
    // as the nearer of the screen's left edge and the texts' left edge, and up to the next row.
    void expectTheCheckersRoom(const std::vector<engine::Sprite*>& pictures, float textLeft, const char* rows) {
        ASSERT_EQ(pictures.size(), 2u) << rows;
        const float x = pictures[0]->getPositionX();
        const float left = scene().visibleOrigin.x;
        const float width = 2 * std::min(x - left, textLeft - x);
        const float height = pictures[0]->getPositionY() - pictures[1]->getPositionY();
        EXPECT_NEAR(width, row::kRoomWidthPoints, 1e-3) << rows;
        EXPECT_NEAR(height, row::kRoomHeightPoints, 1e-3) << rows;

        const engine::Rect box = pictures[0]->getBoundingBox();
        EXPECT_GE(box.minX(), left) << rows << ": cut at the screen's edge";
        EXPECT_LE(box.maxX(), textLeft) << rows << ": over the texts";
        EXPECT_LE(box.size.height, height) << rows << ": over the next rows";
        // a pixel more on either side would not fit
        const float scale = engine::Director::getInstance()->getContentScaleFactor();
        EXPECT_GT(float(row::kMostWidth + 1) / scale, width) << rows;
        EXPECT_GT(float(row::kMostHeight + 1) / scale, height) << rows;
    }
};

TEST_F(RowPictureRoomTest, TheContentScaleIsTheOneTheCheckerCountsPixelsAt) {
    openWithPictures("room.png");
    EXPECT_NEAR(engine::Director::getInstance()->getContentScaleFactor(), row::kPixelsPerPoint, 1e-4);
    EXPECT_NEAR(scene().visibleOrigin.x, row::kVisibleLeft, 1e-3);
    EXPECT_NEAR(scene().layoutWidth, row::kLayoutWidth, 1e-3);
}

TEST_F(RowPictureRoomTest, AMenuIconOfTheLargestSizeAllowedFitsItsRowAndNoLarger) {
    openWithPictures("room.png");
    const auto labels = labelsWithText(*scene().listScrollView, "Меню 0");
    ASSERT_EQ(labels.size(), 1u);
    expectTheCheckersRoom(shown("room.png"), labels[0]->getBoundingBox().minX(), "menu rows");
}

TEST_F(RowPictureRoomTest, ASoundPictureOfTheLargestSizeAllowedFitsItsRowAndNoLarger) {
    openWithPictures("room.png");
    openCategory(0, 2);
    const auto authors = labelsWithText(*scene().listScrollView, "Автор");
    const auto texts = labelsWithText(*scene().listScrollView, "Текст");
    ASSERT_FALSE(authors.empty());
    ASSERT_FALSE(texts.empty());
    const float textLeft = std::min(authors[0]->getBoundingBox().minX(), texts[0]->getBoundingBox().minX());
    expectTheCheckersRoom(shown("room.png"), textLeft, "sound rows");
}

}  // namespace
