// Our property-list reader against pugixml's DOM parse of the same bytes: a generated catalogue of
// 100 categories of 100 sounds (about 4 MB, Cyrillic texts, some prices as <integer>), each parsed
// many times, in alternating rounds. Both times include copying the bytes (pugixml's load_buffer
// copies them too) and throwing the result away, as a catalogue pass does.

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/support/GeneratedCatalogue.h"
#include "engine/io/PlistDocument.h"

namespace {

struct Stats {
    double min;
    double median;
};

Stats statsOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    const std::string bytes = generatedCatalogue(100, 100);

    // the two readers must agree that the catalogue is well formed before their times mean anything
    {
        pugi::xml_document document;
        const std::optional<engine::PlistDocument> ours = engine::PlistDocument::parse(bytes);
        if (!ours || ours->root().size() != 100 || !document.load_buffer(bytes.data(), bytes.size())) {
            std::fprintf(stderr, "the catalogue did not parse\n");
            return 1;
        }
    }

    // rounds of consecutive runs of each reader, as a benchmark library runs them: a reader's
    // allocations then find the heap as its own previous run left it, not as the other's did
    constexpr int kRounds = 6;
    constexpr int kRunsPerRound = 12;
    std::vector<double> oursTimes;
    std::vector<double> pugixmlTimes;
    size_t checksum = 0;  // keeps the work observable
    const auto timeRuns = [&](std::vector<double>& times, auto&& run) {
        for (int i = 0; i < kRunsPerRound + 1; ++i) {
            const auto start = Clock::now();
            run();
            const auto end = Clock::now();
            if (i > 0) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());  // the first warms up
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        timeRuns(oursTimes, [&] {
            const std::optional<engine::PlistDocument> document = engine::PlistDocument::parse(std::string(bytes));
            checksum += document ? document->root().size() : 0;
        });
        timeRuns(pugixmlTimes, [&] {
            pugi::xml_document document;
            checksum += document.load_buffer(bytes.data(), bytes.size()) ? 1 : 0;
        });
    }
    const int kIterations = kRounds * kRunsPerRound;

    const Stats ours = statsOf(oursTimes);
    const Stats pugixml = statsOf(pugixmlTimes);
    const double megabytes = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("catalogue: %.2f MB, 100 categories x 100 sounds, %d iterations each (checksum %zu)\n", megabytes,
                kIterations, checksum);
    std::printf("%-28s min %7.3f ms  median %7.3f ms  (%6.0f MB/s)\n", "PlistDocument::parse", ours.min, ours.median,
                megabytes / (ours.median / 1000.0));
    std::printf("%-28s min %7.3f ms  median %7.3f ms  (%6.0f MB/s)\n", "pugixml load_buffer", pugixml.min,
                pugixml.median, megabytes / (pugixml.median / 1000.0));
    std::printf("min ratio: %.2f\n", ours.min / pugixml.min);
    std::printf("plist reader / pugixml DOM parse: %.2f\n", ours.median / pugixml.median);
    return 0;
}
