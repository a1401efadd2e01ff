/*
 * Tests the settings store against real files: loading, typed reads and writes, flushing, the
 * backup and the copy kept aside of a file that does not parse. A test plants files in a temporary
 * directory, then uses the store in a child process, where UserSettings::shared() loads them on
 * first use, so the files must be in place before that call. Loading has three outcomes: a missing
 * file gives first-run values, a file that was read gives only what it or its backup holds, and an
 * unreadable one gives first-run values but blocks saving. Failed checks in the child reach the
 * test through its exit status.
 */
#include "core/settings/UserSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"

namespace {

using settingstest::directoryContents;
using settingstest::Entries;
using settingstest::inFreshProcess;
using settingstest::settingsFileEntries;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// The root value is pasted in as ready markup, so callers can also build files whose root is no
// dictionary.
std::string plistOf(const std::string& rootValue) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + rootValue + "</plist>\n";
}

// Writes each value as a string element, numbers included. Keys and texts are not escaped, so they
// must not contain < or &.
std::string stringsDictionary(const Entries& entries) {
    std::string body;
    for (const auto& [key, text] : entries) body += "<key>" + key + "</key><string>" + text + "</string>";
    return plistOf("<dict>" + body + "</dict>");
}

TEST(UserSettings, SecondRunKeepsStoredValuesAndWritesNoFirstRunValues) {
    testsupport::TempDir dir;
    const Entries stored = {{"coins", "45"}, {"unlock", "#3#7"}, {"launch", "2"}};
    testsupport::writeFile(dir.file("gameSettings.plist"), stringsDictionary(stored));
    inFreshProcess(dir.path(), [&] {
        UserSettings* settings = UserSettings::shared();
        EXPECT_EQ(settings->getLongForKey("coins"), 45);
        EXPECT_EQ(settings->getStringForKey("unlock"), "#3#7");
        EXPECT_EQ(settings->getIntegerForKey("launch"), 2);
        // Keys missing from a file that was found read as empty, false or 0. They do not fall back
        // to first-run values, which would be true for my_tar and 20 for addCoin.
        EXPECT_EQ(settings->getStringForKey("download"), "");
        EXPECT_FALSE(settings->getBoolForKey("my_tar"));
        EXPECT_EQ(settings->getIntegerForKey("addCoin"), 0);
        EXPECT_EQ(settings->getIntegerForKey("group"), 0);
        settings->flush();
        // Reading absent keys must not have added them: the flush writes back the three stored
        // entries in their old order.
        EXPECT_EQ(settingsFileEntries(dir.file("gameSettings.plist")), stored);
    });
}

// One write and what each of the four getters must then give for the same key.
struct StoredValue {
    const char* name;  // also the key written and read
    std::function<void(UserSettings&, const std::string& key)> write;
    std::string text;
    int integer;
    long longValue;
    bool boolean;
};

TEST(UserSettings, EveryGetterReadsWhatAnySetterStored) {
    using S = UserSettings;
    using K = const std::string&;
    // Each value can be read as text, and the numeric getters take the leading number of that
    // text: "12abc" gives 12 and "abc" gives 0. The int getter stops at the ends of its range, so
    // 1L << 40 reads as INT_MAX while the long getter returns it in full. The bool getter is true
    // for any number but 0, including -42.
    const StoredValue cases[] = {
        {"bool true", [](S& s, K k) { s.setBoolForKey(k, true); }, "1", 1, 1, true},
        {"bool false", [](S& s, K k) { s.setBoolForKey(k, false); }, "0", 0, 0, false},
        {"negative int", [](S& s, K k) { s.setIntegerForKey(k, -42); }, "-42", -42, -42, true},
        {"long", [](S& s, K k) { s.setLongForKey(k, 123); }, "123", 123, 123, true},
        {"long beyond int", [](S& s, K k) { s.setLongForKey(k, 1L << 40); }, "1099511627776", INT_MAX, 1L << 40, true},
        {"long minimum", [](S& s, K k) { s.setLongForKey(k, LONG_MIN); }, std::to_string(LONG_MIN), INT_MIN, LONG_MIN,
         true},
        {"digits then letters", [](S& s, K k) { s.setStringForKey(k, "12abc"); }, "12abc", 12, 12, true},
        {"letters only", [](S& s, K k) { s.setStringForKey(k, "abc"); }, "abc", 0, 0, false},
        {"spaces and a sign first", [](S& s, K k) { s.setStringForKey(k, " -7 dwarfs"); }, " -7 dwarfs", -7, -7, true},
        {"Cyrillic text", [](S& s, K k) { s.setStringForKey(k, "монеты"); }, "монеты", 0, 0, false},
        {"a later write replacing an earlier one",
         [](S& s, K k) {
             // The second write has another type, so this also shows that nothing of the earlier
             // text remains.
             s.setStringForKey(k, "abc");
             s.setIntegerForKey(k, 5);
         },
         "5", 5, 5, true},
        {"absent key", [](S&, K) {}, "", 0, 0, false},
    };
    testsupport::TempDir dir;
    inFreshProcess(dir.path(), [&] {
        UserSettings* settings = UserSettings::shared();
        // All cases share one store; they stay apart because each uses its own name as the key.
        for (const StoredValue& value : cases) {
            SCOPED_TRACE(value.name);
            value.write(*settings, value.name);
            EXPECT_EQ(settings->getStringForKey(value.name), value.text);
            EXPECT_EQ(settings->getIntegerForKey(value.name), value.integer);
            EXPECT_EQ(settings->getLongForKey(value.name), value.longValue);
            EXPECT_EQ(settings->getBoolForKey(value.name), value.boolean);
        }
    });
}

TEST(UserSettings, WithoutADictionarySettersAndFlushDoNothingAndGettersReadNothing) {
    testsupport::TempDir dir;
    inFreshProcess(dir.path(), [&] {
        // Built directly and not obtained from shared(), so nothing has been loaded into it and it
        // has no dictionary to read or change.
        UserSettings beforeFirstUse;
        testsupport::LogCapture log;
        beforeFirstUse.setLongForKey("coins", 5);
        beforeFirstUse.flush();
        EXPECT_EQ(beforeFirstUse.getLongForKey("coins"), 0);
        EXPECT_EQ(beforeFirstUse.getIntegerForKey("coins"), 0);
        EXPECT_FALSE(beforeFirstUse.getBoolForKey("coins"));
        EXPECT_EQ(beforeFirstUse.getStringForKey("coins"), "");
        // The six calls above leave one log line between them.
        EXPECT_THAT(log.lines(), ElementsAre("Not settings file"));
        EXPECT_FALSE(engine::FileUtils::shared().isFileExist(dir.file("gameSettings.plist")));
    });
}

struct LoadCase {
    const char* name;
    std::optional<std::string> file;
    // Tells whether there was a file to read, not whether its content could be used: "coins=3"
    // does not parse and still counts as found.
    bool found;
    const char* logLine;
};

TEST(UserSettings, LoadingReportsWhetherTheFileWasFoundAndLogsIt) {
    const LoadCase cases[] = {
        {"no file", std::nullopt, false, "Settings file not found"},
        {"a dictionary", stringsDictionary({{"coins", "3"}}), true, "Settings file found"},
        {"an unparsable file", "coins=3", true, "Settings file found"},
    };
    for (const LoadCase& load : cases) {
        SCOPED_TRACE(load.name);
        testsupport::TempDir dir;
        if (load.file) testsupport::writeFile(dir.file("gameSettings.plist"), *load.file);
        inFreshProcess(dir.path(), [&] {
            testsupport::LogCapture log;
            // Calls inizialize() on a temporary object, since shared() would not hand back the
            // result.
            EXPECT_EQ(UserSettings().inizialize(), load.found);
            EXPECT_THAT(log.lines(), ElementsAre(load.logLine));
        });
    }
}

struct UnreadableFile {
    const char* name;
    // Puts what cannot be read where the settings file goes.
    std::function<void(const std::string& path)> plant;
    // Part of the system's error text, expected in the log together with the path.
    const char* reason;
};

TEST(UserSettings, AFileThatCannotBeReadIsNeverReplacedAndTheAppRunsOnFirstRunValues) {
    const UnreadableFile cases[] = {
        {"a directory in its place",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             // Gives the directory some content, so that the comparison at the end notices if it
             // is emptied or replaced.
             testsupport::writeFile(path + "/coins", "45");
         },
         "Is a directory"},
        {"a file the app may not read",
         [](const std::string& path) {
             testsupport::writeFile(path, stringsDictionary({{"coins", "45"}}));
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    for (const UnreadableFile& file : cases) {
        SCOPED_TRACE(file.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("gameSettings.plist");
        file.plant(path);
        const auto before = directoryContents(dir.path());
        inFreshProcess(dir.path(), [&] {
            // Declared ahead of the first shared(), because the load in that call is what the
            // file's mode has to refuse.
            testsupport::FilePermissionsEnforced asAnApp;
            testsupport::LogCapture log;
            UserSettings* settings = UserSettings::shared();
            EXPECT_THAT(log.lines(), ElementsAre(AllOf(HasSubstr(path), HasSubstr(file.reason))));
            // These are the first-run values, not the 45 in the planted file: for the running app
            // an unreadable file is like none, and only saving treats it differently.
            EXPECT_EQ(settings->getLongForKey("coins"), 30);
            EXPECT_EQ(settings->getIntegerForKey("addCoin"), 20);
            settings->setLongForKey("coins", 99);
            settings->flush();
            // A second flush, since the refusal has to last for as long as the process runs and
            // not just for one attempt.
            settings->flush();
            EXPECT_THAT(log.lines(), Contains(HasSubstr("Settings not saved")));
        });
        // Compared after the child has ended, so anything it created, such as a temporary file or
        // a copy kept aside, would show up too.
        EXPECT_EQ(directoryContents(dir.path()), before);
    }
}

struct BackupFile {
    const char* name;
    std::string bytes;
    long coins;  // what the store starts with
};

TEST(UserSettings, AnUnparsableFileFallsBackToItsBackupAndNeverBecomesIt) {
    // Breaks off inside the coins value, so a loader that kept what it had read so far would start
    // with 4 coins.
    const std::string corrupt = "<plist><dict><key>coins</key><string>4";
    const BackupFile cases[] = {
        {"a good backup", stringsDictionary({{"coins", "45"}, {"unlock", "#3"}}), 45},
        {"a backup that does not parse either", "coins = 45", 0},
    };
    for (const BackupFile& backup : cases) {
        SCOPED_TRACE(backup.name);
        testsupport::TempDir dir;
        testsupport::writeFile(dir.file("gameSettings.plist"), corrupt);
        testsupport::writeFile(dir.file("gameSettings.plist.bak"), backup.bytes);
        inFreshProcess(dir.path(), [&] {
            testsupport::LogCapture log;
            UserSettings* settings = UserSettings::shared();
            EXPECT_THAT(log.lines(), Contains("Settings file found"));
            EXPECT_EQ(settings->getLongForKey("coins"), backup.coins);
            // Even when the backup is unusable too, the store starts empty and not with first-run
            // values, where my_tar is true.
            EXPECT_FALSE(settings->getBoolForKey("my_tar"));
            settings->setLongForKey("coins", 46);
            settings->flush();
            EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), corrupt);
            // The file replaced here is the corrupt one. It goes to the .corrupt name and not over
            // the backup, which may be the last good copy.
            EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.bak")), backup.bytes);
            settings->setLongForKey("coins", 47);
            settings->flush();
            // By the second flush the file being replaced is the good one with 46 coins, so the
            // backup is renewed from it as usual.
            EXPECT_THAT(settingsFileEntries(dir.file("gameSettings.plist.bak")).value_or(Entries{}),
                        Contains(Pair("coins", "46")));
            EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), corrupt);
        });
    }
}

TEST(UserSettings, EveryFlushKeepsTheFileItReplacesAsTheBackup) {
    testsupport::TempDir dir;
    const std::string backup = dir.file("gameSettings.plist.bak");
    inFreshProcess(dir.path(), [&] {
        UserSettings* settings = UserSettings::shared();
        settings->setLongForKey("coins", 31);
        settings->flush();
        EXPECT_FALSE(std::filesystem::exists(backup)) << "the first run has nothing to keep";
        settings->setLongForKey("coins", 32);
        settings->flush();
        EXPECT_THAT(settingsFileEntries(backup).value_or(Entries{}), Contains(Pair("coins", "31")));
    });
    // A new process must do the same for a file it loaded and did not write itself: the file with
    // 32 becomes the backup and 33 takes its place.
    inFreshProcess(dir.path(), [&] {
        UserSettings::shared()->setLongForKey("coins", 33);
        UserSettings::shared()->flush();
        EXPECT_THAT(settingsFileEntries(backup).value_or(Entries{}), Contains(Pair("coins", "32")));
        EXPECT_THAT(settingsFileEntries(dir.file("gameSettings.plist")).value_or(Entries{}),
                    Contains(Pair("coins", "33")));
    });
}

TEST(UserSettings, LinksPlantedBesideTheFileNeverLeadAFlushOutsideItsDirectory) {
    testsupport::TempDir dir;
    testsupport::TempDir outside;
    // Does not parse, so the flush also has to write the copy kept aside, whose name is one of the
    // links below.
    testsupport::writeFile(dir.file("gameSettings.plist"), "not a property list");
    for (const char* name :
         {"gameSettings.plist.bak", "gameSettings.plist.corrupt", "gameSettings.plist.corrupt.tmp"}) {
        testsupport::writeFile(outside.file(name), "outside");
        std::filesystem::create_symlink(outside.file(name), dir.file(name));
    }
    // This link points to a file that does not exist. Opening it for writing would create the
    // target, which the comparison of the outside directory would reveal.
    std::filesystem::create_symlink(outside.file("made through a link"), dir.file("gameSettings.plist.tmp"));
    const auto before = directoryContents(outside.path());
    inFreshProcess(dir.path(), [&] {
        UserSettings::shared()->setLongForKey("coins", 5);
        UserSettings::shared()->flush();
        // The first flush keeps the bad file aside; the second replaces a file that parses and so
        // brings the linked backup name into use.
        UserSettings::shared()->flush();
        EXPECT_EQ(settingsFileEntries(dir.file("gameSettings.plist")), (Entries{{"coins", "5"}}));
        EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), "not a property list");
    });
    EXPECT_EQ(directoryContents(outside.path()), before);
}

TEST(UserSettings, LoadsOnlyTheScalarEntriesOfTheRootDictionary) {
    testsupport::TempDir dir;
    // The nested coins entry with 9 comes before the root's own with 5, so a loader that searched
    // at any depth would pick the wrong one. The root value is an integer element, which counts as
    // a scalar like a string does.
    testsupport::writeFile(dir.file("gameSettings.plist"),
                           plistOf("<dict><key>box</key><dict><key>coins</key><string>9</string></dict>"
                                   "<key>coins</key><integer>5</integer>"
                                   "<key>list</key><array><string>1</string></array></dict>"));
    inFreshProcess(dir.path(), [&] {
        UserSettings* settings = UserSettings::shared();
        EXPECT_EQ(settings->getLongForKey("coins"), 5);
        EXPECT_EQ(settings->getStringForKey("box"), "");
        EXPECT_EQ(settings->getStringForKey("list"), "");
        settings->flush();
        // The entries box and list were not loaded, so the flush writes a file without them.
        EXPECT_EQ(settingsFileEntries(dir.file("gameSettings.plist")), (Entries{{"coins", "5"}}));
        // A file that parses is not kept aside, even though some of its entries are dropped.
        EXPECT_FALSE(std::filesystem::exists(dir.file("gameSettings.plist.corrupt")));
    });
}

TEST(UserSettings, AnUnparsableFileIsKeptAsideOnceByTheFlushThatReplacesIt) {
    testsupport::TempDir dir;
    const std::string corrupt = "<plist><dict><key>coins</key><string>4";
    testsupport::writeFile(dir.file("gameSettings.plist"), corrupt);
    inFreshProcess(dir.path(), [&] {
        UserSettings* settings = UserSettings::shared();
        EXPECT_EQ(settings->getLongForKey("coins"), 0);
        EXPECT_FALSE(settings->getBoolForKey("my_tar"));
        settings->setLongForKey("coins", 8);
        settings->flush();
        // The damaged bytes must be kept exactly as they were, while the settings file now holds
        // only the value set in this run.
        EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), corrupt);
        EXPECT_EQ(settingsFileEntries(dir.file("gameSettings.plist")), (Entries{{"coins", "8"}}));
        settings->setLongForKey("coins", 9);
        settings->flush();
        // The second flush replaces a good file. Keeping that one aside too would overwrite the
        // damaged original.
        EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), corrupt);
    });
    // In a new process the loaded file parses, so its flush must leave the earlier .corrupt copy
    // alone as well.
    inFreshProcess(dir.path(), [&] {
        EXPECT_EQ(UserSettings::shared()->getLongForKey("coins"), 9);
        UserSettings::shared()->flush();
        EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), corrupt);
    });
}

TEST(UserSettings, ACorruptFileThatCannotBeKeptAsideIsNotReplaced) {
    testsupport::TempDir dir;
    const std::string corrupt = "not a property list";
    testsupport::writeFile(dir.file("gameSettings.plist"), corrupt);
    // A directory under that name prevents the copy from being written there.
    std::filesystem::create_directory(dir.file("gameSettings.plist.corrupt"));
    inFreshProcess(dir.path(), [&] {
        UserSettings::shared()->setLongForKey("coins", 8);
        // Starts after the store has loaded, so that only the lines of the flush are captured.
        testsupport::LogCapture log;
        UserSettings::shared()->flush();
        EXPECT_THAT(log.lines(), Contains(HasSubstr("could not be kept aside")));
        EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist")), corrupt);
        // With the obstacle gone the same store tries again: it must still know that the file on
        // disk is corrupt and still hold the 8 coins that were not saved.
        std::filesystem::remove(dir.file("gameSettings.plist.corrupt"));
        UserSettings::shared()->flush();
        EXPECT_EQ(testsupport::readFile(dir.file("gameSettings.plist.corrupt")), corrupt);
        EXPECT_EQ(settingsFileEntries(dir.file("gameSettings.plist")), (Entries{{"coins", "8"}}));
    });
}

// Gives matched tags, for a depth of 2 <array><array></array></array>, so the test file is
// well-formed and unusual only in its depth.
std::string nestedArrays(int depth) {
    std::string opened;
    std::string closed;
    for (int level = 0; level < depth; ++level) {
        opened += "<array>";
        closed += "</array>";
    }
    return opened + closed;
}

// Stops with the first entry that brings the text to the wanted size, so the result may be
// slightly longer. The dictionary and the plist around it stay open, which a parser can find out
// only at the end of the text.
std::string neverClosedDictionary(size_t bytes) {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (size_t key = 0; text.size() < bytes; ++key) {
        text += "<key>" + std::to_string(key) + "</key><string>1</string>";
    }
    return text;
}

struct BadFile {
    const char* name;
    std::string bytes;
};

TEST(UserSettings, ABadFileReadsAsFoundAndEmptyAndIsKeptAsideWhenReplaced) {
    const std::string good = stringsDictionary({{"coins", "30"}, {"unlock", "#1"}});
    // The causes differ but the outcome is one: found, no values, and the original bytes kept
    // aside by the first flush. The files with a root array or a root string are well-formed, yet
    // without a root dictionary they are treated as unparsable. The deep file has a proper coins
    // entry before the nesting, and even that must not be taken over.
    const BadFile cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not XML", "coins = 30\n"},
        {"a root array", plistOf("<array><string>30</string></array>")},
        {"a root string", plistOf("<string>30</string>")},
        {"100000 levels deep",
         plistOf("<dict><key>coins</key><string>30</string><key>deep</key>" + nestedArrays(100000) + "</dict>")},
        {"50 MB that never closes", neverClosedDictionary(50u << 20)},
    };
    for (const BadFile& file : cases) {
        SCOPED_TRACE(file.name);
        testsupport::TempDir dir;
        testsupport::writeFile(dir.file("gameSettings.plist"), file.bytes);
        inFreshProcess(dir.path(), [&] {
            testsupport::LogCapture log;
            UserSettings* settings = UserSettings::shared();
            EXPECT_THAT(log.lines(), ElementsAre("Settings file found"));
            EXPECT_EQ(settings->getLongForKey("coins"), 0);
            EXPECT_EQ(settings->getStringForKey("unlock"), "");
            EXPECT_FALSE(settings->getBoolForKey("my_tar"));
            settings->flush();
            // Compares inside EXPECT_TRUE and not with EXPECT_EQ, which would print both texts on
            // a mismatch, here up to 50 MB each.
            EXPECT_TRUE(testsupport::readFile(dir.file("gameSettings.plist.corrupt")) == file.bytes);
            // A store without values still writes a proper settings file, one with an empty
            // dictionary.
            EXPECT_EQ(settingsFileEntries(dir.file("gameSettings.plist")), Entries{});
        });
    }
}

// Something that stops a flush, and its removal. The test runs block before the child process
// starts and clear inside it, between the failed flush and the next one.
struct Obstacle {
    const char* name;
    // Makes the settings file unwritable; gives the writable directory.
    std::function<std::string(const testsupport::TempDir&)> block;
    std::function<void(const testsupport::TempDir&)> clear;
};

TEST(UserSettings, AFailedFlushIsLoggedAndKeepsTheOldFileAndTheValuesInMemory) {
    const Obstacle cases[] = {
        {"the writable directory is read-only",
         [](const testsupport::TempDir& dir) {
             testsupport::writeFile(dir.file("gameSettings.plist"), stringsDictionary({{"coins", "1"}}));
             // Without write permission no file can be created or renamed in the directory. Read
             // and search permission stay, so the settings file in it can still be opened and
             // loaded.
             std::filesystem::permissions(dir.path(),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
             return dir.path();
         },
         [](const testsupport::TempDir& dir) {
             std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
         }},
        {"the writable directory is missing", [](const testsupport::TempDir& dir) { return dir.file("missing/"); },
         [](const testsupport::TempDir& dir) { std::filesystem::create_directory(dir.file("missing")); }},
    };
    for (const Obstacle& obstacle : cases) {
        SCOPED_TRACE(obstacle.name);
        testsupport::TempDir dir;
        const std::string writable = obstacle.block(dir);
        // Joined without a separator, so block has to return a directory that ends in a slash, as
        // "missing/" does.
        const std::string path = writable + "gameSettings.plist";
        const std::string before = testsupport::readFile(path);
        inFreshProcess(writable, [&] {
            testsupport::FilePermissionsEnforced asAnApp;
            UserSettings* settings = UserSettings::shared();
            settings->setLongForKey("coins", 77);
            // Begins after loading, so that the message expected below can only come from the
            // flush.
            testsupport::LogCapture log;
            settings->flush();
            EXPECT_THAT(log.lines(), Contains(HasSubstr("Cannot write")));
            // The failed flush must leave the old file as it was and not truncated or half
            // written.
            EXPECT_EQ(testsupport::readFile(path), before);
            EXPECT_EQ(settings->getLongForKey("coins"), 77);
            // Cleared while the same store is alive: the second flush takes the 77 from memory,
            // which shows that a failed save does not drop the change and can simply be repeated.
            obstacle.clear(dir);
            settings->flush();
            EXPECT_THAT(settingsFileEntries(path).value_or(Entries{}), Contains(testing::Pair("coins", "77")));
        });
    }
}

}  // namespace
