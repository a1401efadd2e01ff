// The tap-and-back cycle, whole, every frame counted (see bench/support/TapCycle.h), on a catalogue
// of one category of 10, 1,000 and 3,000 sounds: a cycle may grow with the sounds no faster than
// the targets allow, although only the rows in view are drawn.

#include <cstdio>

#include "bench/support/PugixmlAtBest.h"
#include "bench/support/TapCycle.h"

int main() {
    bench::BenchApp app;
    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    const bench::TapCycle ten = bench::measureTapCycle(app, 1, 10, 3, 5);
    bench::printTapCycle("one category of 10 sounds", ten);
    const bench::TapCycle thousand = bench::measureTapCycle(app, 1, 1000, 3, 4);
    bench::printTapCycle("one category of 1,000 sounds", thousand);
    const bench::TapCycle threeThousand = bench::measureTapCycle(app, 1, 3000, 2, 3);
    bench::printTapCycle("one category of 3,000 sounds", threeThousand);
    bench::printRatio("tap-and-back cycle, 1,000 sounds / 10 sounds",
                      thousand.cycles.median(bench::kCycle) / ten.cycles.median(bench::kCycle), 3.0);
    bench::printRatio("tap-and-back cycle, 3,000 sounds / 1,000 sounds",
                      threeThousand.cycles.median(bench::kCycle) / thousand.cycles.median(bench::kCycle), 3.3);
    return 0;
}
