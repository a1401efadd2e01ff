#include "tools/check/Normalise.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"
#include "tools/check/Mp3Encoder.h"
#include "tools/check/PeakLimiter.h"

namespace check {

namespace {

// The encoder moves both the loudness and the peaks a little, so each pass measures what it
// wrote and corrects the next.
constexpr int Passes = 6;
constexpr double LoudnessSlackLu = 0.3;
// where the limiter starts below the true-peak limit: the headroom for the encoder's overshoot
constexpr double StartingHeadroomDb = 0.5;
// the deepest the limiter may cut; a clip that would need more (a lone click, say) stays under
// the target rather than be crushed
constexpr double MaxLimiterCutDb = 12.0;

double toLinear(double decibels) { return std::pow(10.0, decibels / 20.0); }

double samplePeakDb(const Mp3Clip& clip) {
    float peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::abs(sample));
    return 20.0 * std::log10(peak);
}

struct Pass {
    std::string mp3;
    Loudness measured;
    double gainDb;
    double limitedDb;
};

std::optional<Pass> encodeWith(const Mp3Clip& clip, double gainDb, double ceilingDb, std::string& why) {
    Mp3Clip matched = clip;
    const auto gain = static_cast<float>(toLinear(gainDb));
    for (float& sample : matched.samples) sample *= gain;
    const double limitedDb =
        limitPeaks(matched.samples, matched.channels, matched.sampleRate, static_cast<float>(toLinear(ceilingDb)));
    std::optional<std::string> mp3 = encodeMp3(matched, why);
    if (!mp3) return std::nullopt;
    const std::optional<Mp3Clip> written = decodeMp3Bytes(*mp3, why);
    if (!written) {
        why = "the encoded clip does not decode: " + why;
        return std::nullopt;
    }
    return Pass{std::move(*mp3), measureLoudness(*written), gainDb, limitedDb};
}

bool writeInto(const std::string& outPath, const std::string& mp3, std::string& why) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(outPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error || !engine::FileUtils::shared().writeFileAtomically(outPath, mp3)) {
        why = "cannot write " + outPath + (error ? ": " + error.message() : "");
        return false;
    }
    return true;
}

}  // namespace

std::optional<Normalisation> normaliseClip(const Mp3Clip& clip, const LoudnessTarget& target,
                                           const std::string& outPath, std::string& why) {
    Normalisation result;
    result.before = measureLoudness(clip);
    if (!std::isfinite(result.before.integratedLufs)) {
        why = "silent: there is no loudness to match";
        return std::nullopt;
    }
    double gainDb = target.integratedLufs - result.before.integratedLufs;
    double ceilingDb = target.truePeakLimitDbtp - StartingHeadroomDb;
    const double peakDb = samplePeakDb(clip);
    std::optional<Pass> pass;
    for (int i = 0; i < Passes; ++i) {
        const double mostGainDb = ceilingDb - peakDb + MaxLimiterCutDb;
        const bool atMost = gainDb >= mostGainDb;
        gainDb = std::min(gainDb, mostGainDb);
        pass = encodeWith(clip, gainDb, ceilingDb, why);
        if (!pass) return std::nullopt;
        const Loudness& measured = pass->measured;
        const double overshootDb = measured.truePeakDbtp - target.truePeakLimitDbtp;
        const double shortDb = target.integratedLufs - measured.integratedLufs;
        if (overshootDb <= 0 && (std::abs(shortDb) <= LoudnessSlackLu || (atMost && shortDb > 0))) break;
        if (overshootDb > 0) ceilingDb -= overshootDb + 0.1;
        gainDb += shortDb;
    }
    if (pass->measured.truePeakDbtp > target.truePeakLimitDbtp) {
        why = "its true peak stays above the limit";
        return std::nullopt;
    }
    if (!writeInto(outPath, pass->mp3, why)) return std::nullopt;
    result.after = pass->measured;
    result.gainDb = pass->gainDb;
    result.limitedDb = pass->limitedDb;
    return result;
}

}  // namespace check
