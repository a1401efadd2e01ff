/*
 * Switches SDL audio to a chosen driver by way of environment variables and puts the old values
 * back at the end. SDL reads the driver name when its audio starts, so audio is shut down before
 * each change, and the next start picks up the new setting.
 */
#include "tests/support/SoundDriverFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

namespace testsupport {

const char* const kAlsaTestDevice = "Soundboard test output";
const char* const kAlsaNullDevice = R"(pcm.default {
    type null
    hint {
        show on
        description "Soundboard test output"
    }
}
)";
const char* const kAlsaMissingCard = R"(pcm.default {
    type hw
    card "NoSuchCard"
}
)";

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable is kept apart from an empty one, so that restore() can unset it again.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

SoundDriver::SoundDriver(const std::string& driver, const std::string& alsaConfig)
    : m_driver(variable("SDL_AUDIODRIVER")), m_alsaConfig(variable("ALSA_CONFIG_PATH")) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    if (alsaConfig.empty()) return;
    writeFile(m_dir.file("alsa.conf"), alsaConfig);
    setenv("ALSA_CONFIG_PATH", m_dir.file("alsa.conf").c_str(), 1);
}

SoundDriver::~SoundDriver() {
    // Audio stops first, while its configuration file still exists: m_dir is removed after this
    // body.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    restore("SDL_AUDIODRIVER", m_driver);
    restore("ALSA_CONFIG_PATH", m_alsaConfig);
}

}  // namespace testsupport
