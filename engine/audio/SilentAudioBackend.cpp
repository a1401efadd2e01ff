/*
 * Stands in for a sound output by working out when a sound would end and comparing that time with
 * the clock.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <chrono>
#include <optional>

#include "engine/audio/Mp3Duration.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend(Clock clock) : m_clock(std::move(clock)) {}

double SilentAudioBackend::steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool SilentAudioBackend::play(const std::string& path) {
    const std::optional<double> length = mp3Duration(path);
    // Started at 10 seconds, a 2.5-second sound ends at 12.5; 0 means nothing plays.
    m_endsAt = length ? m_clock() + *length : 0;
    return length.has_value();
}

}  // namespace engine
