/*
 * Kills a process again and again while it rewrites the settings file, and checks that what
 * remains is one complete state. The child changes four values and flushes in an endless loop; the
 * parent waits up to 5 ms, sends SIGKILL, reaps the child and reads the file and its backup. The
 * directory is kept through all rounds and each child goes on from the counter it finds there, so
 * the parent can demand that the counter does not fall.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "core/settings/UserSettings.h"
#include "engine/io/FileUtils.h"
#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Each flush holds a, b and c equal to a counter that goes on from the file, and a padding whose
// length follows the counter, so that the file's size changes from one flush to the next.
[[noreturn]] void changeAndFlushUntilKilled(const std::string& directory) {
    engine::FileUtils::shared().setWritablePath(directory);
    UserSettings* settings = UserSettings::shared();
    // An absent key reads as 0, so the first writer starts at 1.
    for (long counter = settings->getLongForKey("a") + 1;; ++counter) {
        for (const char* key : {"a", "b", "c"}) settings->setLongForKey(key, counter);
        // Counter 299 gives 299 characters and counter 300 none, so the file also shrinks at
        // times, when leftover bytes of a longer state would show.
        settings->setStringForKey("pad", std::string(static_cast<size_t>(counter % 300), 'x'));
        settings->flush();
    }
}

// The counter of a file that holds one whole state of the writer.
long wholeStateCounter(const std::string& path) {
    const auto entries = settingstest::settingsFileEntries(path);
    if (!entries) {
        ADD_FAILURE() << path << " is not a settings file";
        // Lower than any counter the writer stores, so the caller's comparison with the last
        // counter fails as well.
        return -1;
    }
    const std::map<std::string, std::string> values(entries->begin(), entries->end());
    const long counter = std::atol(values.at("a").c_str());
    EXPECT_EQ(values.at("b"), values.at("a")) << path;
    EXPECT_EQ(values.at("c"), values.at("a")) << path;
    EXPECT_EQ(values.at("pad").size(), static_cast<size_t>(counter % 300)) << path;
    return counter;
}

TEST(UserSettingsCrash, AWriterKilledAtAnyMomentLeavesOneWholeEarlierStateAndAWholeBackup) {
    // A store already loaded here would be copied into each child by fork, and the child would go
    // on from memory instead of from the file.
    ASSERT_EQ(UserSettings::obj, nullptr) << "the settings store was used in the test process itself";
    testsupport::TempDir dir;
    const std::string path = dir.file("gameSettings.plist");
    const std::string backup = dir.file("gameSettings.plist.bak");
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 5000);

    long last = 0;
    for (int kill = 0; kill < 250; ++kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        // Empties the stdio buffers before the fork, so that the child does not inherit pending
        // output and print it a second time.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) changeAndFlushUntilKilled(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The writer's loop has no end, so any other way out means that it crashed or was stopped
        // by something else.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";

        // A kill may come before the first flush is complete. That is accepted only until a file
        // has been seen once.
        if (!engine::FileUtils::shared().isFileExist(path)) {
            ASSERT_EQ(last, 0) << "the file vanished";
            continue;
        }
        const long counter = wholeStateCounter(path);
        // Equal counters are fine: the child may die before its first flush takes effect.
        ASSERT_GE(counter, last);
        if (engine::FileUtils::shared().isFileExist(backup)) {
            // The backup is a file that was replaced earlier, so it may lag behind the settings
            // file but not be ahead of it.
            ASSERT_LE(wholeStateCounter(backup), counter);
        }
        // wholeStateCounter reports mismatches without ending the test; this stops before another
        // writer overwrites the files in question.
        ASSERT_FALSE(testing::Test::HasFailure());
        last = counter;
    }
    EXPECT_GT(last, 0) << "no flush was finished before a kill";
}

}  // namespace
