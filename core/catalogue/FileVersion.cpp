#include "core/catalogue/FileVersion.h"

#include <algorithm>

FileVersion FileVersion::of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileVersion::isSettledAt(const timespec& readStart) const {
    // A change is stamped from the coarse clock, cut down to the filesystem's granularity: from a
    // nanosecond to a second, or two seconds on FAT. Whatever is changed after `readStart` is thus
    // stamped within the second before readStart's or later; older times cannot be a later change's.
    return std::max(modified.tv_sec, changed.tv_sec) + 1 < readStart.tv_sec;
}

bool FileVersion::operator==(const FileVersion& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

timespec fileClock() {
    // file times come from the coarse real-time clock (or a finer reading taken after it), so a
    // reading of it is never later than the stamp of a change made after the reading
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}
