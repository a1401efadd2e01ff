#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "tools/check/Mp3Clip.h"

namespace check {

// How a mono clip counts: as one channel (the broadcast tools' default), or as played on two
// speakers, which reads 3 LU louder. The app opens stereo output and plays a mono clip on both
// speakers, so dual is what makes its clips sound equally loud.
enum class MonoCount { single, dual };

// "single" or "dual"
const char* monoCountName(MonoCount mono);

// A clip's loudness as EBU R128 measures it. Silence reads -infinity in every level.
struct Loudness {
    double integratedLufs;
    double truePeakDbtp;
    // loudness range (LRA); 0 for a clip shorter than one 3 s short-term window
    double rangeLu = 0.0;
    double samplePeakDbfs = -HUGE_VAL;
    // the loudest 400 ms (momentary) and 3 s (short-term) windows, stepped 100 ms apart; a clip
    // shorter than a window reads its whole length instead
    double maxMomentaryLufs = -HUGE_VAL;
    double maxShortTermLufs = -HUGE_VAL;
};

// Integrated loudness (gated; a clip shorter than one 400 ms block is measured over its whole
// length instead), true peak, the highest of the channels, and the rest of the figures above.
Loudness measureLoudness(const Mp3Clip& clip, MonoCount mono = MonoCount::dual);

// Where the clips of a catalogue are to sit.
struct LoudnessTarget {
    double integratedLufs = -16.0;
    // how far from it a clip may be before the checker warns
    double toleranceLu = 2.0;
    double truePeakLimitDbtp = -1.0;
    // how the target's clips are measured
    MonoCount mono = MonoCount::dual;
};

// The target of a preset by name: "ebu" (EBU R128, -23 LUFS +-1 LU), "streaming" (-14 LUFS +-1 LU)
// or "app" (-16 LUFS +-2 LU, the default), all with true peak -1 dBTP; nothing for another name.
std::optional<LoudnessTarget> loudnessPreset(const std::string& name);

// The target and convention in words, for the head of a report.
std::string describeTarget(const LoudnessTarget& target);

// What is wrong with a clip of this loudness, for a person; nothing when it is within the
// tolerance of the target and its true peak is not above the limit.
std::optional<std::string> loudnessProblem(const Loudness& loudness, const LoudnessTarget& target);

}  // namespace check
