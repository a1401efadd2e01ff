#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

using engine::FileUtils;

TEST(FileUtils, DirectoriesAlwaysEndWithASeparator) {
    FileUtils files;
    files.setWritablePath("/tmp/data");
    files.setResourceRoot("/opt/res/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/data/");
    EXPECT_EQ(files.resourceRoot(), "/opt/res/");
}

TEST(FileUtils, FullPathsResolveUnderTheResourceRootOnlyForFilesThatExist) {
    testsupport::TempDir resources;
    testsupport::writeFile(resources.file("7.mp3"), "x");
    std::filesystem::create_directory(resources.file("fonts"));
    FileUtils files;
    files.setResourceRoot(resources.path());
    EXPECT_EQ(files.fullPathForFilename("7.mp3"), resources.file("7.mp3"));
    EXPECT_EQ(files.fullPathForFilename(resources.file("7.mp3")), resources.file("7.mp3"));
    EXPECT_EQ(files.fullPathForFilename("missing.mp3"), "");
    EXPECT_EQ(files.fullPathForFilename("fonts"), "") << "a directory is not a file";
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST(FileUtils, AnAtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    testsupport::TempDir dir;
    const std::string path = dir.file("gameSettings.plist");
    testsupport::writeFile(path, "old content that is longer");
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(path, "new"));
    EXPECT_EQ(testsupport::readFile(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(FileUtils::shared().readFile(path), std::optional<std::string>("new"));
    EXPECT_EQ(FileUtils::shared().readFile(dir.file("missing")), std::nullopt);
}

TEST(FileUtils, AFailedAtomicWriteLeavesTheOldFileWholeAndSaysSo) {
    testsupport::TempDir dir;
    const std::string path = dir.file("gameSettings.plist");
    testsupport::writeFile(path, "old");
    std::filesystem::create_directory(path + ".tmp");  // the temporary file cannot be made
    testsupport::LogCapture log;
    EXPECT_FALSE(FileUtils::shared().writeFileAtomically(path, "new"));
    EXPECT_EQ(testsupport::readFile(path), "old");
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(FileUtils::shared().writeFileAtomically(dir.file("no/such/dir/file"), "new"));
}

}  // namespace
