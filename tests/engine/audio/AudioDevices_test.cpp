/*
 * Checks the list of playback device names under several sound drivers and ALSA configurations; a
 * missing card gives an empty list.
 */
#include "engine/audio/AudioDevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SoundDriverFixture.h"

namespace {

struct Listing {
    const char* driver;
    const char* alsaConfig;
    std::vector<std::string> names;
};

TEST(AudioDevices, ThePlaybackDevicesAreListedByTheNamesSdlGivesThem) {
    const Listing cases[] = {
        {"dummy", "", {"System audio output device"}},
        {"alsa", testsupport::kAlsaNullDevice, {testsupport::kAlsaTestDevice}},
        {"alsa", testsupport::kAlsaMissingCard, {}},
    };
    for (const Listing& listing : cases) {
        SCOPED_TRACE(std::string(listing.driver) + " " + listing.alsaConfig);
        // Lives for one round, so each listing is made under its own driver and configuration.
        testsupport::SoundDriver driver(listing.driver, listing.alsaConfig);
        EXPECT_EQ(engine::playbackDevices(), listing.names);
    }
}

}  // namespace
