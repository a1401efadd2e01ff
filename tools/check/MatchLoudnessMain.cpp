// soundboard-match-loudness DIR...: the build's loudness matching of the clips it generates.
// Every .mp3 under the directories is brought to the target, its silent lead cut, and replaced by
// the matched copy; the spread of integrated loudness across the clips is printed before and after,
// and the leads cut.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tools/check/Normalise.h"

namespace {

std::vector<std::string> clipsUnder(const std::vector<std::string>& directories) {
    std::vector<std::string> clips;
    for (const std::string& directory : directories)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
            if (entry.is_regular_file() && entry.path().extension() == ".mp3") clips.push_back(entry.path().string());
    std::sort(clips.begin(), clips.end());
    return clips;
}

void printSpread(const char* when, const std::vector<double>& lufs) {
    const auto [low, high] = std::minmax_element(lufs.begin(), lufs.end());
    std::fprintf(stderr, "match-loudness: %s: %.1f .. %.1f LUFS, a spread of %.1f LU\n", when, *low, *high,
                 *high - *low);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR...\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> clips = clipsUnder({argv + 1, argv + argc});
    if (clips.empty()) {
        std::fprintf(stderr, "match-loudness: no clips under the directories given\n");
        return 1;
    }
    // the demo's clips play one after another in one list: matched closer than a content maker must
    check::LoudnessTarget target;
    target.toleranceLu = 0.5;
    std::vector<double> before;
    std::vector<double> after;
    std::vector<double> leads;
    for (const std::string& path : clips) {
        std::string why;
        int error = 0;
        const std::optional<std::string> bytes = engine::FileUtils::shared().readFile(path, &error);
        if (!bytes) why = std::string("cannot be read: ") + std::strerror(error);
        const std::optional<check::Normalisation> matched =
            bytes ? check::normaliseClip(*bytes, target, path, why, true) : std::nullopt;
        if (!matched) {
            std::fprintf(stderr, "match-loudness: %s: %s\n", path.c_str(), why.c_str());
            return 1;
        }
        before.push_back(matched->before.integratedLufs);
        after.push_back(matched->after.integratedLufs);
        if (matched->trimmedLeadMs > 0) leads.push_back(matched->trimmedLeadMs);
    }
    std::fprintf(stderr, "match-loudness: %zu clips to %.1f LUFS, true peak under %.1f dBTP\n", clips.size(),
                 target.integratedLufs, target.truePeakLimitDbtp);
    printSpread("before", before);
    printSpread("after", after);
    // espeak-ng opens each phrase with tens of milliseconds of silence, which a tap would wait for
    if (!leads.empty()) {
        const auto [shortest, longest] = std::minmax_element(leads.begin(), leads.end());
        std::fprintf(stderr, "match-loudness: the silent leads of %zu clips cut, %.1f .. %.1f ms\n", leads.size(),
                     *shortest, *longest);
    }
    return 0;
}
