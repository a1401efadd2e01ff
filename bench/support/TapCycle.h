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
// a finger goes down on the row through the director's touch dispatcher and is held for a frame
// (timed, but not part of the cycle: the row has not acted yet), then the tap counts from the touch
// end, where the row's button calls parsePlistCategory, to the end of the last frame that makes
// something new (texture or text): the call, the autorelease drain at each frame's end and the
// offscreen frames until the list is on screen. Then the back arrow likewise, until the menu is
// drawn again. Beside it, the same number of frames stepped with no tap, and, in alternating
// rounds, pugixml at its best parsing the same file.
TapCycle measureTapCycle(BenchApp& app, int categories, int sounds, int rounds, int runsPerRound);
void printTapCycle(const char* title, const TapCycle& figures);

}  // namespace bench
