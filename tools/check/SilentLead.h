#pragma once

#include <cstddef>
#include <optional>

namespace check {

// Decoded silence is seldom exactly zero: LAME spreads the first frame of a sound back over the
// silence before it (pre-echo, mostly -50 to -90 dBFS, for up to 25 ms), so a sample counts as
// silent under -60 dBFS.
constexpr float kSilentBelow = 0.001f;
// A longer lead delays a tap's sound enough to be heard.
constexpr double kLongestLeadMs = 10.0;
// What a decoder hands first of a stream whose LAME tag does not give the encoder's delay (the
// decoder leaves the delay out when it does): LAME's 576 frames and the decoder's own 529.
constexpr size_t kUntaggedDelayFrames = 576 + 529;

// What a clip opens with.
struct Lead {
    size_t frames = 0;         // silent on every channel, from the first the decoder handed
    size_t contentFrames = 0;  // of them, the content's own: less an untagged stream's coding delay
    bool throughout = false;   // nothing but silence
    long sampleRate = 0;

    double contentMs() const;
    // a lead a tap is heard to wait for
    bool tooLong() const { return contentMs() > kLongestLeadMs; }
};

// Counts the silence a clip opens with as it is decoded.
class SilentLead {
public:
    // The clip's next interleaved frames.
    void add(int channels, const float* samples, size_t frames);
    // The lead of the whole clip, its stream at `sampleRate` giving its encoder's delay or not.
    Lead lead(long sampleRate, std::optional<int> encoderDelay) const;

private:
    size_t m_frames = 0;
    bool m_sound = false;
};

}  // namespace check
