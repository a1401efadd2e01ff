/*
 * Plays one music file at a time through SDL_mixer, whose device and music channel belong to the
 * whole process. Opening starts SDL's audio and then the mixer's device, and only then is a
 * backend created. Each play replaces the music held before it, and failures are logged and
 * returned as null or false.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include "engine/audio/AudioDevices.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(const std::string& device) {
    if (!startAudio()) {
        log("Cannot start the sound: %s; the app runs silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    // the frequency and channels the device prefers, as Mix_OpenAudio allows
    if (Mix_OpenAudioDevice(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames,
                            device.empty() ? nullptr : device.c_str(),
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0) {
        // a device chosen by name is confirmed, as the player may be sending it into a call
        if (!device.empty()) log("The sound output is '%s'", device.c_str());
        // The constructor is private, so std::make_unique could not call it.
        return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend);
    }
    if (device.empty() && playbackDevices().empty()) {
        log("No sound device: the app runs silent");
    } else {
        const std::string output = device.empty() ? "(the system's default)" : "'" + device + "'";
        log("Cannot open the sound output %s: %s; the app runs silent", output.c_str(), Mix_GetError());
    }
    return nullptr;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltMusic();
    // Members are destroyed after this body, which would free the music only once the mixer had
    // closed.
    m_music.reset();
    Mix_CloseAudio();
}

bool SdlMixerBackend::play(const std::string& path) {
    Mix_HaltMusic();
    // Frees the previous music too; a failed load leaves none held.
    m_music.reset(Mix_LoadMUS(path.c_str()));
    if (!m_music) {
        log("Cannot load the sound %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    // The 1 plays the music through once; -1 would repeat it forever.
    if (Mix_PlayMusic(m_music.get(), 1) != 0) {
        log("Cannot play the sound %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerBackend::stop() { Mix_HaltMusic(); }

bool SdlMixerBackend::isPlaying() { return Mix_PlayingMusic() != 0; }

}  // namespace engine
