#pragma once

#include <string>

#include "tools/check/Loudness.h"

namespace check {

// A clip's figures for a person, on one line: "NAME: integrated -16.02 LUFS, range 3.1 LU, true
// peak -1.52 dBTP, sample peak -1.80 dBFS, max momentary -12.30 LUFS, max short-term -14.10 LUFS,
// gain +0.02 dB", the gain being what brings it to the target ("-inf" for silence, no gain).
std::string loudnessLine(const std::string& name, const Loudness& loudness, const LoudnessTarget& target);
// The same as one JSON object of numbers (null for -infinity), with the mono convention:
// file, integratedLufs, rangeLu, truePeakDbtp, samplePeakDbfs, maxMomentaryLufs, maxShortTermLufs,
// gainDb, mono.
std::string loudnessJson(const std::string& name, const Loudness& loudness, const LoudnessTarget& target);

// The clips of a category or a pack heard as one programme: its integrated loudness, the one gain
// that brings all of them to the target, and the highest true peak among them.
struct CollectionLoudness {
    std::string kind;  // "category" or "pack"
    std::string name;
    size_t clips = 0;
    double integratedLufs = -HUGE_VAL;
    double truePeakDbtp = -HUGE_VAL;
};

// "category NAME: -16.10 LUFS over 12 clips, gain +0.10 dB, true peak at most -1.52 dBTP"
std::string collectionLine(const CollectionLoudness& collection, const LoudnessTarget& target);
// kind, name, clips, integratedLufs, gainDb, truePeakDbtp, mono
std::string collectionJson(const CollectionLoudness& collection, const LoudnessTarget& target);

}  // namespace check
