/*
 * Checks what the settings store holds when there is no settings file: first use fills it with the
 * first-run values in memory, and only a flush puts them on disk. Each test runs in a child
 * process with its own temporary directory, because the store is one object per process and its
 * first use happens once.
 */
#include "core/settings/SettingsKeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/settings/UserSettings.h"
#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using settingstest::inFreshProcess;
using settingstest::settingsFileEntries;

// Key and stored text in the order the first run writes them; group is drawn at random.
const settingstest::Entries firstRunEntries = {
    {"save", "1"},    {"store", "1"},      {"show", "1"},     {"start", "0"},
    {"iCloud", "0"},  {"startCloud", "0"}, {"my_tar", "1"},   {"video_sharing_apple_and_google", "0"},
    {"ocenka", "0"},  {"coins", "30"},     {"addCoin", "20"}, {"monax", "15"},
    {"version", "0"}, {"unlock", ""},      {"download", ""},  {"group", "?"},
    {"launch", "0"},  {"needLaunch", "0"},
};

TEST(FirstRun, HoldsTheFirstRunValuesInMemoryWithoutWritingAFile) {
    testsupport::TempDir dir;
    inFreshProcess(dir.path(), [&] {
        testsupport::LogCapture log;
        UserSettings* settings = UserSettings::shared();
        // The second call must give the same object without loading again, which the single log
        // line expected below confirms.
        EXPECT_EQ(UserSettings::shared(), settings);
        EXPECT_THAT(log.lines(), testing::ElementsAre("Settings file not found"));
        EXPECT_EQ(settings->getLongForKey("coins"), 30);
        EXPECT_EQ(settings->getIntegerForKey("addCoin"), 20);
        EXPECT_EQ(settings->getIntegerForKey("monax"), 15);
        EXPECT_TRUE(settings->getBoolForKey("my_tar"));
        EXPECT_FALSE(settings->getBoolForKey("start"));
        EXPECT_EQ(settings->getStringForKey("unlock"), "");
        EXPECT_THAT(settings->getIntegerForKey("group"), testing::AllOf(testing::Ge(1), testing::Le(7)));
        EXPECT_FALSE(engine::FileUtils::shared().isFileExist(dir.file("gameSettings.plist")));
    });
}

TEST(FirstRun, FirstFlushWritesEveryFirstRunValueInOrder) {
    testsupport::TempDir dir;
    inFreshProcess(dir.path(), [&] {
        UserSettings::shared()->flush();
        auto entries = settingsFileEntries(dir.file("gameSettings.plist"));
        ASSERT_TRUE(entries);
        // A fatal check, since the index below needs the full list.
        ASSERT_EQ(entries->size(), firstRunEntries.size());
        // Index 15 is the place of group in firstRunEntries, counted from 0, and has to follow if
        // an entry is added or moved before it. Once its range is checked, the random digit is
        // replaced by "?" so that the lists can be compared whole, order included.
        std::string& group = (*entries)[15].second;
        EXPECT_THAT(group, testing::MatchesRegex("[1-7]"));
        group = "?";
        EXPECT_EQ(*entries, firstRunEntries);
    });
}

}  // namespace
