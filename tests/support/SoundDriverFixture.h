#pragma once

#include <optional>
#include <string>

#include "tests/support/TestSupport.h"

namespace testsupport {

// An ALSA playback device that discards what it gets, listed by this name.
extern const char* const kAlsaTestDevice;
extern const char* const kAlsaNullDevice;   // a configuration holding that device as the default
extern const char* const kAlsaMissingCard;  // one whose default is on a card that is not there

// SDL's sound started afresh on `driver` until the object goes away; for "alsa", on the given ALSA
// configuration in place of the machine's, whatever cards it has.
class SoundDriver {
public:
    explicit SoundDriver(const std::string& driver, const std::string& alsaConfig = "");
    ~SoundDriver();
    SoundDriver(const SoundDriver&) = delete;
    SoundDriver& operator=(const SoundDriver&) = delete;

private:
    std::optional<std::string> m_driver, m_alsaConfig;  // what the environment held before
    TempDir m_dir;
};

}  // namespace testsupport
