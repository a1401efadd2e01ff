// The soundboard-build program as a content maker runs it: a starter, its build and its check,
// the lines it prints and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ProgramRun;
using testsupport::runProgram;
using testsupport::shellQuoted;
using testsupport::TempDir;

// Gives back the exit status and both output streams; the callers quote the paths in `arguments`
// themselves, as a shell splits the line.
ProgramRun runBuild(const std::string& arguments) {
    return runProgram(std::string(SOUNDBOARD_BUILD_PROGRAM) + " " + arguments);
}

// Passes the output of one program to the next: what --init writes is built, and what the build
// writes is checked. Status 0 alone would let warnings through, so the checker's output is
// searched for them as well.
TEST(BuildMain, AStarterBuildsIntoAContentFolderTheCheckerFindsNothingIn) {
    TempDir parent;
    const std::string src = parent.file("src"), out = parent.file("out");
    const ProgramRun init = runBuild("--init " + shellQuoted(src));
    ASSERT_EQ(init.status, 0) << init.err;

    const ProgramRun built = runBuild(shellQuoted(src) + " " + shellQuoted(out));
    EXPECT_EQ(built.status, 0) << built.out << built.err;
    // Findings go to standard output and progress to standard error, so a build without findings
    // leaves the first empty.
    EXPECT_EQ(built.out, "");
    EXPECT_NE(built.err.find("soundboard-build: beeps: built (new)\n"), std::string::npos) << built.err;
    EXPECT_NE(built.err.find("soundboard-build: chimes: built (new)\n"), std::string::npos) << built.err;

    const ProgramRun checked = runProgram(std::string(SOUNDBOARD_CHECK_PROGRAM) + " " + shellQuoted(out));
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_EQ(checked.out.find(": error: "), std::string::npos) << checked.out;
    EXPECT_EQ(checked.out.find(": warning: "), std::string::npos) << checked.out;
}

TEST(BuildMain, PrintsAFaultOfSrcAtItsManifestLineAndExitsOne) {
    TempDir parent;
    const std::string src = parent.file("src");
    ASSERT_EQ(runBuild("--init " + shellQuoted(src)).status, 0);
    const std::string manifestPath = src + "/soundboard.toml";
    std::string manifest = testsupport::readFile(manifestPath);
    // Both clip lines are 17 characters long, so the replacement shifts nothing and `at` still
    // points at the edited line. The line number is the count of line ends before it plus one.
    const size_t at = manifest.find("clip = \"high.mp3\"");
    ASSERT_NE(at, std::string::npos);
    manifest.replace(at, 17, "clip = \"gone.mp3\"");
    testsupport::writeFile(manifestPath, manifest);
    const long line = std::count(manifest.begin(), manifest.begin() + long(at), '\n') + 1;

    const ProgramRun run = runBuild(shellQuoted(src) + " " + shellQuoted(parent.file("out")));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, manifestPath + ":" + std::to_string(line) +
                           ": error: missing-file: the clip \"gone.mp3\" is not in " + src + "/beeps/\n");
    // OUT did not exist before the run, and a refused source must not even create it.
    EXPECT_FALSE(std::filesystem::exists(parent.file("out")));
}

// Status 2 is kept for wrong arguments, apart from the 1 of a source with faults. Standard output
// stays empty, so a caller reading findings there gets no usage text among them.
TEST(BuildMain, ExitsTwoWithTheUsageOnAUsageError) {
    TempDir parent;
    testsupport::writeFile(parent.file("file"), "");
    const std::string folder = shellQuoted(parent.path());
    const std::string cases[] = {
        "",                                               // nothing to do
        folder,                                           // no OUT
        folder + " " + folder + " " + folder,             // one too many
        "--colour " + folder + " " + folder,              // an unknown option
        "--init",                                         // no SRC to write
        "--init " + folder + " " + folder,                // two
        shellQuoted(parent.file("file")) + " " + folder,  // SRC not a folder
    };
    for (const std::string& arguments : cases) {
        const ProgramRun run = runBuild(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("usage: soundboard-build"), std::string::npos) << arguments << ": " << run.err;
    }
}

// A folder in use is a failure of the run and not of the arguments, hence status 1. The file
// already there must keep its bytes, and no manifest may appear beside it.
TEST(BuildMain, InitRefusesAFolderThatHoldsAnything) {
    TempDir src;
    testsupport::writeFile(src.file("mine.txt"), "mine");
    const ProgramRun run = runBuild("--init " + shellQuoted(src.path()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not empty"), std::string::npos) << run.err;
    EXPECT_EQ(testsupport::readFile(src.file("mine.txt")), "mine");
    EXPECT_FALSE(std::filesystem::exists(src.file("soundboard.toml")));
}

}  // namespace
