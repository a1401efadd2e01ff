#pragma once

#include <sys/stat.h>

#include <ctime>

// What tells one version of a file from another without reading it: where it lives (device and
// inode), its size, and its modification and change times to the nanosecond.
//
// Two versions can still look alike: a file's times are only as fine as the clock that stamps
// them and the filesystem that keeps them, so a file rewritten at once may keep the times it had.
// A version read once it was settled cannot: every later change of the file gives another one.
// (This holds for local filesystems, stamped by this machine's clock, while it does not go back.)
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileVersion of(const struct stat& info);

    // Whether both the file's times are older than any stamp a change made after `readStart` could
    // get, `readStart` being a reading of fileClock() taken before the file was looked at.
    bool isSettledAt(const timespec& readStart) const;

    bool operator==(const FileVersion& other) const;
    bool operator!=(const FileVersion& other) const { return !(*this == other); }
};

// The clock the kernel stamps file times from, now.
timespec fileClock();
