// The soundboard-check program as a user runs it: its output lines, plain and JSON, and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZipFixture.h"
#include "tools/check/Mp3Encoder.h"

namespace {

using testsupport::ProgramRun;
using testsupport::shellQuoted;
using testsupport::TempDir;
using testsupport::writeFile;

// Returns the status and both streams apart: findings come on standard output, the summary and
// notes on standard error.
ProgramRun runChecker(const std::string& arguments) {
    return testsupport::runProgram(shellQuoted(SOUNDBOARD_CHECK_PROGRAM) + " " + arguments);
}

// The last line of a run's standard error: the checker's summary.
std::string lastLine(const std::string& text) {
    // A final line end is left out, then the search runs backwards from the character before it.
    // For "a\nbc\n" end is 4 and start is 1, which gives "bc". For a single line start is npos,
    // and start + 1 wraps to 0, so the length is still right.
    const size_t end = text.size() && text.back() == '\n' ? text.size() - 1 : text.size();
    const size_t start = text.rfind('\n', end ? end - 1 : 0);
    return text.substr(start == std::string::npos || start >= end ? 0 : start + 1, end - (start + 1));
}

// The name must match the default clip of catalogueWithAnErrorAndAWarning.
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

// The default catalogue yields three findings, in the order of their lines. The output is cut at
// its line ends and compared piece by piece, so a finding too many or out of order fails.
TEST(CheckMain, PrintsOneFileLineFindingALineAndExitsOneOnAnError) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning());
    testsupport::writePng(content.file("icon.png"), 145, 145);
    writeJunkClip(content);
    const ProgramRun run = runChecker(shellQuoted(content.path()));
    const std::string file = content.file("all.plist");
    EXPECT_EQ(run.status, 1) << run.err;
    // Each is the start of a line: one past the line end before it.
    const size_t second = run.out.find('\n') + 1, third = run.out.find('\n', second) + 1;
    // The line end inside the name appears as \x0a, which keeps the finding on one line; the "d"
    // after it is the next letter of the name. The quote and the backslash stay as they are in
    // plain output.
    EXPECT_EQ(run.out.substr(0, second),
              file +
                  ":15: error: missing-file: \"a\"b\\c\\x0ad.png\" is neither in the content folder nor among the "
                  "app's own files\n");
    // rfind with position 0 tests for a prefix. The reason the clip is refused follows it and is
    // not pinned down here.
    EXPECT_EQ(run.out.substr(second, third - second).rfind(file + ":16: error: bad-sound: \"junk.mp3\": ", 0), 0u)
        << run.out;
    // Compares everything that remains, so this also shows that no fourth finding exists.
    EXPECT_EQ(run.out.substr(third),
              file + ":18: warning: negative-price: the price -1 is below 0, so the sound is free\n");
}

// The same content as in the plain test, so the two forms can be set side by side.
TEST(CheckMain, PrintsOneEscapedJsonObjectALine) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning());
    testsupport::writePng(content.file("icon.png"), 145, 145);
    writeJunkClip(content);
    const ProgramRun run = runChecker("--json " + shellQuoted(content.path()));
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string file = content.file("all.plist");
    // The message is the plain one with JSON's escapes on top: each quote gets a backslash and
    // each backslash is doubled. The \x0a that already stands for the line end thus becomes \\x0a,
    // and a JSON parser gives back the plain text. Category and sound carry the keys from the
    // catalogue, both "0" here.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "{\"file\": \"" + file +
                  "\", \"line\": 15, \"severity\": \"error\", \"code\": \"missing-file\", "
                  "\"category\": \"0\", \"sound\": \"0\", \"message\": \"\\\"a\\\"b\\\\c\\\\x0ad.png\\\" is neither in "
                  "the content folder nor among the app's own files\"}\n");
    EXPECT_NE(run.out.find("\"severity\": \"warning\", \"code\": \"negative-price\""), std::string::npos) << run.out;
}

// With a picture and a clip that exist, the negative price is the one finding left from the
// catalogue; the stray file adds a second warning. Neither raises the status.
TEST(CheckMain, ExitsZeroWhenThereAreOnlyWarnings) {
    TempDir content;
    // The icon serves as the sound's picture too, so no second picture is needed.
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning("icon.png", "clip.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    testsupport::writeToneMp3(content.file("clip.mp3"), 1.0, 0.5);
    writeFile(content.file("stray.txt"), "");
    const ProgramRun run = runChecker(shellQuoted(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, content.file("all.plist") +
                           ":18: warning: negative-price: the price -1 is below 0, so the "
                           "sound is free\n" +
                           content.file("stray.txt") +
                           ":0: warning: unused-file: no entry of the "
                           "catalogues names this file\n");
}

// A peak of 0.02 is about -34 dB below full scale, quiet enough to draw the warning. The clip sits
// in a subfolder to show that the copy keeps its relative path under the output folder.
TEST(CheckMain, WarnsOfAQuietClipAndWritesItsMatchedCopyReportingTheGain) {
    TempDir content, out;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning("icon.png", "sounds/quiet.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    std::filesystem::create_directories(content.file("sounds"));
    testsupport::writeToneMp3(content.file("sounds/quiet.mp3"), 2.0, 0.02);
    const ProgramRun run =
        runChecker("--loudness --normalise " + shellQuoted(out.path()) + " " + shellQuoted(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The warning points at the catalogue line naming the clip and stops short of the measured
    // value, which this test leaves open.
    EXPECT_NE(run.out.find(content.file("all.plist") + ":16: warning: loudness: \"sounds/quiet.mp3\": "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("normalised sounds/quiet.mp3: gain +"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(out.file("sounds/quiet.mp3")));
}

// Trimming is judged twice: by the line that reports it, and by running the checker again on the
// folder it wrote.
TEST(CheckMain, WarnsOfASilentLeadAndCutsItFromTheNormalisedCopyWhichChecksClean) {
    TempDir content, out;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning("icon.png", "late.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    std::string why;
    // If encoding fails, an empty file is written instead, and the expectations on the warning
    // below then fail.
    writeFile(content.file("late.mp3"),
              check::encodeMp3(testsupport::withLead(30.0, testsupport::toneClip(1.0, 0.16, 44100, 1, 128)), why)
                  .value_or(""));
    const std::string warning = ": warning: silent-lead: \"late.mp3\": opens with 30 ms of digital silence";

    // The options stand around the folder's value in another order than in the test before, with
    // --trim-lead between the output folder and the content folder.
    const ProgramRun run =
        runChecker("--normalise " + shellQuoted(out.path()) + " --trim-lead " + shellQuoted(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(content.file("all.plist") + ":16" + warning), std::string::npos) << run.out;
    // Gain and limiter are both 0.0 dB, so the level needed no change and the cut lead is the one
    // difference reported.
    EXPECT_NE(run.err.find("normalised late.mp3: gain +0.0 dB, limiter 0.0 dB, silent lead of 30.0 ms cut"),
              std::string::npos)
        << run.err;

    const ProgramRun after = runChecker(shellQuoted(out.path()));
    // Searches for the code alone, whatever the length of a lead might be, so a lead cut short of
    // the limit would show as well.
    EXPECT_EQ(after.out.find("silent-lead"), std::string::npos) << after.out;
}

// The folder holds a real catalogue with faults, so if one of these calls got as far as checking,
// it would print findings and exit 1 instead of 2.
TEST(CheckMain, ExitsTwoWithTheUsageOnAUsageError) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithAnErrorAndAWarning());
    const std::string cases[] = {
        "",                                                               // no content directory
        "--colour " + shellQuoted(content.path()),                        // an unknown option
        shellQuoted(content.file("all.plist")),                           // not a directory
        shellQuoted(content.path()) + " " + shellQuoted(content.path()),  // two directories
        shellQuoted(content.path()) + " --packs",                         // an option without its value
        "--packs " + shellQuoted(content.file("nowhere")) + " " + shellQuoted(content.path()),
        shellQuoted(content.path()) + " --app-resources",
        "--normalise " + shellQuoted(content.path()) + " " + shellQuoted(content.path()),  // over the folder it reads
        "--trim-lead " + shellQuoted(content.path()),                                      // with nothing to trim
    };
    for (const std::string& arguments : cases) {
        const ProgramRun run = runChecker(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("usage: soundboard-check"), std::string::npos) << arguments << ": " << run.err;
    }
}

// A catalogue of one category whose files ship, its sound showing `picture` and playing `clip`, and
// a pack category for each archive, its icon and its one sound's files in its pack.
std::string catalogueWithPacks(const std::vector<std::string>& archives, const std::string& picture = "icon.png",
                               const std::string& clip = "clip.mp3") {
    // A sound is written on one line, so a missing picture and a missing clip are both reported at
    // that line.
    const auto sound = [](const std::string& id, const std::string& shown, const std::string& played) {
        return "<key>0</key><dict><key>autor</key><string>a</string><key>text</key><string>t</string>"
               "<key>picture</key><string>" +
               shown + "</string><key>sound</key><string>" + played + "</string><key>id_sound</key><string>" + id +
               "</string><key>coin</key><string>0</string></dict>\n";
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>0</key><dict><key>name_in_menu</key><string>Своё</string>"
        "<key>image</key><string>icon.png</string><key>file_in_device</key><string>1</string>"
        "<key>name_sounds</key><dict>\n" +
        sound("0", picture, clip) + "</dict></dict>\n";
    // Key 0 is taken by the shipped category, so the packs count from 1: the first archive gets
    // key "1" and the sound id "p1". The file names inside are the same for each pack, which is
    // why the bytes of one packOf can stand behind several archives.
    for (size_t i = 0; i < archives.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        xml += "<key>" + n + "</key><dict><key>name_in_menu</key><string>Пак " + n +
               "</string><key>image</key><string>packicon.png</string><key>file_in_device</key><string>0</string>"
               "<key>archive</key><string>" +
               archives[i] + "</string><key>name_sounds</key><dict>\n" + sound("p" + n, "inpack.png", "inpack.mp3") +
               "</dict></dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// The fixtures write to a path, while zipOf wants bytes in memory. This bridges the two: the
// writer fills a scratch file, which is read back.
std::string bytesOf(const std::function<void(const std::string&)>& write) {
    TempDir scratch;
    write(scratch.file("file"));
    return testsupport::readFile(scratch.file("file"));
}

// A pack holding what catalogueWithPacks names of it, its clip as quiet as asked.
std::string packOf(double peak = 0.5) {
    // One picture serves as both the icon and the sound's picture.
    const std::string picture = bytesOf([](const std::string& path) { testsupport::writePng(path, 145, 145); });
    const std::string clip = bytesOf([&](const std::string& path) { testsupport::writeToneMp3(path, 1.5, peak); });
    // The entries lie at the root of the archive under the names catalogueWithPacks uses; renaming
    // one here means renaming it there.
    return testsupport::zipOf({{"packicon.png", picture}, {"inpack.png", picture}, {"inpack.mp3", clip}});
}

// The content folder's shipped files: the icon and the clip catalogueWithPacks names.
void writeShippedFiles(const TempDir& content, double peak = 0.5) {
    // Fits the default picture and clip of catalogueWithPacks. A test that names others there has
    // to supply them itself.
    testsupport::writePng(content.file("icon.png"), 145, 145);
    testsupport::writeToneMp3(content.file("clip.mp3"), 1.5, peak);
}

// The summary must not let an unchecked pack pass for a checked one, so each way of checking no
// packs has its own wording. Each case sets up its folders from scratch.
TEST(CheckMain, SaysOnItsSummaryLineHowManyPacksItCheckedAndWhereOrWhyNone) {
    struct Case {
        const char* what;
        std::vector<std::string> archives;  // the pack categories' packs
        std::vector<std::string> beside;    // the packs in DIR/packs/; none: no such folder
        bool givenPacks;                    // --packs OTHER, which holds p.zip
        std::string summary;                // DIR and OTHER stand for the folders
    };
    // A missing pack counts as an error only where a packs folder is there to look in: with no
    // such folder the case stays at 0 errors, while a folder holding just other.zip gives 2.
    const Case cases[] = {
        {"no pack categories",
         {},
         {"p.zip"},
         false,
         "soundboard-check: 0 errors, 0 warnings; no packs checked: the catalogue names no packs"},
        {"no packs folder",
         {"p.zip"},
         {},
         false,
         "soundboard-check: 0 errors, 0 warnings; no packs checked: no packs folder beside the catalogue and no "
         "--packs"},
        {"the packs beside the catalogue",
         {"p.zip", "q.zip"},
         {"p.zip", "q.zip"},
         false,
         "soundboard-check: 0 errors, 0 warnings; 2 packs checked in DIR/packs/"},
        {"one of them missing",
         {"p.zip", "q.zip"},
         {"p.zip"},
         false,
         "soundboard-check: 1 error, 0 warnings; 1 pack checked in DIR/packs/, 1 missing"},
        {"all of them missing",
         {"p.zip", "q.zip"},
         {"other.zip"},
         false,
         "soundboard-check: 2 errors, 0 warnings; no packs checked: none of the 2 packs the catalogue names is in "
         "DIR/packs/"},
        {"--packs wins over the folder beside",
         {"p.zip"},
         {"p.zip"},
         true,
         "soundboard-check: 0 errors, 0 warnings; 1 pack checked in OTHER/"},
    };
    for (const Case& c : cases) {
        TempDir content, other, app;
        writeFile(content.file("all.plist"), catalogueWithPacks(c.archives));
        writeShippedFiles(content);
        // An empty list means that the folder itself is absent, which the summary words
        // differently from a folder without the named packs.
        if (!c.beside.empty()) std::filesystem::create_directories(content.file("packs"));
        // the pack beside the catalogue is refused when --packs is given, so that reading it would show
        for (const std::string& pack : c.beside) writeFile(content.file("packs/" + pack), c.givenPacks ? "" : packOf());
        writeFile(other.file("p.zip"), packOf());
        // An empty folder stands in for the app's resources, so the result does not depend on
        // those of the build.
        std::string arguments = "--app-resources " + shellQuoted(app.path()) + " " + shellQuoted(content.path());
        if (c.givenPacks) arguments = "--packs " + shellQuoted(other.path()) + " " + arguments;
        const ProgramRun run = runChecker(arguments);

        std::string summary = c.summary;
        for (const auto& [name, folder] :
             {std::pair<std::string, std::string>{"DIR/", content.path()}, {"OTHER/", other.path()}}) {
            // The expected text has placeholders because the folders get their names at run time.
            // The slash belongs to the placeholder, as a TempDir's path ends with one. A summary
            // with neither placeholder stays as it is.
            if (const size_t at = summary.find(name); at != std::string::npos) summary.replace(at, name.size(), folder);
        }
        EXPECT_EQ(lastLine(run.err), summary) << c.what << "\n" << run.out;
        // Derives the expected status from the summary: 0 errors means 0, anything else 1. The
        // leading space keeps a count such as "10 errors" from matching.
        EXPECT_EQ(run.status, summary.find(" 0 errors") == std::string::npos ? 1 : 0) << c.what;
    }
}

// The app's own files in a folder of its resources: a picture, a clip and the font.
void writeAppResources(const TempDir& app) {
    // The font is plain text, since the tests using it are about its name and place, not about
    // what it holds.
    std::filesystem::create_directories(app.file("fonts"));
    testsupport::writePng(app.file("button.png"), 145, 145);
    testsupport::writeToneMp3(app.file("own.mp3"), 1.0, 0.5);
    writeFile(app.file("fonts/arial.ttf"), "the app's font");
}

// A folder that names two of the app's own files and holds a copy of a third.
void writeContentUsingTheAppsFiles(const TempDir& content) {
    // The font is not named by the catalogue, so it would be reported as unused if it were not
    // known as the app's. Its text differs from that in writeAppResources, so it has to be
    // recognised by its path and not by its bytes.
    writeFile(content.file("all.plist"), catalogueWithPacks({}, "button.png", "own.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    std::filesystem::create_directories(content.file("fonts"));
    writeFile(content.file("fonts/arial.ttf"), "a copy of the app's font");
}

// Runs the same check with one clip at a time and with up to eight, and demands equal output. The
// five clips differ in kind: three loud enough or moderately quiet, one very quiet, and one that
// is no sound, so measurements, warnings and errors all take part.
TEST(CheckMain, MeasuresTheSameWhateverTheNumberOfClipsDecodedAtOnce) {
    TempDir content;
    writeFile(content.file("all.plist"), catalogueWithPacks({"p.zip", "q.zip", "r.zip", "s.zip"}));
    writeShippedFiles(content);
    std::filesystem::create_directories(content.file("packs"));
    writeFile(content.file("packs/p.zip"), packOf(0.5));
    writeFile(content.file("packs/q.zip"), packOf(0.02));
    writeFile(content.file("packs/r.zip"), packOf(0.2));
    const std::string picture = bytesOf([](const std::string& path) { testsupport::writePng(path, 145, 145); });
    writeFile(content.file("packs/s.zip"),
              testsupport::zipOf({{"packicon.png", picture}, {"inpack.png", picture}, {"inpack.mp3", "not a sound"}}));
    // The two runs also cover both ways of writing the option, with the number attached and as a
    // separate argument.
    const ProgramRun one = runChecker("--loudness --per-pack -j1 " + shellQuoted(content.path()));
    const ProgramRun many = runChecker("--loudness --per-pack -j 8 " + shellQuoted(content.path()));
    EXPECT_EQ(one.status, 1) << one.out << one.err;
    EXPECT_EQ(many.status, one.status);
    // Whole streams are compared, so the order of the lines must not depend on which clip is
    // finished first.
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    // each clip measured, the quiet one warned of, the broken one an error
    for (const char* clip : {"/clip.mp3: ", "p.zip:inpack.mp3: ", "q.zip:inpack.mp3: ", "r.zip:inpack.mp3: "}) {
        EXPECT_NE(one.err.find(clip), std::string::npos) << clip << "\n" << one.err;
    }
    EXPECT_NE(one.out.find("warning: loudness: \"inpack.mp3\""), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("error: bad-sound: \"inpack.mp3\""), std::string::npos) << one.out;
}

// Covers both uses of the app's resources: the button and the clip are named but absent from the
// content folder, and the font is present but not named. Without the resources this content would
// give two errors and one warning, as the next test shows.
TEST(CheckMain, FindsTheFilesACatalogueNamesAmongTheAppsResourcesAndNeverCallsTheirCopiesUnused) {
    TempDir content, app;
    writeAppResources(app);
    writeContentUsingTheAppsFiles(content);
    const ProgramRun run = runChecker("--app-resources " + shellQuoted(app.path()) + " " + shellQuoted(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "soundboard-check: 0 errors, 0 warnings; no packs checked: the catalogue names no packs\n");
}

// An unreadable resources folder is no usage error: the check goes on and reports what it can. The
// same content as above now shows what the resources had been hiding.
TEST(CheckMain, SaysInOneLineThatTheAppsResourcesCannotBeReadAndGoesOnWithoutThem) {
    TempDir content;
    writeContentUsingTheAppsFiles(content);
    const std::string nowhere = content.file("nowhere");
    // The folder does not exist, which gives the system's own wording of the error in the note.
    const ProgramRun run = runChecker("--app-resources " + shellQuoted(nowhere) + " " + shellQuoted(content.path()));
    EXPECT_EQ(run.status, 1);
    // The note comes first on standard error, ahead of the findings it explains, and the summary
    // still ends the stream.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "soundboard-check: the app's resources " + nowhere +
                  " cannot be read (No such file or directory): checking without them, so a file of the app's own "
                  "reads as missing or unused\n");
    EXPECT_EQ(lastLine(run.err),
              "soundboard-check: 2 errors, 1 warning; no packs checked: the catalogue names no packs");
    const std::string all = content.file("all.plist");
    EXPECT_EQ(run.out, all + ":5: error: missing-file: \"button.png\" is not in the content folder\n" + all +
                           ":5: error: missing-file: \"own.mp3\" is not in the content folder\n" +
                           content.file("fonts/arial.ttf") +
                           ":0: warning: unused-file: no entry of the catalogues names this file\n");
}

TEST(CheckMain, KnowsTheAppsOwnFilesFromTheResourcesOfItsBuildWithoutBeingTold) {
    // the app's own sound, among the app's resources whichever way the build lays out its content
    TempDir content;
    // The clip is not written by this test. It has to be among the resources the checker finds by
    // itself, so removing 7.mp3 from them breaks the test.
    writeFile(content.file("all.plist"), catalogueWithPacks({}, "icon.png", "7.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    const ProgramRun run = runChecker(shellQuoted(content.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "soundboard-check: 0 errors, 0 warnings; no packs checked: the catalogue names no packs\n");
}

// Lays out a small installation around a copy of the program, to show that it looks for resources
// relative to where it lies.
TEST(CheckMain, InstalledKnowsTheAppsOwnFilesFromTheInstalledResourcesBesideItsBin) {
    TempDir prefix, content;
    std::filesystem::create_directories(prefix.file("bin"));
    std::filesystem::create_directories(prefix.file("share/soundboard/resources"));
    // copy_file carries the permissions over as well, so the copy can be run.
    std::filesystem::copy_file(SOUNDBOARD_CHECK_PROGRAM, prefix.file("bin/soundboard-check"));
    testsupport::writePng(prefix.file("share/soundboard/resources/installed.png"), 145, 145);
    // the installed resources win over the build's, which has this clip
    writeFile(content.file("all.plist"), catalogueWithPacks({}, "installed.png", "7.mp3"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    const ProgramRun run =
        testsupport::runProgram(shellQuoted(prefix.file("bin/soundboard-check")) + " " + shellQuoted(content.path()));
    // The missing clip proves that the build's resources were not consulted as a second choice.
    // That installed.png draws no finding proves that the installed ones were read.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, content.file("all.plist") +
                           ":5: error: missing-file: \"7.mp3\" is neither in the content folder nor among the app's "
                           "own files\n");
}

// Checks, normalises and checks again. The result has to stand as a content folder of its own:
// catalogue, shipped files and packs together, with nothing carried over that the catalogue does
// not need.
TEST(CheckMain, NormalisesIntoAWholeContentFolderThatChecksClean) {
    TempDir content, app, out;
    writeAppResources(app);
    // The picture is one of the app's own, so it is named by the catalogue but lies outside the
    // content folder.
    writeFile(content.file("all.plist"), catalogueWithPacks({"p.zip"}, "button.png", "clip.mp3"));
    // quiet clips, in the folder and in the pack beside it
    writeShippedFiles(content, 0.02);
    std::filesystem::create_directories(content.file("packs"));
    writeFile(content.file("packs/p.zip"), packOf(0.02));
    // neither named nor the content's: left out
    writeFile(content.file("stray.txt"), "named by nobody");
    std::filesystem::create_directories(content.file("fonts"));
    writeFile(content.file("fonts/arial.ttf"), "a copy of the app's font");

    const std::string appResources = "--app-resources " + shellQuoted(app.path()) + " ";
    // Shows that both clips are too quiet to begin with; otherwise the clean result at the end
    // would prove nothing.
    const ProgramRun before = runChecker(appResources + "--loudness " + shellQuoted(content.path()));
    EXPECT_NE(before.out.find("warning: loudness: \"clip.mp3\""), std::string::npos) << before.out;
    EXPECT_NE(before.out.find("warning: loudness: \"inpack.mp3\""), std::string::npos) << before.out;

    const ProgramRun normalised =
        runChecker(appResources + "--normalise " + shellQuoted(out.path()) + " " + shellQuoted(content.path()));
    EXPECT_EQ(normalised.status, 0) << normalised.out << normalised.err;
    EXPECT_NE(normalised.err.find("normalised inpack.mp3: gain +"), std::string::npos) << normalised.err;
    // For a clip inside a pack the line names the new pack and, in brackets, the entry in it.
    EXPECT_NE(normalised.err.find("-> " + out.path() + "packs/p.zip (inpack.mp3)"), std::string::npos)
        << normalised.err;

    // The second check runs with the same resources, as the catalogue still names button.png.
    const ProgramRun after = runChecker(appResources + "--loudness " + shellQuoted(out.path()));
    EXPECT_EQ(after.status, 0) << after.out << after.err;
    // Empty output covers several things at once: both clips are loud enough, no named file is
    // missing, and no unused one was copied.
    EXPECT_EQ(after.out, "");
    EXPECT_EQ(lastLine(after.err),
              "soundboard-check: 0 errors, 0 warnings; 1 pack checked in " + out.path() + "packs/");
    // Left out for different reasons: the stray file is named by nothing, the font is a copy of
    // the app's, and the button is found in the app and needs no copy here.
    for (const char* left : {"stray.txt", "fonts/arial.ttf", "button.png"}) {
        EXPECT_FALSE(std::filesystem::exists(out.file(left))) << left;
    }
}

}  // namespace
