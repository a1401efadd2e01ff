/*
 * Turns the given paths into a list of clip files, and measures a clip's loudness while it is
 * decoded. Listing goes by file name, but measuring picks its decoder from the first bytes, so a
 * misnamed clip still reaches the right one.
 */
#include "tools/check/ClipFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "tools/check/Mp3Clip.h"
#include "tools/check/WavStream.h"

namespace check {

namespace {

bool isClipName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3" || extension == ".wav";
}

// Gives up to the first 12 bytes: fewer from a shorter file, and an empty string when the file
// cannot be opened, since nothing was then counted as read.
std::string headOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string head(12, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
    return head;
}

}  // namespace

std::vector<std::string> clipFilesUnder(const std::vector<std::string>& paths, std::vector<std::string>& missing) {
    std::vector<std::string> clips;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            // A file named outright is taken whatever its extension; the extension test applies
            // only to files found in folders.
            if (std::filesystem::exists(path, error)) clips.push_back(path);
            else missing.push_back(path);
            continue;
        }
        std::vector<std::string> found;
        std::filesystem::recursive_directory_iterator it(path, error), end;
        for (; !error && it != end; it.increment(error)) {
            // Has its own error code so that one entry that cannot be examined is skipped, where
            // an error in the loop's code ends the walk.
            std::error_code ignored;
            if (it->is_regular_file(ignored) && isClipName(it->path())) found.push_back(it->path().string());
        }
        // Folder iteration has no set order. Sorting each folder separately makes the result
        // repeatable and keeps the order of the given paths.
        std::sort(found.begin(), found.end());
        clips.insert(clips.end(), found.begin(), found.end());
    }
    return clips;
}

std::optional<LoudnessMeter> measureClipFile(const std::string& path, MonoCount mono, std::string& why) {
    LoudnessMeter meter(mono);
    const SampleSink sink = [&meter](long sampleRate, int channels, const float* samples, size_t frames) {
        meter.add(sampleRate, channels, samples, frames);
    };
    const bool read = looksLikeWav(headOf(path)) ? streamWav(path, sink, why) : streamMp3(path, sink, why).has_value();
    if (!read) return std::nullopt;
    return meter;
}

}  // namespace check
