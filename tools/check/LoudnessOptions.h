#pragma once

#include <optional>
#include <string>

#include "tools/check/Loudness.h"

namespace check {

// The command-line options of measuring, shared by the checker's commands: -j N, the clips
// measured at once, and the loudness target: --preset ebu|streaming|app, then --target LUFS,
// --tolerance LU, --true-peak DBTP and --mono single|dual over it, whatever their order.
class LoudnessOptions {
public:
    LoudnessOptions();
    // Takes argv[i] (and its value, moving i past it) when it is one of them; false when it is
    // none. A bad or missing value sets `error`.
    bool take(int argc, char** argv, int& i, std::string& error);
    LoudnessTarget target() const;
    // -j N; by default the number of cores
    unsigned jobs() const { return m_jobs; }

    // the options' lines of a usage text
    static const char* usage();

private:
    LoudnessTarget m_preset;
    std::optional<double> m_target, m_tolerance, m_truePeak;
    std::optional<MonoCount> m_mono;
    unsigned m_jobs;
};

}  // namespace check
