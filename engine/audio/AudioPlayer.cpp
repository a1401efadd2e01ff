/*
 * Passes music calls to the current backend, stopping the old sound before starting a new one. It
 * begins with a silent backend, so calls work before a real output is set.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioPlayer& AudioPlayer::shared() {
    static AudioPlayer* player = new AudioPlayer;  // lives as long as the process
    return *player;
}

AudioPlayer::AudioPlayer() : m_backend(std::make_unique<SilentAudioBackend>()) {}

bool AudioPlayer::playBackgroundMusic(const std::string& path) {
    m_backend->stop();
    return m_backend->play(path);
}

void AudioPlayer::stopBackgroundMusic() { m_backend->stop(); }

bool AudioPlayer::isBackgroundMusicPlaying() { return m_backend->isPlaying(); }

}  // namespace engine
