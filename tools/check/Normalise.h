#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/check/Loudness.h"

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
    // the clip was on target already: its file is written as it is, byte for byte
    bool copied = false;
    // the silent lead cut from its start (0 when none was)
    double trimmedLeadMs = 0.0;
};

// Writes to `outPath` (making its directories) the clip of the MP3 file `mp3`, brought
// to the target loudness with its true peak under the limit. A clip already there is copied as
// it is. Any other is encoded by LAME at the source's sample rate and channel count, at its
// constant bitrate or, for a variable-rate source, at a variable rate of its quality, with the
// source's ID3 tags. The gain alone does it when the clip's peaks leave room; where they do not, a
// peak limiter takes the loudest peaks down (by at most 12 dB). Nothing is written, and `why`
// says why with the figures, when the clip is silent (under the -70 LUFS gate, at any length),
// when the matched clip would still miss the target by more than the tolerance or peak above the
// limit, or when it cannot be decoded, encoded or written. The clip is decoded as a stream, never
// held whole; the matched one is written beside `outPath` first and takes its place once it measures
// on target. With `trimLead`, a silent lead the checker warns of is cut, all of it, and the samples
// after it kept as they are: a clip on target otherwise is encoded again without gain or limiting
// (unless its encoding then misses the target), not copied.
std::optional<Normalisation> normaliseClip(std::string_view mp3, const LoudnessTarget& target,
                                           const std::string& outPath, std::string& why, bool trimLead = false);

}  // namespace check
