#include "tools/check/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace check {

namespace {

constexpr double LookaheadSeconds = 0.005;
constexpr double ReleaseSeconds = 0.08;

}  // namespace

PeakLimiter::PeakLimiter(int channels, long sampleRate, float ceiling)
    : m_channels(static_cast<size_t>(channels)),
      m_ceiling(ceiling),
      m_span(std::max<size_t>(1, static_cast<size_t>(LookaheadSeconds * sampleRate))),
      m_release(1.0 - std::exp(-1.0 / (ReleaseSeconds * sampleRate))),
      m_held(m_span, 1.0) {}

void PeakLimiter::add(const float* samples, size_t frames, std::vector<float>& out) {
    for (size_t frame = 0; frame < frames; ++frame) {
        const float* at = samples + frame * m_channels;
        float peak = 0.0f;
        for (size_t c = 0; c < m_channels; ++c) peak = std::max(peak, std::abs(at[c]));
        const double need = peak > m_ceiling ? m_ceiling / peak : 1.0;
        m_pending.insert(m_pending.end(), at, at + m_channels);
        m_needed.push_back(need);
        // the lowest need of the look-ahead window stays at the front
        while (!m_candidates.empty() && m_needed[m_candidates.back() - m_out] >= need) m_candidates.pop_back();
        m_candidates.push_back(m_in++);
        if (m_in >= m_span) emit(out);
    }
}

void PeakLimiter::finish(std::vector<float>& out) {
    while (m_out < m_in) emit(out);
}

// held is at most the need of every frame of its look-ahead, so the mean of the last m_span held
// gains, the gain applied, is at most the need of the frame it is applied to
void PeakLimiter::emit(std::vector<float>& out) {
    const double lowestAhead = m_needed[m_candidates.front() - m_out];
    const double held = m_out == 0 ? lowestAhead : std::min(lowestAhead, m_lastHeld + (1.0 - m_lastHeld) * m_release);
    if (m_out == 0) {
        m_firstHeld = held;
        m_sum = held * static_cast<double>(m_span);
    }
    double& slot = m_held[m_out % m_span];
    // before the clip's start the window holds the first gain
    m_sum += held - (m_out >= m_span ? slot : m_firstHeld);
    slot = held;
    m_lastHeld = held;
    const double gain = std::min(1.0, m_sum / static_cast<double>(m_span));
    m_deepest = std::min(m_deepest, gain);
    for (size_t c = 0; c < m_channels; ++c) {
        out.push_back(static_cast<float>(m_pending.front() * gain));
        m_pending.pop_front();
    }
    m_needed.pop_front();
    // the frame given back leaves the window, so every candidate stays among the pending frames
    if (m_candidates.front() == m_out++) m_candidates.pop_front();
}

double PeakLimiter::deepestCutDb() const { return m_deepest < 1.0 ? -20.0 * std::log10(m_deepest) : 0.0; }

double limitPeaks(std::vector<float>& samples, int channels, long sampleRate, float ceiling) {
    PeakLimiter limiter(channels, sampleRate, ceiling);
    std::vector<float> limited;
    limited.reserve(samples.size());
    limiter.add(samples.data(), samples.size() / static_cast<size_t>(channels), limited);
    limiter.finish(limited);
    samples = std::move(limited);
    return limiter.deepestCutDb();
}

}  // namespace check
