#pragma once

#include <functional>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// Plays nothing, but reports playing for as long as the sound would last.
class SilentAudioBackend : public AudioBackend {
public:
    using Clock = std::function<double()>;  // seconds
    explicit SilentAudioBackend(Clock clock = steadySeconds);

    bool play(const std::string& path) override;
    void stop() override { m_endsAt = 0; }
    bool isPlaying() override { return m_endsAt > 0 && m_clock() < m_endsAt; }

    static double steadySeconds();

private:
    Clock m_clock;
    double m_endsAt = 0;
};

}  // namespace engine
