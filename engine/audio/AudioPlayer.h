#pragma once

#include <memory>
#include <string>

namespace engine {

// Where the background-music channel's sound goes: a real output, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool play(const std::string& path) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
};

// The background-music channel: one sound at a time, played once.
class AudioPlayer {
public:
    static AudioPlayer& shared();

    // Stops whatever plays and plays the file once; false when it cannot be played.
    bool playBackgroundMusic(const std::string& path);
    void stopBackgroundMusic();
    // True from play until the sound ends or is stopped.
    bool isBackgroundMusicPlaying();

    void setBackend(std::unique_ptr<AudioBackend> backend) { m_backend = std::move(backend); }

private:
    AudioPlayer();
    std::unique_ptr<AudioBackend> m_backend;
};

}  // namespace engine
