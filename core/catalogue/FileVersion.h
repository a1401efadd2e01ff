#pragma once

#include <sys/stat.h>

#include <ctime>

// What tells one version of a file from another without reading it: where it lives (device and
// inode), its size, and its modification and change times to the nanosecond.
//
// Two versions can still look alike: a file's times are only as fine as the clock that stamps
// them, so a file rewritten at once may keep the times it had. A version read once it was settled
// cannot: every later change of the file gives another one.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileVersion of(const struct stat& info);

    // Whether the file's times are safely older than `readStart`, a reading of fileClock() taken
    // before the file was looked at: then any change made to it since gets later times.
    bool isSettledAt(const timespec& readStart) const;

    bool operator==(const FileVersion& other) const;
    bool operator!=(const FileVersion& other) const { return !(*this == other); }
};

// The clock the kernel stamps file times from, now.
timespec fileClock();
