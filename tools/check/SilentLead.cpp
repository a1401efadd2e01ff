/*
 * Counts the frames before a clip's first audible sample, piece by piece, then works out how many
 * are the content's own.
 */
#include "tools/check/SilentLead.h"

#include <algorithm>
#include <cmath>

namespace check {

double Lead::contentMs() const {
    return sampleRate > 0 ? 1000.0 * static_cast<double>(contentFrames) / static_cast<double>(sampleRate) : 0.0;
}

void SilentLead::add(int channels, const float* samples, size_t frames) {
    if (m_sound) return;
    const size_t count = frames * static_cast<size_t>(channels);
    const float* sound =
        std::find_if(samples, samples + count, [](float sample) { return std::fabs(sample) >= kSilentBelow; });
    // Division drops a partly silent frame: in stereo, a first loud sample at index 7 leaves 3
    // silent frames.
    m_frames += static_cast<size_t>(sound - samples) / static_cast<size_t>(channels);
    m_sound = sound != samples + count;
}

Lead SilentLead::lead(long sampleRate, std::optional<int> encoderDelay) const {
    const size_t delay = encoderDelay ? 0 : std::min(m_frames, kUntaggedDelayFrames);
    return {m_frames, m_frames - delay, !m_sound, sampleRate};
}

}  // namespace check
