/*
 * Runs the loudness subcommand in stages: read the arguments, expand the paths into clips, measure
 * them on several workers, then print. Results are kept per clip and printed afterwards in the
 * order of the clip list, so the order in which workers finish does not show. A clip that fails is
 * reported on standard error and does not stop the others; it only changes the exit status.
 */
#include "tools/check/LoudnessCommand.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/check/ClipFiles.h"
#include "tools/check/LoudnessOptions.h"
#include "tools/check/LoudnessReport.h"
#include "tools/check/ParallelClips.h"

namespace check {

namespace {

std::string usage() {
    return std::string(
               "usage: soundboard-check loudness [--json] [-j N] [--preset NAME] [--target LUFS]\n"
               "                                [--tolerance LU] [--true-peak DBTP] [--mono single|dual] "
               "FILE|DIR...\n"
               "  FILE|DIR            an MP3 or WAV clip, or a folder of them (.mp3, .wav)\n"
               "  --json              one JSON object of numbers a clip\n") +
           LoudnessOptions::usage() +
           "one line a clip on standard output, after a line naming the target and the mono convention\n"
           "exit status: 0 every clip measured, 1 one could not be, 2 a usage error\n";
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "soundboard-check loudness: %s\n%s", message.c_str(), usage().c_str());
    return 2;
}

// The outcome for one clip: the figures, or, when loudness is empty, the reason to print.
struct Measured {
    std::optional<Loudness> loudness;
    std::string why;
};

}  // namespace

int runLoudnessCommand(int argc, char** argv) {
    bool json = false;
    LoudnessOptions options;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string error;
        // Asked first, because the later test for a leading "-" would refuse the target options
        // and -j. It may move i on to the option's value, and it returns true with an error set
        // when it knows the option but not the value.
        if (options.take(argc, argv, i, error)) {
            if (!error.empty()) return usageError(error);
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(usage().c_str(), stdout);
            return 0;
        } else if (argument == "--json") {
            json = true;
        } else if (argument.rfind("-", 0) == 0 && argument != "-") {
            // A lone "-" is not taken as an option and falls through to the paths.
            return usageError("unknown option " + argument);
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty()) return usageError("no clip or folder given");

    // Read after the loop, since a later argument can still change the target.
    const LoudnessTarget target = options.target();
    std::vector<std::string> missing;
    const std::vector<std::string> clips = clipFilesUnder(paths, missing);
    bool failed = false;
    for (const std::string& path : missing) {
        std::fprintf(stderr, "soundboard-check: %s: no such file or folder\n", path.c_str());
        failed = true;
    }
    // Sized before the workers start, so that each call writes to the slot of its own index and
    // the vector never reallocates under them.
    std::vector<Measured> measured(clips.size());
    forEachClip(clips.size(), options.jobs(), [&](size_t i) {
        if (std::optional<LoudnessMeter> meter = measureClipFile(clips[i], target.mono, measured[i].why)) {
            measured[i].loudness = meter->reading();
        }
    });

    // Left out with --json, so that standard output holds nothing but the objects.
    if (!json) std::printf("loudness: %s\n", describeTarget(target).c_str());
    for (size_t i = 0; i < clips.size(); ++i) {
        if (!measured[i].loudness) {
            std::fprintf(stderr, "soundboard-check: %s: %s\n", clips[i].c_str(), measured[i].why.c_str());
            failed = true;
            continue;
        }
        const std::string line = json ? loudnessJson(clips[i], *measured[i].loudness, target)
                                      : loudnessLine(clips[i], *measured[i].loudness, target);
        std::printf("%s\n", line.c_str());
    }
    // When a path was missing, that has already been reported and has set the status, so this
    // message is for folders that exist but hold no clips.
    if (clips.empty() && missing.empty()) {
        std::fprintf(stderr, "soundboard-check: no .mp3 or .wav clips in the folders given\n");
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace check
