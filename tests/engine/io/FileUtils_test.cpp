/*
 * Checks path lookup, reading, atomic writing and linking against real files in temporary
 * directories. The lookup tests give a FileUtils of their own the roots they need, so answers
 * remembered by one object do not reach another, while the tests that read, write or link go
 * through the shared object with full paths. Writes are judged by the file's content and also by
 * the directory's listing, since a leftover temporary would show there. Failing calls are judged
 * by their result and, where it is asked for, by the errno value handed back.
 */
#include "engine/io/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::FileUtils;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(FileUtils, DirectoriesAlwaysEndWithASeparator) {
    FileUtils files;
    files.setWritablePath("/tmp/data");
    files.setResourceRoot("/opt/res/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/data/");
    EXPECT_EQ(files.resourceRoot(), "/opt/res/");
}

TEST(FileUtils, AContentFileComesFirstAndTheAppsOwnFilesFromTheResources) {
    testsupport::TempDir resources, content;
    testsupport::writeFile(resources.file("all.plist"), "the app's");
    testsupport::writeFile(resources.file("title_bg.png"), "the app's");
    testsupport::writeFile(content.file("all.plist"), "the content's");
    FileUtils files;
    files.setResourceRoot(resources.path());
    files.setContentRoot(content.path());
    EXPECT_EQ(files.fullPathForFilename("all.plist"), content.file("all.plist"));
    EXPECT_EQ(files.fullPathForFilename("title_bg.png"), resources.file("title_bg.png"));
    EXPECT_EQ(files.fullPathForFilename("missing.mp3"), "");
    // An empty content root switches the content lookup off. The answer found a moment ago under
    // the old root must go with it, or the content's file would still be returned here.
    files.setContentRoot("");
    EXPECT_EQ(files.fullPathForFilename("all.plist"), resources.file("all.plist"));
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
    // Asking twice covers a remembered answer as well as the first one, so a directory cannot turn
    // into a file on the second lookup.
    for (int asked = 0; asked < 2; ++asked) {
        EXPECT_EQ(files.fullPathForFilename("fonts/"), "") << "nor is it with its separator, asked again";
        EXPECT_EQ(files.fullPathForFilename("fonts/a.ttf"), "");
    }
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

struct LookupPlace {
    const char* name;
    std::string asked;         // what the lookup is given
    std::string file;          // where the file comes or goes
    bool seenAtOnce;           // a change of the file shows in the next lookup
    bool seenAfterForgetting;  // or once the writable directory's answers are forgotten
};

TEST(FileUtils, ResourceAnswersAreKeptWritableOnesUntilForgottenAndOthersAreLookedUpEachTime) {
    testsupport::TempDir resources, writable, outside;
    // The directory's path ends with a separator, so parent_path() merely drops that: "/tmp/x/"
    // becomes "/tmp/x", whose file name is "x". The climbing path below needs this name, and needs
    // both directories to share a parent.
    const std::string outsideName = std::filesystem::path(outside.path()).parent_path().filename().string();
    const LookupPlace places[] = {
        {"a name under the resources", "a.png", resources.file("a.png"), false, false},
        {"a path under the resources", resources.file("b.png"), resources.file("b.png"), false, false},
        {"a path under the writable directory", writable.file("c.png"), writable.file("c.png"), false, true},
        {"a name in a folder the resources lack", "menu/f.png", resources.file("menu/f.png"), false, false},
        {"a path in a folder the writable directory lacks", writable.file("pack/g.png"), writable.file("pack/g.png"),
         false, true},
        {"a path in neither", outside.file("d.png"), outside.file("d.png"), true, true},
        {"a path climbing out of the writable directory", writable.path() + "../" + outsideName + "/e.png",
         outside.file("e.png"), true, true},
    };
    // a file comes with its folder, and its folder goes with it
    const auto write = [](const std::string& file) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        testsupport::writeFile(file, "x");
    };
    const auto remove = [&](const std::string& file) {
        std::filesystem::remove(file);
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        // The three temporary directories stay even when emptied; the folders that go are those a
        // row brought along, such as "menu" and "pack". parent_path() takes off the trailing
        // separator so that the paths compare equal.
        const bool root = folder == std::filesystem::path(resources.path()).parent_path() ||
                          folder == std::filesystem::path(writable.path()).parent_path() ||
                          folder == std::filesystem::path(outside.path()).parent_path();
        // A file that is leaving gets removed twice, the second time with its folder gone already,
        // and is_empty() throws for a path that does not exist.
        if (!root && std::filesystem::exists(folder) && std::filesystem::is_empty(folder))
            std::filesystem::remove(folder);
    };
    for (const bool arrives : {true, false}) {
        for (const LookupPlace& place : places) {
            SCOPED_TRACE(std::string(place.name) + (arrives ? ", a file arriving" : ", a file leaving"));
            FileUtils files;
            files.setResourceRoot(resources.path());
            files.setWritablePath(writable.path());
            if (!arrives) write(place.file);
            // What a successful lookup must return: a path is given back as it was asked, even one
            // with "../" in it, and a bare name comes back under the resource root.
            const std::string full = place.asked.front() == '/' ? place.asked : resources.file(place.asked);
            const auto found = [&] { return files.fullPathForFilename(place.asked) == full; };
            // This first lookup matters beyond its result, as it gives the object an answer to
            // remember before the file changes.
            EXPECT_EQ(found(), !arrives);
            if (arrives) {
                write(place.file);
            } else {
                remove(place.file);
            }
            // For c.png arriving, the three lookups give false, false and true: the old answer
            // holds until it is forgotten. For a.png they give false each time, and for d.png
            // false, true, true.
            EXPECT_EQ(found(), place.seenAtOnce ? arrives : !arrives);
            files.forgetWritableAnswers();
            EXPECT_EQ(found(), place.seenAfterForgetting ? arrives : !arrives);
            remove(place.file);
        }
    }
}

// The names in the directory, sorted.
std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileUtils, AnAtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    testsupport::TempDir dir;
    const std::string path = dir.file("gameSettings.plist");
    testsupport::writeFile(path, "old content that is longer");
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(path, "new"));
    EXPECT_EQ(testsupport::readFile(path), "new");
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("gameSettings.plist"));
    EXPECT_EQ(FileUtils::shared().readFile(path), std::optional<std::string>("new"));
}

struct PlantedLink {
    const char* name;
    bool targetExists;
};

TEST(FileUtils, AnAtomicWriteNeverWritesThroughALinkPlantedBesideTheFile) {
    const PlantedLink cases[] = {{"a link to a file outside", true}, {"a link to no file yet", false}};
    for (const PlantedLink& link : cases) {
        SCOPED_TRACE(link.name);
        testsupport::TempDir dir;
        testsupport::TempDir outside;
        const std::string path = dir.file("gameSettings.plist");
        if (link.targetExists) testsupport::writeFile(outside.file("target"), "outside");
        // The link sits on the name made by adding ".tmp" to the path. A writer that simply opened
        // that name would follow the link and change the file outside.
        std::filesystem::create_symlink(outside.file("target"), path + ".tmp");
        ASSERT_TRUE(FileUtils::shared().writeFileAtomically(path, "new"));
        EXPECT_EQ(testsupport::readFile(path), "new");
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        // For the link without a target, a write through it would have created the file outside,
        // so its absence is checked as well.
        EXPECT_EQ(std::filesystem::exists(outside.file("target")), link.targetExists);
        if (link.targetExists) {
            EXPECT_EQ(testsupport::readFile(outside.file("target")), "outside");
        }
    }
}

struct WriteObstacle {
    const char* name;
    // Makes `path` unwritable.
    std::function<void(const std::string& directory, const std::string& path)> block;
};

TEST(FileUtils, AFailedAtomicWriteLeavesTheDirectoryAsItWasAndSaysSo) {
    const WriteObstacle cases[] = {
        {"a read-only directory",
         [](const std::string& directory, const std::string& path) {
             testsupport::writeFile(path, "old");
             // Without write permission the directory can still be listed and its file read, but
             // no entry can be added, renamed or removed, so a temporary beside the file cannot be
             // made either.
             std::filesystem::permissions(directory,
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         }},
        {"a directory in the file's place",
         [](const std::string&, const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const WriteObstacle& obstacle : cases) {
        SCOPED_TRACE(obstacle.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("gameSettings.plist");
        obstacle.block(dir.path(), path);
        const std::string before = testsupport::readFile(path);
        {
            // Permission bits do not hold back a superuser, for whom the read-only case would not
            // fail.
            testsupport::FilePermissionsEnforced asAnApp;
            testsupport::LogCapture log;
            EXPECT_FALSE(FileUtils::shared().writeFileAtomically(path, "new"));
            EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("Cannot write")));
        }
        // The owner's write permission has to come back, because entries cannot be removed from a
        // read-only directory.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(testsupport::readFile(path), before);
        EXPECT_THAT(namesIn(dir.path()), ElementsAre("gameSettings.plist"));
    }
    testsupport::TempDir dir;
    EXPECT_FALSE(FileUtils::shared().writeFileAtomically(dir.file("no/such/dir/file"), "new"));
}

struct FailedRead {
    const char* name;
    std::string path;
    int error;
};

TEST(FileUtils, AReadThatFailsSaysWhy) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("file"), "x");
    // On POSIX systems a directory can be opened for reading and fails at the read itself, whereas
    // the other two rows fail at the opening, so the error may come from different steps.
    const FailedRead cases[] = {
        {"no file", dir.file("missing"), ENOENT},
        {"a directory", dir.path(), EISDIR},
        {"a file on the way", dir.file("file/inside"), ENOTDIR},
    };
    for (const FailedRead& read : cases) {
        SCOPED_TRACE(read.name);
        int error = 0;
        EXPECT_EQ(FileUtils::shared().readFile(read.path, &error), std::nullopt);
        EXPECT_EQ(error, read.error) << std::strerror(error);
    }
}

TEST(FileUtils, AReusedBufferHoldsExactlyTheFileReadIntoItAndItsStatIsTheOpenedFiles) {
    testsupport::TempDir dir;
    std::string bytes = "left over from before";
    // The order matters: going from 200000 bytes to 5 and then to none would show a stale tail in
    // the reused buffer, and 70000 makes it grow again.
    const std::string contents[] = {std::string(200000, 'a'), "short", "", std::string(70000, 'b')};
    for (const std::string& content : contents) {
        testsupport::writeFile(dir.file("file"), content);
        struct stat opened {};
        ASSERT_TRUE(FileUtils::shared().readFileInto(dir.file("file"), bytes, &opened));
        EXPECT_EQ(bytes, content);
        struct stat named {};
        ASSERT_EQ(::stat(dir.file("file").c_str(), &named), 0);
        // The same inode means the status belongs to the very file the name leads to.
        EXPECT_EQ(opened.st_ino, named.st_ino);
        EXPECT_EQ(opened.st_size, off_t(content.size()));
    }
    int error = 0;
    EXPECT_FALSE(FileUtils::shared().readFileInto(dir.file("missing"), bytes, nullptr, &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(FileUtils, ALinkReplacesItsNameAtOnceAndKeepsTheContentThroughALaterWrite) {
    testsupport::TempDir dir;
    const std::string path = dir.file("gameSettings.plist");
    const std::string alias = dir.file("gameSettings.plist.bak");
    testsupport::writeFile(path, "first");
    testsupport::writeFile(alias, "older");
    ASSERT_TRUE(FileUtils::shared().linkAtomically(path, alias));
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(path, "second"));
    // The alias and the path first name the same content. The atomic write then puts a new file in
    // the path's place instead of changing the old one, so the alias still reads "first".
    EXPECT_EQ(testsupport::readFile(alias), "first");
    ASSERT_TRUE(FileUtils::shared().linkAtomically(path, alias));
    // POSIX rename does nothing when both names already lead to the same file and leaves the
    // source name behind. A link made under a temporary name would then remain, which the listing
    // below rules out.
    ASSERT_TRUE(FileUtils::shared().linkAtomically(path, alias)) << "linking again to the same file";
    EXPECT_EQ(testsupport::readFile(alias), "second");
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("gameSettings.plist", "gameSettings.plist.bak"));

    int error = 0;
    testsupport::LogCapture log;
    EXPECT_FALSE(FileUtils::shared().linkAtomically(dir.file("missing"), alias, &error));
    EXPECT_EQ(error, ENOENT);
    // A failed link leaves the earlier alias in place, so the last good copy is not lost.
    EXPECT_EQ(testsupport::readFile(alias), "second");
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
