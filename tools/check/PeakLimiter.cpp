#include "tools/check/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace check {

namespace {

constexpr double LookaheadSeconds = 0.005;
constexpr double ReleaseSeconds = 0.08;

// For each frame, the gain that would bring it to the ceiling (1 when it is under).
std::vector<double> neededGains(const std::vector<float>& samples, size_t channels, float ceiling) {
    std::vector<double> gains(samples.size() / channels, 1.0);
    for (size_t frame = 0; frame < gains.size(); ++frame) {
        float peak = 0.0f;
        for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(samples[frame * channels + c]));
        if (peak > ceiling) gains[frame] = ceiling / peak;
    }
    return gains;
}

// The lowest of needed[i .. i + span - 1] for every i.
std::vector<double> lowestAhead(const std::vector<double>& needed, size_t span) {
    std::vector<double> lowest(needed.size());
    std::deque<size_t> candidates;
    for (size_t i = needed.size(); i-- > 0;) {
        while (!candidates.empty() && needed[candidates.back()] >= needed[i]) candidates.pop_back();
        candidates.push_back(i);
        while (candidates.front() >= i + span) candidates.pop_front();
        lowest[i] = needed[candidates.front()];
    }
    return lowest;
}

}  // namespace

double limitPeaks(std::vector<float>& samples, int channels, long sampleRate, float ceiling) {
    const auto width = static_cast<size_t>(channels);
    const std::vector<double> needed = neededGains(samples, width, ceiling);
    if (std::all_of(needed.begin(), needed.end(), [](double g) { return g >= 1.0; })) return 0.0;
    const size_t span = std::max<size_t>(1, static_cast<size_t>(LookaheadSeconds * sampleRate));
    const double release = 1.0 - std::exp(-1.0 / (ReleaseSeconds * sampleRate));

    // held[i] is at most the need of every frame in i .. i + span - 1, so the mean of held over
    // i - span + 1 .. i, the gain applied at i, is at most the need at i
    std::vector<double> held = lowestAhead(needed, span);
    for (size_t i = 1; i < held.size(); ++i) held[i] = std::min(held[i], held[i - 1] + (1.0 - held[i - 1]) * release);

    double sum = held[0] * static_cast<double>(span);
    double deepest = 1.0;
    for (size_t i = 0; i < held.size(); ++i) {
        sum += held[i] - (i >= span ? held[i - span] : held[0]);
        const double gain = std::min(1.0, sum / static_cast<double>(span));
        deepest = std::min(deepest, gain);
        for (size_t c = 0; c < width; ++c) samples[i * width + c] = static_cast<float>(samples[i * width + c] * gain);
    }
    return -20.0 * std::log10(deepest);
}

}  // namespace check
