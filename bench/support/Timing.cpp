/*
 * Wraps work as runs that return their own figures, calls several of them in turn and reduces the
 * samples to a median or a minimum. Each piece of work gets one Series, in the order given, and a
 * part is read by its index in every sample.
 */
#include "bench/support/Timing.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TimedRun timedWhole(std::function<void()> work) {
    return [work = std::move(work)] {
        const Clock::time_point start = Clock::now();
        work();
        return Sample{msSince(start)};
    };
}

namespace {
std::vector<double> sortedPart(const std::vector<Sample>& samples, size_t part) {
    std::vector<double> values;
    for (const Sample& sample : samples) values.push_back(sample.at(part));
    std::sort(values.begin(), values.end());
    return values;
}
}  // namespace

double Series::median(size_t part) const {
    const std::vector<double> values = sortedPart(samples, part);
    // Needs at least one sample; with an even number it takes the upper of the middle two, so the
    // third of 4.
    return values[values.size() / 2];
}

double Series::min(size_t part) const { return sortedPart(samples, part).front(); }

std::vector<Series> alternate(int rounds, int runsPerRound, const std::vector<TimedRun>& runs) {
    std::vector<Series> series(runs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < runs.size(); ++i) {
            // Result dropped: 2 rounds of 3 runs call each piece 8 times and keep 6 samples.
            runs[i]();
            for (int run = 0; run < runsPerRound; ++run) series[i].samples.push_back(runs[i]());
        }
    }
    return series;
}

Series repeat(int runs, const TimedRun& run) { return alternate(1, runs, {run}).front(); }

void printRatio(const std::string& name, double ratio, double target) {
    // Compared before rounding, so 0.504 against 0.50 prints as 0.50 and missed.
    std::printf("%s: %.2f (target <= %.2f, %s)\n", name.c_str(), ratio, target, ratio <= target ? "met" : "missed");
}

}  // namespace bench
