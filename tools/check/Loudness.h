#pragma once

#include <optional>
#include <string>

#include "tools/check/Mp3Clip.h"

namespace check {

// A clip's loudness as EBU R128 measures it. Silence reads -infinity in both.
struct Loudness {
    double integratedLufs;
    double truePeakDbtp;
};

// Integrated loudness (gated; a clip shorter than one 400 ms block is measured over its whole
// length instead) and true peak, the highest of the channels. A mono clip counts as heard on two
// speakers, as a phone plays it, so that it matches a stereo clip of the same level.
Loudness measureLoudness(const Mp3Clip& clip);

// Where the clips of a catalogue are to sit.
struct LoudnessTarget {
    double integratedLufs = -16.0;
    // how far from it a clip may be before the checker warns
    double toleranceLu = 2.0;
    double truePeakLimitDbtp = -1.0;
};

// What is wrong with a clip of this loudness, for a person; nothing when it is within the
// tolerance of the target and its true peak is not above the limit.
std::optional<std::string> loudnessProblem(const Loudness& loudness, const LoudnessTarget& target);

}  // namespace check
