#include "core/settings/SettingsKeys.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "core/settings/UserSettings.h"
#include "engine/base/Log.h"

namespace {

// 1 to 7, from the platform's cryptographic random source.
int randomGroup() {
    unsigned value = 0;
    ssize_t got = 0;
    do {
        got = ::getrandom(&value, sizeof value, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) engine::log("No random source for the group: %s", std::strerror(errno));
    return static_cast<int>(value % 7) + 1;
}

}  // namespace

// The one index of the settings keys, with who uses each. The host may read and write any key,
// these or others, through the same accessors.
void writeFirstRunValues(UserSettings& settings) {
    settings.setBoolForKey("save", true);                             // host only
    settings.setBoolForKey("store", true);                            // rate-the-app window
    settings.setBoolForKey("show", true);                             // rate-the-app window; unlocking, playback
    settings.setBoolForKey("start", false);                           // set when the messenger tutorial ends
    settings.setBoolForKey("iCloud", false);                          // when set, unlocking does not flush
    settings.setBoolForKey("startCloud", false);                      // host only
    settings.setBoolForKey("my_tar", true);                           // tutorial, closing the start page
    settings.setBoolForKey("video_sharing_apple_and_google", false);  // the outgoing share call
    settings.setBoolForKey("ocenka", false);                          // host only
    settings.setLongForKey("coins", 30);                              // the coin balance
    settings.setIntegerForKey("addCoin", 20);                         // coins per rewarded video
    settings.setIntegerForKey("monax", 15);                           // plays before the rate-the-app window
    settings.setIntegerForKey("version", 0);                          // host only
    settings.setStringForKey("unlock", "");                           // "#" before each unlocked sound
    settings.setStringForKey("download", "");                         // "#" before each downloaded pack
    settings.setIntegerForKey("group", randomGroup());                // logged at scene creation
    settings.setIntegerForKey("launch", 0);                           // scene creation adds 1
    settings.setIntegerForKey("needLaunch", 0);                       // host only
}
