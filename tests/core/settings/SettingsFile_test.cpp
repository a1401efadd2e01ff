/*
 * Checks how loading copes with reads that fail, and how the result limits later saves. A reader
 * passed to loadSettingsFile fails a set number of times for one file and hands other reads to
 * FileUtils. One failure is made good by a second attempt; after two, nothing is loaded, the error
 * is logged, and saveSettingsFile, given the onDisk state from that load, leaves the directory
 * untouched.
 */
#include "core/settings/SettingsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/io/FileUtils.h"
#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using settingstest::directoryContents;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

const char* const kGood =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>coins</key><string>45</string></dict></plist>";

// Input/output errors have no honest cause on a test machine: the reader plays them.
struct FlakyRead {
    const char* name;
    std::string file;
    std::optional<std::string> backup;
    const char* failing;  // the name whose reads fail
    int failures;
    bool loads;  // else: unreadable
};

TEST(SettingsFile, AFailedReadIsTriedOnceMoreAndASecondFailureLeavesEveryFileAsItIs) {
    // In the last case the file itself reads well but does not parse, so the loader turns to the
    // backup; two failed reads there count as unreadable just as they do for the file.
    const FlakyRead cases[] = {
        {"the file fails once", kGood, std::nullopt, "gameSettings.plist", 1, true},
        {"the file fails twice", kGood, std::nullopt, "gameSettings.plist", 2, false},
        {"the backup of an unparsable file fails twice", "coins = 45", kGood, "gameSettings.plist.bak", 2, false},
    };
    for (const FlakyRead& read : cases) {
        SCOPED_TRACE(read.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("gameSettings.plist");
        testsupport::writeFile(path, read.file);
        if (read.backup) testsupport::writeFile(path + ".bak", *read.backup);
        int failuresLeft = read.failures;
        const SettingsReader flaky = [&](const std::string& file, int* error) -> std::optional<std::string> {
            // The name is compared first, so reads of other files do not use up the count. With
            // one failure the first read gives EIO and the second reaches the disk.
            if (file == dir.file(read.failing) && failuresLeft-- > 0) {
                *error = EIO;
                return std::nullopt;
            }
            return engine::FileUtils::shared().readFile(file, error);
        };
        testsupport::LogCapture log;
        LoadedSettings loaded = loadSettingsFile(path, flaky);
        if (read.loads) {
            EXPECT_TRUE(loaded.found);
            ASSERT_TRUE(loaded.entries.find("coins"));
            EXPECT_EQ(loaded.entries.find("coins")->asText(), "45");
            continue;
        }
        EXPECT_FALSE(loaded.found);
        EXPECT_EQ(loaded.entries.size(), 0u);
        EXPECT_THAT(log.lines(), Contains(AllOf(HasSubstr(dir.file(read.failing)), HasSubstr(std::strerror(EIO)))));
        const auto before = directoryContents(dir.path());
        saveSettingsFile(path, "replacement", loaded.onDisk);
        // Saves a second time to show that the first refusal changed nothing that would let a
        // later save through.
        saveSettingsFile(path, "replacement", loaded.onDisk);
        EXPECT_EQ(directoryContents(dir.path()), before);
    }
}

}  // namespace
