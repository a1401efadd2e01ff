#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace check {

// Lowers the gain around every sample whose magnitude is above `ceiling` (linear, 0..1) so that
// none is, looking ahead so the gain is already down when a peak arrives and letting it back up
// smoothly after. All channels share the gain, which keeps the stereo image. Fed a clip in pieces,
// it gives the same samples as fed it whole, each a look-ahead after it came in.
class PeakLimiter {
public:
    PeakLimiter(int channels, long sampleRate, float ceiling);

    // Takes the clip's next interleaved frames and appends to `out` those whose gain is known now.
    void add(const float* samples, size_t frames, std::vector<float>& out);
    // At the clip's end: appends the frames still held back.
    void finish(std::vector<float>& out);
    // The deepest cut so far in dB (0 when nothing was above the ceiling).
    double deepestCutDb() const;

private:
    // gives back frame m_out, its look-ahead known
    void emit(std::vector<float>& out);

    size_t m_channels;
    float m_ceiling;
    size_t m_span;  // the look-ahead in frames
    double m_release;
    size_t m_in = 0;                  // frames taken
    size_t m_out = 0;                 // frames given back
    std::deque<float> m_pending;      // the samples of frames m_out .. m_in - 1
    std::deque<double> m_needed;      // their gains that would bring each to the ceiling
    std::deque<size_t> m_candidates;  // frames whose need may yet be the lowest ahead
    std::vector<double> m_held;       // the last m_span held gains, by frame modulo m_span
    double m_firstHeld = 1.0;
    double m_lastHeld = 1.0;
    double m_sum = 0.0;
    double m_deepest = 1.0;
};

// The whole clip through one limiter; returns its deepest cut in dB.
double limitPeaks(std::vector<float>& samples, int channels, long sampleRate, float ceiling);

}  // namespace check
