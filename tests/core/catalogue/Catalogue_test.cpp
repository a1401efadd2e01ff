#include "core/catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "tests/support/SceneFixture.h"

namespace {

TEST(Catalogue, OnlyRelativeNamesThatStayInTheirDirectoryAreFiles) {
    struct Case {
        const char* name;
        bool contained;
    };
    const Case cases[] = {
        {"icon.png", true},       {"icons/cat.png", true},    {"a..b.png", true},       {"..png", true},
        {"", false},              {"/etc/passwd", false},     {"../secret.png", false}, {"icons/../../x", false},
        {"..", false},            {"a/..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isContainedFileName(c.name), c.contained) << c.name;
}

class MalformedCatalogueTest : public testsupport::SceneFixture {};

TEST_F(MalformedCatalogueTest, MissingRecordsKeysAndEscapingNamesNeitherCrashNorReachOutside) {
    testsupport::TempDir outside;
    testsupport::writePng(outside.file("evil.png"), 20, 20);
    const std::string escaping = "../" + outside.path().substr(outside.path().find("soundboard-")) + "evil.png";
    testsupport::writeFile(data.file("download.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>0</key><dict><key>file_in_device</key><string>1</string><key>image</key><string>)" +
                                                             outside.file("evil.png") + R"(</string></dict>
  <key>1</key><dict><key>file_in_device</key><integer>1</integer><key>name_in_menu</key><string>Кино</string>
    <key>image</key><string>)" + escaping + R"(</string></dict>
  <key>3</key><dict><key>file_in_device</key><string>0</string></dict>
  <key>x</key><string>not a record</string>
  <key>4</key><dict/>
</dict></plist>)");
    launch();
    scene().endLoadSettigs();
    EXPECT_EQ(scene().downloadCount, 0) << "no pack without an archive";
    EXPECT_EQ(labelsWithText(*scene().listScrollView, "Кино").size(), 1u);
    const auto fromOutside = find(scene(), [](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        return sprite && sprite->getFileName().find("evil.png") != std::string::npos;
    });
    EXPECT_TRUE(fromOutside.empty());
    EXPECT_EQ(labelsWithText(*scene().menuList, "Добавить звук").size(), 1u) << "the add-sound row still closes the menu";
}

}  // namespace
