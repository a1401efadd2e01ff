#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts SDL's sound, with the sound library it loads kept from writing its own diagnostics (the
// reasons reach us through SDL's errors); false, with SDL's error, when there is no sound at all.
bool startAudio();

// The playback devices' names as SDL gives them, which are the names an output opens by; empty
// when there are none, or no sound at all (logged).
std::vector<std::string> playbackDevices();

}  // namespace engine
