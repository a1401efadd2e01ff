/*
 * Reads the options that describe a loudness target, and the number of jobs, for a command that
 * walks its own argument list. The command offers each argument to take, which either declines it
 * or consumes it together with its value. Parts of the target are stored apart from the preset and
 * merged when target is called. That makes the order of the options irrelevant: "--target -18
 * --preset ebu" still aims at -18, with the preset's tolerance of 1.
 */
#include "tools/check/LoudnessOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace check {

namespace {

std::optional<double> decibels(const std::string& text) {
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so a leftover value would spoil the test
    // below.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text has to be tested by itself, since its end is also '\0'. isfinite refuses "inf"
    // and "nan", which strtod accepts.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<unsigned> jobCount(const std::string& text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    // The upper bound also catches "-1", which strtoul wraps round to a huge number.
    if (text.empty() || *end != '\0' || value < 1 || value > 1024) return std::nullopt;
    return static_cast<unsigned>(value);
}

}  // namespace

// hardware_concurrency may give 0 when the number is unknown, and there must be at least one job.
LoudnessOptions::LoudnessOptions() : m_jobs(std::max(1u, std::thread::hardware_concurrency())) {}

bool LoudnessOptions::take(int argc, char** argv, int& i, std::string& error) {
    const std::string option = argv[i];
    if (option.rfind("-j", 0) == 0) {
        // Accepts both "-j4" and "-j 4". With nothing after it the value is empty, which jobCount
        // refuses.
        const std::string value = option.size() > 2 ? option.substr(2) : i + 1 < argc ? argv[++i] : "";
        const std::optional<unsigned> count = jobCount(value);
        if (count) m_jobs = *count;
        else error = "-j needs a number of clips from 1 to 1024, not \"" + value + "\"";
        return true;
    }
    // Points at the member to fill, so the three numeric options share one parse and one store.
    std::optional<double>* level = option == "--target"      ? &m_target
                                   : option == "--tolerance" ? &m_tolerance
                                   : option == "--true-peak" ? &m_truePeak
                                                             : nullptr;
    // Declines before touching i, so the caller still sees the same argument.
    if (!level && option != "--preset" && option != "--mono") return false;
    if (i + 1 == argc) {
        error = option + " needs a value";
        return true;
    }
    // Taken even if it starts with "-", as levels such as -14 do.
    const std::string value = argv[++i];
    if (option == "--preset") {
        if (const std::optional<LoudnessTarget> preset = loudnessPreset(value)) m_preset = *preset;
        else error = "--preset is ebu, streaming or app, not " + value;
    } else if (option == "--mono") {
        if (value == "single" || value == "dual") m_mono = value == "dual" ? MonoCount::dual : MonoCount::single;
        else error = "--mono is single or dual, not " + value;
    } else if (const std::optional<double> number = decibels(value); !number) {
        error = option + " needs a number, not " + value;
    } else if (level == &m_tolerance && *number < 0) {
        error = "--tolerance cannot be below 0";
    } else {
        *level = number;
    }
    return true;
}

LoudnessTarget LoudnessOptions::target() const {
    LoudnessTarget target = m_preset;
    target.integratedLufs = m_target.value_or(target.integratedLufs);
    target.toleranceLu = m_tolerance.value_or(target.toleranceLu);
    target.truePeakLimitDbtp = m_truePeak.value_or(target.truePeakLimitDbtp);
    target.mono = m_mono.value_or(target.mono);
    return target;
}

const char* LoudnessOptions::usage() {
    return "  -j N                clips measured at once (default: the number of cores)\n"
           "  --preset NAME       the target: app (-16 LUFS +-2 LU, the default), streaming\n"
           "                      (-14 LUFS +-1 LU) or ebu (EBU R128: -23 LUFS +-1 LU); true peak -1 dBTP\n"
           "  --target LUFS       --tolerance LU  --true-peak DBTP: the target's parts, over the preset\n"
           "  --mono single|dual  a mono clip counted as one channel, or as played on two speakers\n"
           "                      (dual, the default: the app plays it on both)\n";
}

}  // namespace check
