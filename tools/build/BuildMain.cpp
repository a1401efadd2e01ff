// soundboard-build SRC OUT | --init SRC: a folder of categories and its manifest to a checked
// content folder with its packs, building again only what changed (docs/building.md).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/build/Builder.h"
#include "tools/build/Starter.h"
#include "tools/check/FindingOutput.h"

namespace {

constexpr const char* kUsage =
    "usage: soundboard-build SRC OUT\n"
    "       soundboard-build --init SRC\n"
    "  SRC         a folder of categories: soundboard.toml and one subfolder per category\n"
    "  OUT         the content folder to build: all.plist, download.plist, the bundled files and\n"
    "              packs/*.zip; new, empty, or built before (then only what changed is built again)\n"
    "  --init SRC  write a starter SRC, two categories (one a pack), that builds at once\n"
    "Problems are printed as FILE:LINE: error|warning: CODE: message, OUT is checked as\n"
    "soundboard-check checks it; the categories built go to standard error.\n"
    "exit status: 0 built with no error, 1 errors (in SRC, or in OUT's check), 2 a usage error\n";

// Returns the exit status, so that main can report and leave in one statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "soundboard-build: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool isDirectory(const std::string& path) {
    struct stat status;
    // stat follows symbolic links, so a link to a folder passes, while a path that is missing or
    // cannot be examined counts as no folder.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int init(const std::string& source) {
    std::string why;
    if (!build::writeStarter(source, why)) {
        std::fprintf(stderr, "soundboard-build: %s\n", why.c_str());
        return 1;
    }
    std::fprintf(stderr, "soundboard-build: a starter is in %s; build it with: soundboard-build %s OUT\n",
                 source.c_str(), source.c_str());
    return 0;
}

int buildOut(const std::string& source, const std::string& out) {
    build::BuildReport report;
    const bool built = build::buildContent(source, out, report);
    // Findings go to standard output and progress to standard error, so the findings can be piped
    // on their own. They are printed whether or not the build succeeded, as they explain a
    // failure.
    for (const check::Finding& finding : report.findings) std::printf("%s\n", check::findingLine(finding).c_str());
    for (const build::CategoryOutcome& category : report.categories) {
        using What = build::CategoryOutcome::What;
        // Only a category built again carries a reason, shown in brackets; anything neither built
        // nor removed is reported as unchanged.
        const std::string what = category.what == What::built     ? "built (" + category.why + ")"
                                 : category.what == What::removed ? "removed"
                                                                  : "unchanged";
        std::fprintf(stderr, "soundboard-build: %s: %s\n", category.folder.c_str(), what.c_str());
    }
    return built ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help counts only as the sole argument; next to others, -h falls through and is refused as an
    // unknown option.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Has to come before the scan for options below, which would refuse --init as unknown.
    if (!arguments.empty() && arguments[0] == "--init") {
        if (arguments.size() != 2) return usageError("--init takes one folder, the SRC to write");
        return init(arguments[1]);
    }
    for (const std::string& argument : arguments) {
        // Matches a dash at the very start only. A folder whose name begins with one must be given
        // as ./-name.
        if (argument.rfind("-", 0) == 0) return usageError("unknown option " + argument);
    }
    if (arguments.size() != 2) return usageError("give SRC and OUT");
    // Only SRC has to exist already; OUT may be new, so it is not checked here.
    if (!isDirectory(arguments[0])) return usageError(arguments[0] + " is not a directory");
    return buildOut(arguments[0], arguments[1]);
}
