/*
 * Wraps libebur128 and adds the bookkeeping it needs for maxima and for gating over several clips.
 * Samples go in through add, which cuts them into 100 ms steps; at the end of each step stepEnded
 * reads the windows and records block energies and the highest values. reading then combines those
 * with the library's figures for the whole clip. Levels are averaged as energies, not as decibels,
 * so values are converted on the way in and out. gatedLoudness works on the recorded blocks of
 * many meters.
 */
#include "tools/check/LoudnessMeter.h"

#include <ebur128.h>

#include <algorithm>
#include <new>

namespace check {

namespace {

constexpr int kMode =
    EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_LRA | EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_TRUE_PEAK;
// the momentary and short-term windows, in 100 ms steps
constexpr size_t kMomentarySteps = 4, kShortTermSteps = 30;
constexpr unsigned long kStepMs = 100;
constexpr double kAbsoluteGateLufs = -70.0;
constexpr double kRelativeGateFactor = 0.1;  // -10 LU

double toDecibels(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -HUGE_VAL; }
// The inverse of loudnessOf: -0.691 LUFS is an energy of 1, and 10 LU less is a tenth of it.
double energyOf(double lufs) { return std::pow(10.0, (lufs + 0.691) / 10.0); }
double loudnessOf(double energy) { return energy > 0 ? 10.0 * std::log10(energy) - 0.691 : -HUGE_VAL; }

}  // namespace

// Owns the library's state and destroys it once, which is why copying is deleted.
struct LoudnessMeter::Meter {
    explicit Meter(ebur128_state* made) : state(made) {}
    ~Meter() { ebur128_destroy(&state); }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;
    ebur128_state* state;
};

LoudnessMeter::LoudnessMeter(MonoCount mono) : m_mono(mono) {}
// Defined here, where Meter is complete, because unique_ptr needs the full type to delete it.
LoudnessMeter::~LoudnessMeter() = default;
LoudnessMeter::LoudnessMeter(LoudnessMeter&&) noexcept = default;
LoudnessMeter& LoudnessMeter::operator=(LoudnessMeter&&) noexcept = default;

void LoudnessMeter::add(long sampleRate, int channels, const float* samples, size_t frames) {
    // The first call fixes the format; the rate and channel count passed to later calls are not
    // looked at.
    if (!m_meter) {
        ebur128_state* state =
            ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate), kMode);
        if (!state) throw std::bad_alloc();
        m_meter = std::make_unique<Meter>(state);
        if (channels == 1) {
            ebur128_set_channel(state, 0, m_mono == MonoCount::dual ? EBUR128_DUAL_MONO : EBUR128_LEFT);
        }
        m_channels = channels;
        m_sampleRate = sampleRate;
        // the meter's own rounding of its 100 ms hop, so that the steps fall on its blocks
        m_step = static_cast<size_t>((sampleRate + 5) / 10);
    }
    // fed a step at a time, to read the windows where each block ends
    while (frames > 0) {
        // Takes no more than what is left of the current step. At 44100 Hz a step is 4410 frames,
        // so with 1152 frames a call the fourth call is split into 954, which end the step, and
        // 198, which begin the next.
        const size_t n = std::min(frames, m_step - m_inStep);
        if (ebur128_add_frames_float(m_meter->state, samples, n) != EBUR128_SUCCESS) throw std::bad_alloc();
        samples += n * static_cast<size_t>(m_channels);
        frames -= n;
        m_frames += n;
        m_inStep += n;
        if (m_inStep == m_step) stepEnded();
    }
}

void LoudnessMeter::stepEnded() {
    m_inStep = 0;
    const size_t steps = m_frames / m_step;
    double lufs = -HUGE_VAL;
    // The window is full from the fourth step on, after which each step gives one more overlapping
    // block: one second of sound gives 7.
    if (steps >= kMomentarySteps && ebur128_loudness_momentary(m_meter->state, &lufs) == EBUR128_SUCCESS) {
        // A silent block is kept as 0 energy, which the absolute gate later drops.
        m_blocks.push_back(lufs == -HUGE_VAL ? 0.0 : energyOf(lufs));
        m_maxMomentary = std::max(m_maxMomentary, lufs);
    }
    // the short-term window from the last 30 steps' energies: the meter's own reading of 3 s at
    // every step would cost as much as all the rest of measuring
    double stepLufs = -HUGE_VAL;
    ebur128_loudness_window(m_meter->state, kStepMs, &stepLufs);
    m_lastSteps.push_back(stepLufs == -HUGE_VAL ? 0.0 : energyOf(stepLufs));
    if (m_lastSteps.size() > kShortTermSteps) m_lastSteps.pop_front();
    if (steps >= kShortTermSteps) {
        double sum = 0.0;
        for (double energy : m_lastSteps) sum += energy;
        // The mean of 30 equal steps is the energy of the 3 s window they cover.
        m_maxShortTerm = std::max(m_maxShortTerm, loudnessOf(sum / kShortTermSteps));
    }
}

Loudness LoudnessMeter::reading() const {
    Loudness loudness{-HUGE_VAL, -HUGE_VAL};
    if (!m_meter || m_frames == 0) return loudness;
    ebur128_state* meter = m_meter->state;
    // The clip's length, at least 1 ms. The result stands in below for windows the clip is too
    // short to fill: one of 500 ms has a gated loudness, but its short-term figure is that of its
    // whole length.
    const auto lengthMs = std::max(1ul, static_cast<unsigned long>(1000.0 * m_frames / m_sampleRate));
    double whole = -HUGE_VAL;
    ebur128_loudness_window(meter, lengthMs, &whole);
    const bool shortOfBlock = m_frames < kMomentarySteps * m_step;
    if (shortOfBlock) loudness.integratedLufs = whole;
    else ebur128_loudness_global(meter, &loudness.integratedLufs);
    loudness.maxMomentaryLufs = shortOfBlock ? whole : m_maxMomentary;
    loudness.maxShortTermLufs = m_frames < kShortTermSteps * m_step ? whole : m_maxShortTerm;
    if (ebur128_loudness_range(meter, &loudness.rangeLu) != EBUR128_SUCCESS) loudness.rangeLu = 0.0;

    // Peaks are linear amplitudes until the end, so 0.5 becomes about -6 dB and 0 becomes
    // -infinity.
    double truePeak = 0.0, samplePeak = 0.0;
    for (unsigned channel = 0; channel < static_cast<unsigned>(m_channels); ++channel) {
        double peak = 0.0;
        if (ebur128_true_peak(meter, channel, &peak) == EBUR128_SUCCESS) truePeak = std::max(truePeak, peak);
        if (ebur128_sample_peak(meter, channel, &peak) == EBUR128_SUCCESS) samplePeak = std::max(samplePeak, peak);
    }
    loudness.truePeakDbtp = toDecibels(truePeak);
    loudness.samplePeakDbfs = toDecibels(samplePeak);
    return loudness;
}

// Pools the blocks of all clips, so a longer clip weighs more than a short one; this is not the
// mean of the clips' own loudness.
double gatedLoudness(const std::vector<const std::vector<double>*>& blocksOfClips) {
    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        size_t count = 0;
        for (const std::vector<double>* blocks : blocksOfClips) {
            for (double energy : *blocks) {
                if (energy < gate) continue;
                sum += energy;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absoluteGate = energyOf(kAbsoluteGateLufs);
    const double ungated = gatedMean(absoluteGate);
    // A block that passes has an energy above 0, so a mean of 0 can only mean that none passed.
    if (ungated == 0.0) return -HUGE_VAL;
    // The relative gate lies 10 LU below the first mean, but never under the absolute one: a mean
    // of -20 LUFS gates at -30, while -65 would give -75 and so stays at -70. The loudest block
    // always passes.
    return loudnessOf(gatedMean(std::max(absoluteGate, ungated * kRelativeGateFactor)));
}

}  // namespace check
