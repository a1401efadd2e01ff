/*
 * Words measured loudness twice over: as a line for a person and as a JSON object for a program.
 * Each figure passes through one of two formatters, which test for minus infinity before printing,
 * and the gain is worked out here from the target rather than taken from the measurement. The JSON
 * builders leave their object open, and the shared mono field closes it.
 */
#include "tools/check/LoudnessReport.h"

#include <cstdio>

#include "tools/check/FindingOutput.h"

namespace check {

namespace {

// Compares exactly with minus infinity, so plus infinity counts as a level; gainTo must therefore
// test before it subtracts.
bool isLevel(double value) { return value != -HUGE_VAL; }

// `pattern` must take exactly one double. The text is cut at 31 characters.
std::string fixed(double value, const char* pattern = "%.2f") {
    if (!isLevel(value)) return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// JSON has no infinity, hence null; -16.0234 becomes -16.023.
std::string number(double value) { return isLevel(value) ? fixed(value, "%.3f") : "null"; }

// what brings a programme of this loudness to the target; -infinity for silence, which no gain does
double gainTo(double integratedLufs, const LoudnessTarget& target) {
    // At a target of -16, a clip at -18.5 gets +2.5 dB. Subtracting minus infinity would give plus
    // infinity, which isLevel lets through.
    return isLevel(integratedLufs) ? target.integratedLufs - integratedLufs : -HUGE_VAL;
}

// Silence is recognised from the gain itself, since gainTo hands minus infinity on. The pattern
// keeps the plus sign: 2.5 reads "+2.50 dB".
std::string gainText(double gainDb) { return isLevel(gainDb) ? fixed(gainDb, "%+.2f") + " dB" : "none (silent)"; }

// Has to come last in an object, after at least one field: it starts with a comma and ends with
// the closing brace.
std::string monoJson(const LoudnessTarget& target) {
    return std::string(", \"mono\": \"") + monoCountName(target.mono) + "\"}";
}

}  // namespace

std::string loudnessLine(const std::string& name, const Loudness& loudness, const LoudnessTarget& target) {
    return name + ": integrated " + fixed(loudness.integratedLufs) + " LUFS, range " + fixed(loudness.rangeLu, "%.1f") +
           " LU, true peak " + fixed(loudness.truePeakDbtp) + " dBTP, sample peak " + fixed(loudness.samplePeakDbfs) +
           " dBFS, max momentary " + fixed(loudness.maxMomentaryLufs) + " LUFS, max short-term " +
           fixed(loudness.maxShortTermLufs) + " LUFS, gain " + gainText(gainTo(loudness.integratedLufs, target));
}

// jsonString supplies the quotes around the name, so none are written here.
std::string loudnessJson(const std::string& name, const Loudness& loudness, const LoudnessTarget& target) {
    return "{\"file\": " + jsonString(name) + ", \"integratedLufs\": " + number(loudness.integratedLufs) +
           ", \"rangeLu\": " + number(loudness.rangeLu) + ", \"truePeakDbtp\": " + number(loudness.truePeakDbtp) +
           ", \"samplePeakDbfs\": " + number(loudness.samplePeakDbfs) +
           ", \"maxMomentaryLufs\": " + number(loudness.maxMomentaryLufs) +
           ", \"maxShortTermLufs\": " + number(loudness.maxShortTermLufs) +
           ", \"gainDb\": " + number(gainTo(loudness.integratedLufs, target)) + monoJson(target);
}

// Only a count of 1 takes the singular. A collection left at its defaults reads "-inf LUFS over 0
// clips", with the gain "none (silent)".
std::string collectionLine(const CollectionLoudness& collection, const LoudnessTarget& target) {
    return collection.kind + " " + collection.name + ": " + fixed(collection.integratedLufs) + " LUFS over " +
           std::to_string(collection.clips) + (collection.clips == 1 ? " clip" : " clips") + ", gain " +
           gainText(gainTo(collection.integratedLufs, target)) + ", true peak at most " +
           fixed(collection.truePeakDbtp) + " dBTP";
}

// The gain comes from the collection's joint loudness, so it is one figure for all its clips and
// keeps the differences between them.
std::string collectionJson(const CollectionLoudness& collection, const LoudnessTarget& target) {
    return "{\"kind\": " + jsonString(collection.kind) + ", \"name\": " + jsonString(collection.name) +
           ", \"clips\": " + std::to_string(collection.clips) +
           ", \"integratedLufs\": " + number(collection.integratedLufs) +
           ", \"gainDb\": " + number(gainTo(collection.integratedLufs, target)) +
           ", \"truePeakDbtp\": " + number(collection.truePeakDbtp) + monoJson(target);
}

}  // namespace check
