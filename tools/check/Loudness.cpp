#include "tools/check/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

namespace check {

namespace {

// the length of one gating block
constexpr unsigned long BlockMs = 400;

struct MeterDeleter {
    void operator()(ebur128_state* meter) const { ebur128_destroy(&meter); }
};

double toDecibels(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -HUGE_VAL; }

template <typename... Values>
std::string format(const char* pattern, Values... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace

Loudness measureLoudness(const Mp3Clip& clip) {
    Loudness loudness{-HUGE_VAL, -HUGE_VAL};
    const size_t frames = clip.channels > 0 ? clip.samples.size() / static_cast<size_t>(clip.channels) : 0;
    if (frames == 0 || clip.sampleRate <= 0) return loudness;
    const auto lengthMs = static_cast<unsigned long>(1000.0 * clip.seconds());
    const bool whole = lengthMs < BlockMs;
    std::unique_ptr<ebur128_state, MeterDeleter> meter(
        ebur128_init(static_cast<unsigned>(clip.channels), static_cast<unsigned long>(clip.sampleRate),
                     (whole ? EBUR128_MODE_M : EBUR128_MODE_I) | EBUR128_MODE_TRUE_PEAK));
    if (!meter) throw std::bad_alloc();
    if (clip.channels == 1) ebur128_set_channel(meter.get(), 0, EBUR128_DUAL_MONO);
    if (ebur128_add_frames_float(meter.get(), clip.samples.data(), frames) != EBUR128_SUCCESS) throw std::bad_alloc();

    double lufs = -HUGE_VAL;
    if (whole) ebur128_loudness_window(meter.get(), std::max(1ul, lengthMs), &lufs);
    else ebur128_loudness_global(meter.get(), &lufs);
    loudness.integratedLufs = lufs;

    double peak = 0.0;
    for (int channel = 0; channel < clip.channels; ++channel) {
        double channelPeak = 0.0;
        ebur128_true_peak(meter.get(), static_cast<unsigned>(channel), &channelPeak);
        peak = std::max(peak, channelPeak);
    }
    loudness.truePeakDbtp = toDecibels(peak);
    return loudness;
}

std::optional<std::string> loudnessProblem(const Loudness& loudness, const LoudnessTarget& target) {
    std::string problem;
    if (loudness.integratedLufs == -HUGE_VAL) problem = "silent";
    else if (std::abs(loudness.integratedLufs - target.integratedLufs) > target.toleranceLu)
        problem = format("integrated loudness %.2f LUFS, outside %.1f LUFS +-%.1f LU", loudness.integratedLufs,
                         target.integratedLufs, target.toleranceLu);
    if (loudness.truePeakDbtp > target.truePeakLimitDbtp)
        problem += (problem.empty() ? "" : "; ") +
                   format("true peak %.2f dBTP, above %.1f dBTP", loudness.truePeakDbtp, target.truePeakLimitDbtp);
    if (problem.empty()) return std::nullopt;
    return problem;
}

}  // namespace check
