#pragma once

#include <SDL_mixer.h>

#include <memory>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// The background-music channel on SDL_mixer, with a 512-frame output buffer at 44.1 kHz so that a
// tap is heard at once (11.6 ms).
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferFrames = 512;

    // Null (and logged) when no audio output can be opened.
    static std::unique_ptr<SdlMixerBackend> open();
    ~SdlMixerBackend() override;

    bool play(const std::string& path) override;
    void stop() override;
    bool isPlaying() override;

private:
    SdlMixerBackend() = default;
    struct FreeMusic {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    std::unique_ptr<Mix_Music, FreeMusic> m_music;
};

}  // namespace engine
