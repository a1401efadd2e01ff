#include "core/catalogue/FileVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(FileVersion, AVersionHasSettledOnlyWhenBothItsTimesAreOlderThanAnyStampALaterChangeCouldGet) {
    // a change after the read at 1000.5 s is stamped at 999 s at the earliest (2 s steps)
    const timespec read{1000, 500000000};
    struct Case {
        const char* what;
        timespec modified, changed;
        bool settled;
    };
    const Case cases[] = {
        {"both long before", {900, 0}, {900, 0}, true},
        {"both just before the second before", {998, 999999999}, {998, 999999999}, true},
        {"changed in the second before", {900, 0}, {999, 0}, false},
        {"changed in the read's second, before the read", {900, 0}, {1000, 100000000}, false},
        {"modified after the read", {1000, 600000000}, {1000, 600000000}, false},
        {"modified time set ahead", {5000, 0}, {900, 0}, false},
    };
    for (const Case& c : cases) {
        FileVersion version;
        version.modified = c.modified;
        version.changed = c.changed;
        EXPECT_EQ(version.isSettledAt(read), c.settled) << c.what;
    }
}

TEST(FileVersion, VersionsDifferInAnyOfTheirParts) {
    const FileVersion base{1, 2, 3, {4, 5}, {6, 7}};
    FileVersion changed[7] = {base, base, base, base, base, base, base};
    changed[0].device = 9;
    changed[1].inode = 9;
    changed[2].size = 9;
    changed[3].modified.tv_sec = 9;
    changed[4].modified.tv_nsec = 9;
    changed[5].changed.tv_sec = 9;
    changed[6].changed.tv_nsec = 9;
    EXPECT_EQ(base, FileVersion(base));
    for (const FileVersion& other : changed) EXPECT_NE(base, other);
}

}  // namespace
