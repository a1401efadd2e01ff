#include "core/catalogue/FileVersion.h"

#include <cstdint>

namespace {

constexpr int64_t kSecond = 1000000000;

int64_t nanoseconds(const timespec& time) { return int64_t(time.tv_sec) * kSecond + time.tv_nsec; }

// The coarsest step the filesystem can have cut a time to, judging by the time itself: steps are
// powers of ten up to a second, so the largest one that divides its nanoseconds; two seconds (FAT's
// step) when it has none.
int64_t stepOf(const timespec& time) {
    if (time.tv_nsec == 0) return 2 * kSecond;
    int64_t step = 1;
    while (step < kSecond && time.tv_nsec % (step * 10) == 0) step *= 10;
    return step;
}

// A change made after `readStart` is stamped from the coarse clock, at `readStart` or later, then
// cut down to the step: so never before `readStart` less one step. A time that is older is not
// a later change's.
bool isBeforeAnyLaterStamp(const timespec& time, const timespec& readStart) {
    return nanoseconds(time) + stepOf(time) <= nanoseconds(readStart);
}

}  // namespace

FileVersion FileVersion::of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileVersion::isSettledAt(const timespec& readStart) const {
    return isBeforeAnyLaterStamp(modified, readStart) && isBeforeAnyLaterStamp(changed, readStart);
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
