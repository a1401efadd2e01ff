// The soundboard-check program as a user runs it: its output lines, plain and JSON, and its exit status.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

struct CheckerRun {
    int status = -1;
    std::string out;
    std::string err;
};

CheckerRun runChecker(const std::string& arguments) {
    TempDir scratch;
    const std::string command =
        std::string(SOUNDBOARD_CHECK_PROGRAM) + " " + arguments + " 2>'" + scratch.file("err") + "'";
    CheckerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = testsupport::readFile(scratch.file("err"));
    return run;
}

std::string quote(const std::string& path) { return "'" + path + "'"; }

void writeJunkClip(const TempDir& content) { writeFile(content.file("junk.mp3"), "not a sound"); }

// One category with one sound priced below 0; by default its picture's name holds a quote, a
// backslash and a line end (no file has it) and its clip is no MP3 (writeJunkClip).
std::string catalogueWithAnErrorAndAWarning(const std::string& picture = "a\"b\\c&#10;d.png",
                                            const std::string& clip = "junk.mp3") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>0</key>\n<dict>\n"
           "<key>name_in_menu</key><string>Мемы</string>\n<key>image</key><string>icon.png</string>\n"
           "<key>file_in_device</key><string>1</string>\n<key>name_sounds</key>\n<dict>\n<key>0</key>\n<dict>\n"
           "<key>autor</key><string>a</string>\n<key>text</key><string>t</string>\n"
           "<key>picture</key><string>" +
           picture + "</string>\n<key>sound</key><string>" + clip +
           "</string>\n"
           "<key>id_sound</key><string>1</string>\n<key>coin</key><string>-1</string>\n"
           "</dict>\n</dict>\n</dict>\n</dict>\n</plist>\n";
}

TEST(CheckMain, PrintsOneFileLineFindingALineAndExitsOneOnAnError) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning());
    testsupport::writePng(content.file("icon.png"), 145, 145);
    writeJunkClip(content);
    const CheckerRun run = runChecker(quote(content.path()));
    const std::string file = content.file("all.plist");
    EXPECT_EQ(run.status, 1) << run.err;
    const size_t second = run.out.find('\n') + 1, third = run.out.find('\n', second) + 1;
    EXPECT_EQ(run.out.substr(0, second),
              file + ":15: error: missing-file: \"a\"b\\c\\x0ad.png\" is not in the content folder\n");
    EXPECT_EQ(run.out.substr(second, third - second).rfind(file + ":16: error: bad-sound: \"junk.mp3\": ", 0), 0u)
        << run.out;
    EXPECT_EQ(run.out.substr(third),
              file + ":18: warning: negative-price: the price -1 is below 0, so the sound is free\n");
}

TEST(CheckMain, PrintsOneEscapedJsonObjectALine) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning());
    testsupport::writePng(content.file("icon.png"), 145, 145);
    writeJunkClip(content);
    const CheckerRun run = runChecker("--json " + quote(content.path()));
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string file = content.file("all.plist");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "{\"file\": \"" + file +
                  "\", \"line\": 15, \"severity\": \"error\", \"code\": \"missing-file\", "
                  "\"category\": \"0\", \"sound\": \"0\", \"message\": \"\\\"a\\\"b\\\\c\\\\x0ad.png\\\" is not in the "
                  "content folder\"}\n");
    EXPECT_NE(run.out.find("\"severity\": \"warning\", \"code\": \"negative-price\""), std::string::npos) << run.out;
}

TEST(CheckMain, ExitsZeroWhenThereAreOnlyWarnings) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning("icon.png", "clip.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    testsupport::writeToneMp3(content.file("clip.mp3"), 1.0, 0.5);
    writeFile(content.file("stray.txt"), "");
    const CheckerRun run = runChecker(quote(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, content.file("all.plist") +
                           ":18: warning: negative-price: the price -1 is below 0, so the "
                           "sound is free\n" +
                           content.file("stray.txt") +
                           ":0: warning: unused-file: no entry of the "
                           "catalogues names this file\n");
}

TEST(CheckMain, WarnsOfAQuietClipAndWritesItsMatchedCopyReportingTheGain) {
    TempDir content, out;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning("icon.png", "sounds/quiet.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    std::filesystem::create_directories(content.file("sounds"));
    testsupport::writeToneMp3(content.file("sounds/quiet.mp3"), 2.0, 0.02);
    const CheckerRun run = runChecker("--loudness --normalise " + quote(out.path()) + " " + quote(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(content.file("all.plist") + ":16: warning: loudness: \"sounds/quiet.mp3\": "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("normalised sounds/quiet.mp3: gain +"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(out.file("sounds/quiet.mp3")));
}

TEST(CheckMain, ExitsTwoWithTheUsageOnAUsageError) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning());
    const std::string cases[] = {
        "",                                                   // no content directory
        "--colour " + quote(content.path()),                  // an unknown option
        quote(content.file("all.plist")),                     // not a directory
        quote(content.path()) + " " + quote(content.path()),  // two directories
        quote(content.path()) + " --packs",                   // an option without its value
        "--packs " + quote(content.file("nowhere")) + " " + quote(content.path()),
    };
    for (const std::string& arguments : cases) {
        const CheckerRun run = runChecker(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("usage: soundboard-check"), std::string::npos) << arguments << ": " << run.err;
    }
}

}  // namespace
