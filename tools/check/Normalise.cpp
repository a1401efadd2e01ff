#include "tools/check/Normalise.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tools/check/LoudnessMeter.h"
#include "tools/check/Mp3Encoder.h"
#include "tools/check/Mp3Layout.h"
#include "tools/check/PeakLimiter.h"
#include "tools/check/SilentLead.h"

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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// an absent tag is an empty view with no data, which fwrite must not be handed
bool put(std::FILE* file, std::string_view bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Puts `head` in place of the first bytes of the stream at `offset`, moving all that follows them
// on when it is longer, a chunk at a time from the end.
bool placeHead(std::FILE* file, long offset, const StreamHead& head) {
    const long from = offset + static_cast<long>(head.replaces);
    const long shift = static_cast<long>(head.frame.size()) - static_cast<long>(head.replaces);
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    std::vector<char> chunk(1 << 16);
    for (long at = std::ftell(file); shift > 0 && at > from;) {
        const auto size = static_cast<size_t>(std::min(static_cast<long>(chunk.size()), at - from));
        at -= static_cast<long>(size);
        if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(chunk.data(), 1, size, file) != size) return false;
        if (std::fseek(file, at + shift, SEEK_SET) != 0 || !put(file, {chunk.data(), size})) return false;
    }
    return std::fseek(file, offset, SEEK_SET) == 0 && put(file, head.frame);
}

// What the first pass learns of the source.
struct Source {
    Loudness loudness;
    Mp3Format format;
    double samplePeakDb;
    Lead lead;
    size_t trimFrames = 0;  // what the passes cut from its start
};

std::optional<Source> measureSource(std::string_view mp3, MonoCount mono, std::string& why) {
    LoudnessMeter meter(mono);
    SilentLead lead;
    float peak = 0.0f;
    const std::optional<Mp3Format> format = streamMp3Bytes(
        mp3,
        [&](long sampleRate, int channels, const float* samples, size_t frames) {
            meter.add(sampleRate, channels, samples, frames);
            lead.add(channels, samples, frames);
            for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
                peak = std::max(peak, std::abs(samples[i]));
        },
        why);
    if (!format) return std::nullopt;
    return Source{meter.reading(), *format, 20.0 * std::log10(peak),
                  lead.lead(format->sampleRate, format->encoderDelay)};
}

std::optional<Loudness> measureFile(const std::string& path, MonoCount mono, std::string& why) {
    LoudnessMeter meter(mono);
    const SampleSink sink = [&meter](long sampleRate, int channels, const float* samples, size_t frames) {
        meter.add(sampleRate, channels, samples, frames);
    };
    if (!streamMp3(path, sink, why)) return std::nullopt;
    return meter.reading();
}

struct Pass {
    Loudness measured;
    double gainDb;
    double limitedDb;
};

// Streams the source, less what is trimmed from its start, through the gain, the limiter and the
// encoder into the file at `path`, with the source's tags, and measures what it wrote.
std::optional<Pass> encodeWith(std::string_view mp3, const Source& source, const Mp3Layout& layout,
                               const LoudnessTarget& target, double gainDb, double ceilingDb, const std::string& path,
                               std::string& why) {
    const Mp3Format& format = source.format;
    // a variable-rate source stays variable, at its own quality where it says it (else LAME's default)
    const std::optional<int> vbrQuality =
        layout.variableBitrate ? std::optional<int>(layout.vbrQuality.value_or(4)) : std::nullopt;
    const std::unique_ptr<Mp3Encoder> encoder =
        Mp3Encoder::open(format.sampleRate, format.channels, format.bitrateKbps, vbrQuality, why);
    if (!encoder) return std::nullopt;
    File file(std::fopen(path.c_str(), "w+b"));
    if (!file) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    PeakLimiter limiter(format.channels, format.sampleRate, static_cast<float>(toLinear(ceilingDb)));
    const auto gain = static_cast<float>(toLinear(gainDb));
    const auto width = static_cast<size_t>(format.channels);
    std::vector<float> gained, limited;
    std::string encoded;
    bool encoding = true;
    bool written = put(file.get(), layout.id3v2);
    size_t toTrim = source.trimFrames;
    // what the limiter lets out goes on through the encoder into the file
    const auto passOn = [&] {
        encoding = encoding && encoder->add(limited.data(), limited.size() / width, encoded, why);
        written = written && put(file.get(), encoded);
        limited.clear();
        encoded.clear();
    };
    const SampleSink sink = [&](long, int, const float* samples, size_t frames) {
        const size_t trimmed = std::min(frames, toTrim);
        toTrim -= trimmed;
        samples += trimmed * width;
        frames -= trimmed;
        gained.assign(samples, samples + frames * width);
        for (float& sample : gained) sample *= gain;
        limiter.add(gained.data(), frames, limited);
        passOn();
    };
    if (!streamMp3Bytes(mp3, sink, why)) return std::nullopt;
    limiter.finish(limited);
    passOn();
    const std::optional<StreamHead> head = encoding ? encoder->finish(encoded, why) : std::nullopt;
    if (!head) return std::nullopt;
    written = written && put(file.get(), encoded) && put(file.get(), layout.id3v1) &&
              placeHead(file.get(), static_cast<long>(layout.id3v2.size()), *head);
    if (std::fclose(file.release()) != 0 || !written) {
        why = "cannot write " + path;
        return std::nullopt;
    }
    const std::optional<Loudness> measured = measureFile(path, target.mono, why);
    if (!measured) {
        why = "the encoded clip does not decode: " + why;
        return std::nullopt;
    }
    return Pass{*measured, gainDb, limiter.deepestCutDb()};
}

bool makeParent(const std::string& outPath, std::string& why) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(outPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) why = "cannot write " + outPath + ": " + error.message();
    return !error;
}

std::string figures(const Loudness& loudness) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f LUFS, %.1f dBTP", loudness.integratedLufs, loudness.truePeakDbtp);
    return text;
}

// the match of the source's passes, in the temporary file beside where it goes
std::optional<Pass> matchInto(std::string_view mp3, const Source& source, const LoudnessTarget& target,
                              const std::string& path, std::string& why) {
    const Mp3Layout layout = readMp3Layout(mp3);
    // a clip on target that is only trimmed keeps its samples: no gain and a ceiling over its
    // peaks, unless its encoding then misses the target
    bool keep = !loudnessProblem(source.loudness, target);
    double gainDb = keep ? 0.0 : target.integratedLufs - source.loudness.integratedLufs;
    double ceilingDb = keep ? source.samplePeakDb + 1.0 : target.truePeakLimitDbtp - StartingHeadroomDb;
    std::optional<Pass> pass;
    for (int i = 0; i < Passes; ++i) {
        const double mostGainDb = ceilingDb - source.samplePeakDb + MaxLimiterCutDb;
        const bool atMost = gainDb >= mostGainDb;
        gainDb = std::min(gainDb, mostGainDb);
        pass = encodeWith(mp3, source, layout, target, gainDb, ceilingDb, path, why);
        if (!pass) return std::nullopt;
        const Loudness& measured = pass->measured;
        if (keep) {
            if (!loudnessProblem(measured, target)) break;
            keep = false;
            gainDb = target.integratedLufs - source.loudness.integratedLufs;
            ceilingDb = target.truePeakLimitDbtp - StartingHeadroomDb;
            continue;
        }
        const double overshootDb = measured.truePeakDbtp - target.truePeakLimitDbtp;
        const double shortDb = target.integratedLufs - measured.integratedLufs;
        if (overshootDb <= 0 && (std::abs(shortDb) <= LoudnessSlackLu || (atMost && shortDb > 0))) break;
        if (overshootDb > 0) ceilingDb -= overshootDb + 0.1;
        gainDb += shortDb;
    }
    return pass;
}

}  // namespace

std::optional<Normalisation> normaliseClip(std::string_view mp3, const LoudnessTarget& target,
                                           const std::string& outPath, std::string& why, bool trimLead) {
    // the copy and the tags come from the file: without it an on-target clip would be written empty
    if (mp3.empty()) {
        why = "the clip's file is not known";
        return std::nullopt;
    }
    std::optional<Source> source = measureSource(mp3, target.mono, why);
    if (!source) return std::nullopt;
    Normalisation result;
    result.before = source->loudness;
    if (!(result.before.integratedLufs >= AbsoluteGateLufs)) {
        why = "silent (" + figures(result.before) + ", under the -70 LUFS gate): left as it is";
        return std::nullopt;
    }
    // a clip under the silence threshold throughout is never cut to nothing
    if (trimLead && source->lead.tooLong() && !source->lead.throughout) source->trimFrames = source->lead.frames;
    if (!makeParent(outPath, why)) return std::nullopt;
    if (!loudnessProblem(result.before, target) && source->trimFrames == 0) {
        if (!engine::FileUtils::shared().writeFileAtomically(outPath, std::string(mp3))) {
            why = "cannot write " + outPath;
            return std::nullopt;
        }
        result.after = result.before;
        result.copied = true;
        return result;
    }
    const std::string temporary = outPath + ".matching";
    std::error_code error;
    const std::optional<Pass> pass = matchInto(mp3, *source, target, temporary, why);
    // the limiter and the gain change which blocks pass the relative gate, so only the matched
    // clip's own measure says whether matching helped
    const std::optional<std::string> problem = pass ? loudnessProblem(pass->measured, target) : std::nullopt;
    if (problem) {
        char applied[80];
        std::snprintf(applied, sizeof applied, " (gain %+.1f dB, limiter %.1f dB)", pass->gainDb, pass->limitedDb);
        why = "matching would miss the target: " + figures(result.before) + " would become " + figures(pass->measured) +
              applied + ", " + *problem + ": left as it is";
    } else if (pass) {
        std::filesystem::rename(temporary, outPath, error);
        if (error) why = "cannot write " + outPath + ": " + error.message();
    }
    if (!pass || problem || error) {
        std::filesystem::remove(temporary, error);
        return std::nullopt;
    }
    result.after = pass->measured;
    result.gainDb = pass->gainDb;
    result.limitedDb = pass->limitedDb;
    result.trimmedLeadMs =
        1000.0 * static_cast<double>(source->trimFrames) / static_cast<double>(source->format.sampleRate);
    return result;
}

}  // namespace check
