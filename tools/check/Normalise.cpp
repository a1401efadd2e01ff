#include "tools/check/Normalise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"
#include "tools/check/Mp3Encoder.h"
#include "tools/check/Mp3Layout.h"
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
// EBU R128's absolute gate: anything quieter is silence, whatever the clip's length
constexpr double AbsoluteGateLufs = -70.0;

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

std::optional<Pass> encodeWith(const Mp3Clip& clip, const Mp3Layout& layout, const LoudnessTarget& target,
                               double gainDb, double ceilingDb, std::string& why) {
    Mp3Clip matched = clip;
    const auto gain = static_cast<float>(toLinear(gainDb));
    for (float& sample : matched.samples) sample *= gain;
    const double limitedDb =
        limitPeaks(matched.samples, matched.channels, matched.sampleRate, static_cast<float>(toLinear(ceilingDb)));
    // a variable-rate source stays variable, at its own quality where it says it (else LAME's default)
    const std::optional<int> vbrQuality =
        layout.variableBitrate ? std::optional<int>(layout.vbrQuality.value_or(4)) : std::nullopt;
    std::optional<std::string> mp3 = encodeMp3(matched, why, vbrQuality);
    if (!mp3) return std::nullopt;
    const std::optional<Mp3Clip> written = decodeMp3Bytes(*mp3, why);
    if (!written) {
        why = "the encoded clip does not decode: " + why;
        return std::nullopt;
    }
    return Pass{std::move(*mp3), measureLoudness(*written, target.mono), gainDb, limitedDb};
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

std::string figures(const Loudness& loudness) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f LUFS, %.1f dBTP", loudness.integratedLufs, loudness.truePeakDbtp);
    return text;
}

}  // namespace

std::optional<Normalisation> normaliseClip(const Mp3Clip& clip, std::string_view mp3, const LoudnessTarget& target,
                                           const std::string& outPath, std::string& why) {
    // the copy and the tags come from the file: without it an on-target clip would be written empty
    if (mp3.empty()) {
        why = "the clip's file is not known";
        return std::nullopt;
    }
    Normalisation result;
    result.before = measureLoudness(clip, target.mono);
    if (!(result.before.integratedLufs >= AbsoluteGateLufs)) {
        why = "silent (" + figures(result.before) + ", under the -70 LUFS gate): left as it is";
        return std::nullopt;
    }
    if (!loudnessProblem(result.before, target)) {
        if (!writeInto(outPath, std::string(mp3), why)) return std::nullopt;
        result.after = result.before;
        result.copied = true;
        return result;
    }
    const Mp3Layout layout = readMp3Layout(mp3);
    double gainDb = target.integratedLufs - result.before.integratedLufs;
    double ceilingDb = target.truePeakLimitDbtp - StartingHeadroomDb;
    const double peakDb = samplePeakDb(clip);
    std::optional<Pass> pass;
    for (int i = 0; i < Passes; ++i) {
        const double mostGainDb = ceilingDb - peakDb + MaxLimiterCutDb;
        const bool atMost = gainDb >= mostGainDb;
        gainDb = std::min(gainDb, mostGainDb);
        pass = encodeWith(clip, layout, target, gainDb, ceilingDb, why);
        if (!pass) return std::nullopt;
        const Loudness& measured = pass->measured;
        const double overshootDb = measured.truePeakDbtp - target.truePeakLimitDbtp;
        const double shortDb = target.integratedLufs - measured.integratedLufs;
        if (overshootDb <= 0 && (std::abs(shortDb) <= LoudnessSlackLu || (atMost && shortDb > 0))) break;
        if (overshootDb > 0) ceilingDb -= overshootDb + 0.1;
        gainDb += shortDb;
    }
    // the limiter and the gain change which blocks pass the relative gate, so only the matched
    // clip's own measure says whether matching helped
    if (const std::optional<std::string> problem = loudnessProblem(pass->measured, target)) {
        char applied[80];
        std::snprintf(applied, sizeof applied, " (gain %+.1f dB, limiter %.1f dB)", pass->gainDb, pass->limitedDb);
        why = "matching would miss the target: " + figures(result.before) + " would become " + figures(pass->measured) +
              applied + ", " + *problem + ": left as it is";
        return std::nullopt;
    }
    if (!writeInto(outPath, std::string(layout.id3v2) + pass->mp3 + std::string(layout.id3v1), why))
        return std::nullopt;
    result.after = pass->measured;
    result.gainDb = pass->gainDb;
    result.limitedDb = pass->limitedDb;
    return result;
}

}  // namespace check
