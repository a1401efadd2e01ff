// soundboard-check [--json] [--packs DIR] [--app-resources DIR] [--loudness] [--normalise OUT [--trim-lead]] DIR:
// the catalogues in DIR, the files they name and the packs they use, checked before they ship;
// soundboard-check loudness FILE|DIR...: the loudness of loose clips (docs/checker.md).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/check/CatalogueLoudness.h"
#include "tools/check/Checker.h"
#include "tools/check/FindingOutput.h"
#include "tools/check/Loudness.h"
#include "tools/check/LoudnessCommand.h"
#include "tools/check/LoudnessOptions.h"
#include "tools/check/NormalisedContent.h"

namespace {

// Goes to standard output for --help and to standard error after a usage error. The text on the
// target options comes from LoudnessOptions, which also parses them.
const std::string kUsage =
    std::string(
        "usage: soundboard-check [--json] [--packs DIR] [--app-resources DIR] [--loudness]\n"
        "                        [--normalise OUT [--trim-lead]] [--per-category|--per-pack] [-j N]\n"
        "                        [target options] DIR\n"
        "       soundboard-check loudness [--json] [-j N] [target options] FILE|DIR...  (see loudness --help)\n"
        "  DIR                 holds all.plist, maybe download.plist, and the files they name\n"
        "  --json              one JSON object a line instead of FILE:LINE: lines\n"
        "  --packs DIR         the pack archives the pack categories name (default: DIR/packs, if there)\n"
        "  --app-resources DIR the app's own files, which a catalogue may name too (default: the\n"
        "                      installed share/soundboard/resources, or the build's resources)\n"
        "  --loudness          measure every clip, report each on standard error, and warn of those off\n"
        "                      the loudness target (by default -16 LUFS +-2 LU, true peak -1 dBTP)\n"
        "  --per-category      --per-pack: with --loudness, also one figure and one gain for each\n"
        "                      category, or each pack, heard as one programme\n"
        "  --normalise OUT     make OUT a whole content folder: every clip loudness-matched to the\n"
        "                      target, the catalogues and every other file they name copied, the packs\n"
        "                      checked in OUT/packs with their clips matched\n"
        "  --trim-lead         with --normalise, cut the digital silence a clip opens with where it is\n"
        "                      over 10 ms (a silent-lead warning), keeping the rest of it as it is\n") +
    check::LoudnessOptions::usage() +
    "findings on standard output, one a line; a summary line on standard error\n"
    "exit status: 0 no errors, 1 errors, 2 a usage error\n";

struct Arguments {
    bool json = false;
    bool loudness = false;
    bool trimLead = false;
    check::LoudnessCollection collection = check::LoudnessCollection::none;
    check::LoudnessOptions target;
    // Left unset when the option is not given, which is what makes the check look for a packs
    // folder inside the content directory.
    std::optional<std::string> packs;
    std::optional<std::string> appResources;
    std::optional<std::string> normalise;
    std::string directory;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "soundboard-check: %s\n%s", message.c_str(), kUsage.c_str());
    return 2;
}

// stat follows links, so a link to a directory passes; a path that cannot be looked up counts as
// no directory.
bool isDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The arguments, or the message of a usage error.
std::optional<Arguments> parse(int argc, char** argv, std::string& error) {
    Arguments arguments;
    // Kept apart from the directory's text, so an empty argument still counts as given and is then
    // refused as not a directory.
    bool haveDirectory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool takesValue = argument == "--packs" || argument == "--normalise" || argument == "--app-resources";
        // Tested before any option is taken, so that argv[++i] below stays within the arguments:
        // for "soundboard-check --packs", argc is 2 and i is 1, and the run ends here.
        if (takesValue && i + 1 == argc) {
            error = argument + " needs a directory";
            return std::nullopt;
        }
        // True with an error set means a target option was recognised but refused. This relies on
        // the error being empty until then, which holds because every other place that sets it
        // returns at once.
        if (arguments.target.take(argc, argv, i, error)) {
            if (!error.empty()) return std::nullopt;
        } else if (argument == "--json") {
            arguments.json = true;
        } else if (argument == "--loudness") {
            arguments.loudness = true;
        } else if (argument == "--trim-lead") {
            arguments.trimLead = true;
        } else if (argument == "--per-category" || argument == "--per-pack") {
            const auto collection =
                argument == "--per-pack" ? check::LoudnessCollection::perPack : check::LoudnessCollection::perCategory;
            // Giving the same option twice is harmless; only a mix of the two is refused.
            if (arguments.collection != check::LoudnessCollection::none && arguments.collection != collection) {
                error = "--per-category or --per-pack, not both";
                return std::nullopt;
            }
            arguments.collection = collection;
        } else if (argument == "--packs") {
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash, and the loop's own step then moves past it.
            arguments.packs = argv[++i];
        } else if (argument == "--normalise") {
            arguments.normalise = argv[++i];
        } else if (argument == "--app-resources") {
            arguments.appResources = argv[++i];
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
    // Checked once all arguments are read, so the options may come in any order.
    if (arguments.collection != check::LoudnessCollection::none && !arguments.loudness) {
        error = "--per-category and --per-pack sum up what --loudness measures: give --loudness too";
        return std::nullopt;
    }
    if (arguments.trimLead && !arguments.normalise) {
        error = "--trim-lead cuts the leads of the clips --normalise writes: give --normalise OUT too";
        return std::nullopt;
    }
    // The app's resources are not tested here: when they cannot be read, main says so and the
    // check goes on without them. The --normalise folder is not tested either, so it need not
    // exist yet.
    for (const std::optional<std::string>& directory : {std::optional(arguments.directory), arguments.packs}) {
        if (directory && !isDirectory(*directory)) {
            error = *directory + " is not a directory";
            return std::nullopt;
        }
    }
    std::error_code same;
    // Compares what the paths lead to, not their spelling, so "content", "./content" and a link to
    // it count as the same folder. With the error code passed, a folder that does not exist yet
    // gives false instead of throwing.
    if (arguments.normalise && std::filesystem::equivalent(*arguments.normalise, arguments.directory, same)) {
        error = "--normalise writes a new content folder, not over " + arguments.directory;
        return std::nullopt;
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is given only when it is the sole argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage.c_str(), stdout);
        return 0;
    }
    // The arguments are shifted by one, so the command sees "loudness" as its program name and its
    // own options from index 1. A content folder of that name has to be given as "./loudness" when
    // it comes first.
    if (argc >= 2 && std::strcmp(argv[1], "loudness") == 0) return check::runLoudnessCommand(argc - 1, argv + 1);
    std::string error;
    const std::optional<Arguments> arguments = parse(argc, argv, error);
    if (!arguments) return usageError(error);

    const check::LoudnessTarget target = arguments->target.target();
    // Declared before the hook that refers to it and filled while the check runs; its lines are
    // read only after that.
    check::CatalogueLoudness measured(target, arguments->collection);
    bool normaliseFailed = false;
    check::CheckOptions options{arguments->directory, arguments->packs, {}};
    options.appResources = arguments->appResources.value_or(check::defaultAppResources());
    std::optional<check::NormalisedContent> normalised;
    if (arguments->normalise) normalised.emplace(*arguments->normalise, target, arguments->trimLead);
    // An off-target clip is a warning, never an error, so it leaves the exit status alone.
    const auto warnOffTarget = [&](const check::Loudness& loudness, std::vector<check::Problem>& problems) {
        if (const std::optional<std::string> problem = check::loudnessProblem(loudness, target)) {
            problems.push_back({check::Severity::Warning, "loudness", *problem});
        }
    };
    // matching and measuring take each clip as it is decoded, never held whole
    if (arguments->normalise || arguments->loudness) {
        // Holds references to main's locals, so it may be called only while they live; the check
        // below runs within that time.
        const auto onMeasured = [&](const check::FileSource& source, const check::LoudnessMeter& meter,
                                    std::vector<check::Problem>& problems) {
            std::string why;
            if (normalised) {
                if (const std::optional<check::Normalisation> done = normalised->match(source, why)) {
                    // Stays empty when nothing was cut, so the message simply leaves the part out;
                    // a cut of 12.5 ms gives ", silent lead of 12.5 ms cut". snprintf ends a
                    // longer text at the array's size.
                    char trimmed[48] = "";
                    if (done->trimmedLeadMs > 0)
                        std::snprintf(trimmed, sizeof trimmed, ", silent lead of %.1f ms cut", done->trimmedLeadMs);
                    std::fprintf(
                        stderr, "normalised %s: gain %+.1f dB, limiter %.1f dB%s: %.1f LUFS, %.1f dBTP -> %s\n",
                        source.name.c_str(), done->gainDb, done->limitedDb, trimmed, done->after.integratedLufs,
                        done->after.truePeakDbtp, normalised->destination(source).c_str());
                } else if (!why.empty()) {
                    std::fprintf(stderr, "soundboard-check: %s not normalised (copied as it is): %s\n",
                                 source.name.c_str(), why.c_str());
                    // Only noted, so the remaining clips are still matched; the run then ends with
                    // status 1. No result and no reason passes without a message.
                    normaliseFailed = true;
                }
            }
            // The warning rests on the meter's reading, not on the figures after matching, so a
            // clip can be warned about and normalised in the same run.
            if (arguments->loudness) warnOffTarget(measured.measure(source, meter), problems);
        };
        options.onMeasuredClip = {target.mono, onMeasured, normalised.has_value()};
    }
    // matching says what it did as it goes, so its clips are taken one after another, in order
    options.jobs = arguments->normalise ? 1 : arguments->target.jobs();

    // The hook runs inside this call, so the readings, the matched clips and normaliseFailed are
    // settled only once it returns.
    const check::CheckReport report = check::checkContentReport(options);
    if (!report.appResourcesProblem.empty()) {
        std::fprintf(stderr,
                     "soundboard-check: the app's resources %s cannot be read (%s): checking without them, so a "
                     "file of the app's own reads as missing or unused\n",
                     options.appResources->c_str(), report.appResourcesProblem.c_str());
    }
    // Read after the check, because the hook may have set the flag during it.
    bool errors = normaliseFailed;
    for (const check::Finding& finding : report.findings) {
        const std::string line = arguments->json ? check::findingJson(finding) : check::findingLine(finding);
        std::printf("%s\n", line.c_str());
        errors = errors || finding.severity == check::Severity::Error;
    }
    // Standard error is not held back as standard output may be, so without this the findings
    // could land after the loudness and summary lines when both go to one place.
    std::fflush(stdout);
    if (normalised) {
        std::vector<std::string> failures;
        // Needs the finished report, and runs even when some clips could not be matched. A failure
        // here also turns the exit status to 1.
        if (!normalised->complete(report, arguments->directory, failures)) {
            for (const std::string& failure : failures) std::fprintf(stderr, "soundboard-check: %s\n", failure.c_str());
            errors = true;
        }
    }
    if (arguments->loudness) {
        // Written to standard error even with --json, so that standard output holds findings and
        // nothing else.
        for (const std::string& line : measured.lines(report, arguments->directory, arguments->json)) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    std::fprintf(stderr, "%s\n", check::summaryLine(report).c_str());
    return errors ? 1 : 0;
}
