#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "tools/check/Loudness.h"

namespace check {

// An EBU R128 meter fed one clip's samples as they are decoded, so that measuring holds only the
// meter's own windows, never the clip.
class LoudnessMeter {
public:
    explicit LoudnessMeter(MonoCount mono);
    ~LoudnessMeter();
    LoudnessMeter(LoudnessMeter&&) noexcept;
    LoudnessMeter& operator=(LoudnessMeter&&) noexcept;

    // The next interleaved frames of the clip, -1..1; its format is that of the first call.
    void add(long sampleRate, int channels, const float* samples, size_t frames);
    Loudness reading() const;
    // The energy of each 400 ms gating block, 100 ms apart: what a collection of clips is gated on.
    const std::vector<double>& blockEnergies() const { return m_blocks; }

private:
    struct Meter;  // libebur128's state
    void stepEnded();

    MonoCount m_mono;
    std::unique_ptr<Meter> m_meter;
    int m_channels = 0;
    long m_sampleRate = 0;
    size_t m_step = 0;  // frames in 100 ms, as the meter counts them
    size_t m_frames = 0;
    size_t m_inStep = 0;
    double m_maxMomentary = -HUGE_VAL;
    double m_maxShortTerm = -HUGE_VAL;
    std::vector<double> m_blocks;
    std::deque<double> m_lastSteps;  // the energies of the last 30 steps
};

// The integrated loudness of clips taken as one programme, from their gating blocks (EBU R128's
// absolute and relative gates over all of them at once); -infinity when no block passes.
double gatedLoudness(const std::vector<const std::vector<double>*>& blocksOfClips);

}  // namespace check
