#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start);

// What one run measured: its time in milliseconds, or the figures of its parts.
using Sample = std::vector<double>;
// Work that times itself, so that a run can leave out its own setting up and time its parts.
using TimedRun = std::function<Sample()>;
// A run whose whole call is counted.
TimedRun timedWhole(std::function<void()> work);

// The samples of one piece of work.
struct Series {
    std::vector<Sample> samples;
    double median(size_t part = 0) const;
    double min(size_t part = 0) const;
};

// Times several pieces of work in one run, round after round: in a round each piece runs once to
// warm up, then `runsPerRound` times in a row, so that each finds the heap and the caches as its
// own last run left them, and a drift in the machine falls on all of them alike.
std::vector<Series> alternate(int rounds, int runsPerRound, const std::vector<TimedRun>& runs);
// One piece alone: a warm-up run, then `runs` timed runs.
Series repeat(int runs, const TimedRun& run);

// The line a bench is judged by: "<name>: 0.42 (target <= 0.50, met)".
void printRatio(const std::string& name, double ratio, double target);

}  // namespace bench
