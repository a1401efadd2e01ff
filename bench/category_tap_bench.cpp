// The tap-and-back cycle on category 0's row, whole, every frame counted (see
// bench/support/TapCycle.h), on catalogues of 10 x 10, 100 x 100 and 300 x 300 with category 0
// written last, beside pugixml at its best parsing the same file; then the tap just after the
// catalogue changed, beside one such parse. Judged on 100 x 100: the cycle against two parses and
// the parsePlistCategory call alone against one; on 300 x 300: the tap after the change against one.

#include <cstdio>
#include <string>

#include "bench/support/PugixmlAtBest.h"
#include "bench/support/TapCycle.h"

namespace {

std::string titleOf(int size) {
    return std::to_string(size) + " categories x " + std::to_string(size) + " sounds, category 0 written last";
}

void printCycleRatios(const bench::TapCycle& figures, bool judged) {
    const double cycle = figures.cycles.median(bench::kCycle) / (2 * figures.parseMs);
    const double call = figures.cycles.median(bench::kTapCall) / figures.parseMs;
    if (judged) {
        bench::printRatio("tap-and-back cycle, every frame / two pugixml parses", cycle, 1.0);
        bench::printRatio("parsePlistCategory call / one pugixml parse", call, 0.25);
    } else {
        std::printf(
            "tap-and-back cycle, every frame / two pugixml parses: %.2f; parsePlistCategory call / one parse: %.2f\n",
            cycle, call);
    }
}

void printChangedRatio(const bench::TapAfterChange& figures, bool judged) {
    const double tap = figures.taps.median(bench::kChangedTap) / figures.parseMs;
    if (judged) {
        bench::printRatio("tap just after the catalogue changed / one pugixml parse", tap, 1.3);
    } else {
        std::printf("tap just after the catalogue changed / one pugixml parse: %.2f\n", tap);
    }
}

}  // namespace

int main() {
    bench::BenchApp app;
    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    const struct { int size, rounds, runsPerRound; } catalogues[] = {{10, 3, 5}, {100, 4, 5}, {300, 2, 3}};
    for (const auto& c : catalogues) {
        const bench::TapCycle figures = bench::measureTapCycle(app, c.size, c.size, c.rounds, c.runsPerRound);
        bench::printTapCycle(titleOf(c.size).c_str(), figures);
        printCycleRatios(figures, c.size == 100);
    }
    for (const auto& c : catalogues) {
        const bench::TapAfterChange figures =
            bench::measureTapAfterChange(app, c.size, c.size, c.rounds, c.runsPerRound);
        bench::printTapAfterChange(titleOf(c.size).c_str(), figures);
        printChangedRatio(figures, c.size == 300);
    }
    return 0;
}
