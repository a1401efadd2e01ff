/*
 * Writes a ready-made source folder: a manifest held here as text, and the pictures and clips it
 * names, which are drawn and synthesised on the spot. writeStarter refuses a folder that holds
 * something, makes the folder if needed, writes the manifest and then goes through kFiles, making
 * each file's bytes and its subfolder as it goes. The first fault ends the run with a message;
 * what was written by then stays.
 */
#include "tools/build/Starter.h"

#include <filesystem>
#include <optional>

#include "engine/io/FileUtils.h"
#include "tools/build/Manifest.h"
#include "tools/build/StarterMedia.h"
#include "tools/check/Mp3Encoder.h"

namespace build {

namespace {

namespace fs = std::filesystem;

// The folders and file names here must agree with kFiles: "low.mp3" of the folder "beeps" is its
// "beeps/low.mp3". The keys have to be ones that readManifest knows, or the starter would be
// refused as it is built.
constexpr const char* kManifest = R"(# The catalogue of this folder for soundboard-build (docs/building.md):
#   soundboard-build SRC OUT
# Each [[category]] is a row of the app's menu, in this order; its files are in its own folder.
# Each [[category.sound]] after it is a row of that category's sound list, in this order.

[[category]]
folder = "beeps"          # the subfolder of this folder that holds its files
name_in_menu = "Гудки"    # its name in the menu
image = "icon.png"        # its icon in the menu: a PNG in its folder
# pack = false            # the default: its files ship with the app

[[category.sound]]
text = "Низкий гудок"     # the row's title
autor = "Генератор"       # the row's author
coin = 0                  # its price in coins; 0 (the default) is free
picture = "low.png"       # the row's picture: a PNG in the folder, about 145 x 145 pixels
clip = "low.mp3"          # the sound: an MP3 in the folder; its loudness is matched as it is built
# id = "beeps/low"        # what its unlock is kept under: the folder and clip by default;
                          # give it to keep the unlocks when a clip is renamed

[[category.sound]]
text = "Высокий гудок"
autor = "Генератор"
picture = "high.png"
clip = "high.mp3"

[[category]]
folder = "chimes"
name_in_menu = "Колокольчики"
image = "icon.png"
pack = true               # comes as a pack: OUT/packs/chimes.zip, which the host fetches

[[category.sound]]
text = "Колокольчик"
autor = "Генератор"
coin = 5                  # locked until it is unlocked with 5 coins
picture = "bell.png"
clip = "bell.mp3"
)";

// The starter's files, as the manifest names them.
struct StarterFile {
    const char* path;
    // This also decides the kind of file in bytesOf, so a picture cannot be pure black: 0x000000
    // would be made as a clip.
    uint32_t colour;  // a picture's; 0 for a clip
    double hertz;     // a clip's
    double seconds;
};

const StarterFile kFiles[] = {
    {"beeps/icon.png", 0xe8833a, 0, 0},  {"beeps/low.png", 0x3a7be8, 0, 0},   {"beeps/high.png", 0xe83a5c, 0, 0},
    {"beeps/low.mp3", 0, 220.0, 1.0},    {"beeps/high.mp3", 0, 880.0, 0.6},   {"chimes/icon.png", 0x3ae87b, 0, 0},
    {"chimes/bell.png", 0xe8d23a, 0, 0}, {"chimes/bell.mp3", 0, 1320.0, 1.5},
};

// A picture is drawn unscaled in its row, which is made for about this many pixels a side.
constexpr int kPictureSide = 145;

std::optional<std::string> bytesOf(const StarterFile& file, std::string& why) {
    if (file.colour) return discPicture(file.colour, kPictureSide, why);
    return check::encodeMp3(struckTone(file.hertz, file.seconds), why);
}

}  // namespace

bool writeStarter(const std::string& directory, std::string& why) {
    const std::string root = engine::withTrailingSeparator(directory);
    std::error_code error;
    // A missing folder passes this test, and is_empty is asked only of what is known to be a
    // folder.
    if (fs::exists(root, error) && (!fs::is_directory(root, error) || !fs::is_empty(root, error))) {
        why = directory + " is not empty: a starter is written only into a new or empty folder";
        return false;
    }
    const engine::FileUtils& files = engine::FileUtils::shared();
    // create_directories also returns false when the folder already exists, so the error code
    // decides whether it failed.
    if (!fs::create_directories(root, error) && error) {
        why = "cannot make " + directory + ": " + error.message();
        return false;
    }
    if (!files.writeFileAtomically(root + kManifestName, kManifest)) {
        why = "cannot write " + root + kManifestName;
        return false;
    }
    for (const StarterFile& file : kFiles) {
        const std::string path = root + file.path;
        const std::optional<std::string> bytes = bytesOf(file, why);
        // bytesOf has already filled `why`.
        if (!bytes) return false;
        // Files of one category share a subfolder, so this often finds it there already; only the
        // error code counts.
        fs::create_directories(fs::path(path).parent_path(), error);
        if (error || !files.writeFileAtomically(path, *bytes)) {
            why = "cannot write " + path + (error ? ": " + error.message() : "");
            return false;
        }
    }
    return true;
}

}  // namespace build
