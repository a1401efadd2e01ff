#pragma once

#include <optional>
#include <string>

#include "tools/check/Loudness.h"
#include "tools/check/Mp3Clip.h"

namespace check {

// What matching one clip did.
struct Normalisation {
    Loudness before;
    // as the written file measures
    Loudness after;
    // the gain applied to the whole clip
    double gainDb = 0.0;
    // how far the limiter pulled the loudest peaks down below that gain (0 when it did nothing)
    double limitedDb = 0.0;
};

// Writes to `outPath` (making its directories) the clip brought to the target loudness with its
// true peak under the limit, encoded by LAME at the clip's own bitrate, sample rate and channel
// count. The gain alone does it when the clip's peaks leave room; where they do not, a peak
// limiter takes the loudest peaks down so that the clip still reaches the target (as long as that
// takes a cut of at most 12 dB: past that the clip stays quieter than the target). Nothing, and
// `why`, when the clip is silent (there is no gain to find) or cannot be encoded or written.
std::optional<Normalisation> normaliseClip(const Mp3Clip& clip, const LoudnessTarget& target,
                                           const std::string& outPath, std::string& why);

}  // namespace check
