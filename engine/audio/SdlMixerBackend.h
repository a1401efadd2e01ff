#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// The background-music channel on SDL_mixer, with a 512-frame output buffer at 44.1 kHz so that a
// tap is heard at once (11.6 ms).
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferFrames = 512;

    // The output named as playbackDevices() names it, "" the system's default; null (and logged in
    // one line) when it cannot be opened.
    static std::unique_ptr<SdlMixerBackend> open(const std::string& device = "");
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
