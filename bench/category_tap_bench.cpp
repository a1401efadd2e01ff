// The tap-and-back cycle on category 0's row, whole (see bench/support/TapCycle.h), on catalogues
// of 10 x 10, 100 x 100 and 300 x 300 with category 0 written last, beside pugixml at its best
// parsing the same file. Judged on 100 x 100: the cycle against two parses, the parsePlistCategory
// call alone against one.

#include <cstdio>
#include <string>

#include "bench/support/PugixmlAtBest.h"
#include "bench/support/TapCycle.h"

namespace {

void printRatios(const bench::TapCycle& figures, bool judged) {
    const double cycle = figures.cycles.median(bench::kCycle) / (2 * figures.parseMs);
    const double call = figures.cycles.median(bench::kTapCall) / figures.parseMs;
    if (judged) {
        bench::printRatio("tap-and-back cycle / two pugixml parses", cycle, 1.0);
        bench::printRatio("parsePlistCategory call / one pugixml parse", call, 0.25);
    } else {
        std::printf("tap-and-back cycle / two pugixml parses: %.2f; parsePlistCategory call / one parse: %.2f\n", cycle,
                    call);
    }
}

}  // namespace

int main() {
    bench::BenchApp app;
    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    const struct { int size, rounds, runsPerRound; } catalogues[] = {{10, 3, 5}, {100, 4, 5}, {300, 2, 3}};
    for (const auto& c : catalogues) {
        const bench::TapCycle figures = bench::measureTapCycle(app, c.size, c.size, c.rounds, c.runsPerRound);
        const std::string title =
            std::to_string(c.size) + " categories x " + std::to_string(c.size) + " sounds, category 0 written last";
        bench::printTapCycle(title.c_str(), figures);
        printRatios(figures, c.size == 100);
    }
    return 0;
}
