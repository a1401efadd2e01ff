#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

// Stereo frames handed from one thread that decodes to one that plays, without a lock: one
// thread pushes, one pops.
class SampleRing {
public:
    explicit SampleRing(size_t capacityFrames);

    // As many of `frames` as there is room for; the count taken.
    size_t push(const float* samples, size_t frames);
    // Up to `frames` frames into `out`; the count given.
    size_t pop(float* out, size_t frames);
    size_t room() const;
    bool empty() const;

private:
    std::vector<float> m_samples;
    size_t m_capacity;
    // frames ever pushed and popped; their difference is what is held
    std::atomic<size_t> m_pushed{0}, m_popped{0};
};

}  // namespace engine
