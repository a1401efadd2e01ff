#pragma once

#include <cstddef>

#include "bench/support/BenchApp.h"
#include "bench/support/Timing.h"

namespace bench {

// The figures of one tap-and-back cycle, the parts of a TapCycle's samples.
enum TapCyclePart : size_t {
    kCycle,
    kTapPress,
    kTapCall,
    kTapFrames,
    kTapFrameCount,
    kBackPress,
    kBackCall,
    kBackFrames,
    kBackFrameCount,
    kNoTap,
    kTapCycleParts
};

struct TapCycle {
    Series cycles;
    double parseMs = 0;  // one parse of the file by pugixml at its best
    size_t bytes = 0;    // of the file
};

// The whole tap on category 0's row of a generated catalogue (category 0 written last, its
// pictures and the menu images in the writable directory, its pack arrived), as a user meets it:
// a finger goes down on the row through the director's touch dispatcher and is held for a frame,
// then lifted, where the row's button calls parsePlistCategory; the tap counts from the touch down
// to the end of the last frame that makes something new (texture or text): the frame while held,
// the call, the autorelease drain at each frame's end and the offscreen frames until the list is
// on screen. Then the back arrow likewise, until the menu is drawn again. Beside it, the same
// number of frames stepped with no tap, and, in alternating rounds, pugixml at its best parsing the
// same file.
TapCycle measureTapCycle(BenchApp& app, int categories, int sounds, int rounds, int runsPerRound);
void printTapCycle(const char* title, const TapCycle& figures);

// The figures of a tap right after the catalogue changed, the parts of a TapAfterChange's samples.
enum TapAfterChangePart : size_t {
    kChangedTap,
    kChangedPress,
    kChangedCall,
    kChangedFrames,
    kChangedFrameCount,
    kTapAfterChangeParts
};

struct TapAfterChange {
    Series taps;
    double parseMs = 0;  // one parse of the file by pugixml at its best
    size_t bytes = 0;
};

// The same tap on category 0's row, whole, each time just after download.plist was replaced, as
// the host replaces it (a new file renamed over the old), by a new version: the tap is the first
// to read it, a moment after it was written. The two versions differ in their closing newline
// alone, so every tap meets the same rows. In alternating rounds, pugixml at its best parsing the
// file once.
TapAfterChange measureTapAfterChange(BenchApp& app, int categories, int sounds, int rounds, int runsPerRound);
void printTapAfterChange(const char* title, const TapAfterChange& figures);

}  // namespace bench
