#include "engine/audio/AudioDevices.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

// ALSA's own handler writes every error it meets on the way to an answer (a missing card takes
// eight lines) to standard error, before SDL reports the one that matters
void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool startAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    // the name SDL loads ALSA by, so that this is the copy it uses
    setLibraryHandler("libasound.so.2", "snd_lib_error_set_handler", &dropAlsaError);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

std::vector<std::string> playbackDevices() {
    std::vector<std::string> names;
    if (!startAudio()) {
        log("Cannot start the sound: %s", SDL_GetError());
        return names;
    }
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    }
    return names;
}

}  // namespace engine
