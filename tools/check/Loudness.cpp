/*
 * Measures a decoded clip by passing it whole through a LoudnessMeter, and judges the figures
 * against a target. Targets come from the presets, whose unnamed fields keep the defaults of
 * LoudnessTarget. The same target also supplies the wording for reports.
 */
#include "tools/check/Loudness.h"

#include <cmath>
#include <cstdio>

#include "tools/check/LoudnessMeter.h"

namespace check {

namespace {

// Text beyond 199 characters is cut off. The values go straight to snprintf, so they must match
// the pattern, and strings must be char pointers.
template <typename... Values>
std::string format(const char* pattern, Values... values) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace

const char* monoCountName(MonoCount mono) { return mono == MonoCount::dual ? "dual" : "single"; }

Loudness measureLoudness(const Mp3Clip& clip, MonoCount mono) {
    const size_t frames = clip.channels > 0 ? clip.samples.size() / static_cast<size_t>(clip.channels) : 0;
    // Without a whole frame or a sample rate there is nothing to feed the meter, so the clip reads
    // as silent.
    if (frames == 0 || clip.sampleRate <= 0) return Loudness{-HUGE_VAL, -HUGE_VAL};
    LoudnessMeter meter(mono);
    meter.add(clip.sampleRate, clip.channels, clip.samples.data(), frames);
    return meter.reading();
}

std::optional<LoudnessTarget> loudnessPreset(const std::string& name) {
    if (name == "app") return LoudnessTarget{};
    if (name == "ebu") return LoudnessTarget{-23.0, 1.0, -1.0};
    if (name == "streaming") return LoudnessTarget{-14.0, 1.0, -1.0};
    return std::nullopt;
}

std::string describeTarget(const LoudnessTarget& target) {
    return format("target %.1f LUFS +-%.1f LU, true peak at most %.1f dBTP; mono counted %s%s", target.integratedLufs,
                  target.toleranceLu, target.truePeakLimitDbtp, monoCountName(target.mono),
                  target.mono == MonoCount::dual ? " (as played on two speakers)" : " (as one channel)");
}

std::optional<std::string> loudnessProblem(const Loudness& loudness, const LoudnessTarget& target) {
    std::string problem;
    // Silence is infinitely far from the target, so it gets its own word instead of a distance. A
    // clip exactly at the tolerance passes: with -16 +-2, -18.0 is fine and -18.1 is not.
    if (loudness.integratedLufs == -HUGE_VAL) problem = "silent";
    else if (std::abs(loudness.integratedLufs - target.integratedLufs) > target.toleranceLu)
        problem = format("integrated loudness %.2f LUFS, outside %.1f LUFS +-%.1f LU", loudness.integratedLufs,
                         target.integratedLufs, target.toleranceLu);
    // Checked independently of the loudness, so one clip can report both problems, joined by "; ".
    if (loudness.truePeakDbtp > target.truePeakLimitDbtp)
        problem += (problem.empty() ? "" : "; ") +
                   format("true peak %.2f dBTP, above %.1f dBTP", loudness.truePeakDbtp, target.truePeakLimitDbtp);
    if (problem.empty()) return std::nullopt;
    return problem;
}

}  // namespace check
