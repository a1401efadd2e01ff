/*
 * Holds FileVersion to two rules: when its times count as settled at a given read, and when two
 * versions are equal. The first test runs a table of times against one fixed read; the second
 * changes one field of a version at a time.
 */
#include "core/catalogue/FileVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(FileVersion, AVersionHasSettledOnlyWhenBothItsTimesAreOlderThanAnyStampALaterChangeCouldGet) {
    // a later change is stamped at the read or after it, cut down to the filesystem's step, which a
    // time's own digits bound: nanoseconds, hundredths of a second, whole seconds (or two on FAT)
    const timespec read{1000, 495000000};
    struct Case {
        const char* what;
        timespec modified, changed;
        bool settled;
    };
    // The case at 1000.490 ends in hundredths, so a change made at the read, 1000.495, could be
    // cut down to the same 1000.490 and go unnoticed; 1000.480 can't come up again. Both times
    // must pass, so one late or future time is enough to unsettle the version.
    const Case cases[] = {
        {"both long before", {900, 123456789}, {900, 123456789}, true},
        {"to the nanosecond, just before the read", {1000, 494999999}, {1000, 494999999}, true},
        {"to the nanosecond, at the read", {1000, 123456789}, {1000, 495000000}, false},
        {"in hundredths, a step before the read", {1000, 480000000}, {1000, 480000000}, true},
        {"in hundredths, less than a step before", {1000, 490000000}, {1000, 490000000}, false},
        {"in whole seconds, two before", {998, 0}, {998, 0}, true},
        {"in whole seconds, the one before", {999, 0}, {999, 0}, false},
        {"modified long before, changed after the read", {900, 123456789}, {1000, 500000001}, false},
        {"modified time set ahead", {5000, 123456789}, {900, 123456789}, false},
    };
    for (const Case& c : cases) {
        FileVersion version;
        version.modified = c.modified;
        version.changed = c.changed;
        EXPECT_EQ(version.isSettledAt(read), c.settled) << c.what;
    }
}

TEST(FileVersion, VersionsDifferInAnyOfTheirParts) {
    // The value 9 occurs nowhere in base, so a comparison that skipped a field would find that
    // field's copy equal and fail.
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
