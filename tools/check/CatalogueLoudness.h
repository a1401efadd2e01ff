#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tools/check/Checker.h"
#include "tools/check/Loudness.h"
#include "tools/check/LoudnessMeter.h"

namespace check {

// What a catalogue check's loudness report sums up besides each clip: nothing, each category, or
// each pack (the clips of no pack together), as one programme.
enum class LoudnessCollection { none, perCategory, perPack };

// The loudness report of a catalogue check: each clip the check decodes measured once, then the
// figures of every clip, and of each category or pack, as lines for a person or JSON objects.
class CatalogueLoudness {
public:
    CatalogueLoudness(LoudnessTarget target, LoudnessCollection collection)
        : m_target(target), m_collection(collection) {}

    // The clip's loudness from a meter it was decoded into, taken the first time the check hands it over.
    const Loudness& measure(const FileSource& source, const LoudnessMeter& meter);
    // The report's lines, clips named where they are: the target and convention first (unless
    // JSON, where each object carries the convention), then one a clip, then the collections.
    std::vector<std::string> lines(const CheckReport& report, const std::string& directory, bool json) const;

private:
    struct Measured {
        Loudness loudness;
        std::vector<double> blocks;
    };
    using Key = std::tuple<FileOrigin, std::string, std::string>;

    std::vector<std::string> collectionLines(const CheckReport& report, bool json) const;

    LoudnessTarget m_target;
    LoudnessCollection m_collection;
    std::map<Key, Measured> m_measured;
};

}  // namespace check
