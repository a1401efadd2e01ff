#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Cannot start audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        log("Cannot open the audio output: %s", Mix_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend);
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltMusic();
    m_music.reset();
    Mix_CloseAudio();
}

bool SdlMixerBackend::play(const std::string& path) {
    Mix_HaltMusic();
    m_music.reset(Mix_LoadMUS(path.c_str()));
    if (!m_music) {
        log("Cannot load the sound %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    if (Mix_PlayMusic(m_music.get(), 1) != 0) {
        log("Cannot play the sound %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerBackend::stop() { Mix_HaltMusic(); }

bool SdlMixerBackend::isPlaying() { return Mix_PlayingMusic() != 0; }

}  // namespace engine
