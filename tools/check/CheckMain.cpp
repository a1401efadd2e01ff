// soundboard-check [--json] [--packs DIR] [--loudness] [--normalise OUT] DIR: the catalogues in DIR,
// the files they name and the packs they use, checked before they ship (docs/checker.md).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "tools/check/Checker.h"
#include "tools/check/FindingOutput.h"
#include "tools/check/Loudness.h"
#include "tools/check/Normalise.h"

namespace {

constexpr const char* kUsage =
    "usage: soundboard-check [--json] [--packs DIR] [--loudness] [--normalise OUT] DIR\n"
    "  DIR             holds all.plist, maybe download.plist, and the files they name\n"
    "  --json          one JSON object a line instead of FILE:LINE: lines\n"
    "  --packs DIR     the pack archives the pack categories name\n"
    "  --loudness      warn of clips off the loudness target (-16 LUFS, true peak -1 dBTP)\n"
    "  --normalise OUT write a loudness-matched copy of every clip into OUT\n"
    "exit status: 0 no errors, 1 errors, 2 a usage error\n";

struct Arguments {
    bool json = false;
    bool loudness = false;
    std::optional<std::string> packs;
    std::optional<std::string> normalise;
    std::string directory;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "soundboard-check: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool isDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The arguments, or the message of a usage error.
std::optional<Arguments> parse(int argc, char** argv, std::string& error) {
    Arguments arguments;
    bool haveDirectory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool takesValue = argument == "--packs" || argument == "--normalise";
        if (takesValue && i + 1 == argc) {
            error = argument + " needs a directory";
            return std::nullopt;
        }
        if (argument == "--json") {
            arguments.json = true;
        } else if (argument == "--loudness") {
            arguments.loudness = true;
        } else if (argument == "--packs") {
            arguments.packs = argv[++i];
        } else if (argument == "--normalise") {
            arguments.normalise = argv[++i];
        } else if (argument.rfind("-", 0) == 0 && argument != "-") {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (haveDirectory) {
            error = "one content directory only, not also " + argument;
            return std::nullopt;
        } else {
            arguments.directory = argument;
            haveDirectory = true;
        }
    }
    if (!haveDirectory) {
        error = "no content directory given";
        return std::nullopt;
    }
    for (const std::optional<std::string>& directory : {std::optional(arguments.directory), arguments.packs}) {
        if (directory && !isDirectory(*directory)) {
            error = *directory + " is not a directory";
            return std::nullopt;
        }
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    const std::optional<Arguments> arguments = parse(argc, argv, error);
    if (!arguments) return usageError(error);

    const check::LoudnessTarget target;
    bool normaliseFailed = false;
    check::CheckOptions options{arguments->directory, arguments->packs, {}};
    if (arguments->loudness || arguments->normalise) {
        options.onClip = [&](const std::string& name, const check::Mp3Clip& clip,
                             std::vector<check::Problem>& problems) {
            std::optional<check::Loudness> loudness;
            if (arguments->normalise) {
                const std::string out = *arguments->normalise + "/" + name;
                std::string why;
                if (const std::optional<check::Normalisation> done = check::normaliseClip(clip, target, out, why)) {
                    loudness = done->before;
                    std::fprintf(stderr, "normalised %s: gain %+.1f dB, limiter %.1f dB: %.1f LUFS, %.1f dBTP -> %s\n",
                                 name.c_str(), done->gainDb, done->limitedDb, done->after.integratedLufs,
                                 done->after.truePeakDbtp, out.c_str());
                } else {
                    std::fprintf(stderr, "soundboard-check: %s not normalised: %s\n", name.c_str(), why.c_str());
                    normaliseFailed = true;
                }
            }
            if (!arguments->loudness) return;
            if (!loudness) loudness = check::measureLoudness(clip);
            if (const std::optional<std::string> problem = check::loudnessProblem(*loudness, target)) {
                problems.push_back({check::Severity::Warning, "loudness", *problem});
            }
        };
    }

    const std::vector<check::Finding> findings = check::checkContent(options);
    bool errors = normaliseFailed;
    for (const check::Finding& finding : findings) {
        const std::string line = arguments->json ? check::findingJson(finding) : check::findingLine(finding);
        std::printf("%s\n", line.c_str());
        errors = errors || finding.severity == check::Severity::Error;
    }
    return errors ? 1 : 0;
}
