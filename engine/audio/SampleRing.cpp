/*
 * Carries interleaved stereo samples between two threads through a fixed buffer. The two counters
 * only ever advance, and the modulo turns them into slots, so a difference of zero means empty and
 * one equal to the capacity means full.
 */
#include "engine/audio/SampleRing.h"

#include <algorithm>

namespace engine {

SampleRing::SampleRing(size_t capacityFrames) : m_samples(2 * capacityFrames), m_capacity(capacityFrames) {}

size_t SampleRing::push(const float* samples, size_t frames) {
    const size_t pushed = m_pushed.load(std::memory_order_relaxed);
    // The acquire pairs with pop's release: a slot counted as free has already been copied out.
    const size_t n = std::min(frames, m_capacity - (pushed - m_popped.load(std::memory_order_acquire)));
    for (size_t i = 0; i < n; ++i) {
        // With a capacity of 4096, frame 4097 lands in slot 1, at floats 2 and 3.
        const size_t at = 2 * ((pushed + i) % m_capacity);
        m_samples[at] = samples[2 * i];
        m_samples[at + 1] = samples[2 * i + 1];
    }
    // Stored after the copy, so pop never sees a frame counted before its samples are written.
    m_pushed.store(pushed + n, std::memory_order_release);
    return n;
}

size_t SampleRing::pop(float* out, size_t frames) {
    const size_t popped = m_popped.load(std::memory_order_relaxed);
    const size_t n = std::min(frames, m_pushed.load(std::memory_order_acquire) - popped);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 2 * ((popped + i) % m_capacity);
        out[2 * i] = m_samples[at];
        out[2 * i + 1] = m_samples[at + 1];
    }
    m_popped.store(popped + n, std::memory_order_release);
    return n;
}

size_t SampleRing::room() const {
    return m_capacity - (m_pushed.load(std::memory_order_acquire) - m_popped.load(std::memory_order_acquire));
}

bool SampleRing::empty() const {
    return m_pushed.load(std::memory_order_acquire) == m_popped.load(std::memory_order_acquire);
}

}  // namespace engine
