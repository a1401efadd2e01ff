// soundboard-check's loudness reports as a content maker runs them: the loudness subcommand on
// loose clips, and the catalogue check's report of every clip, alone and per category or pack.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/support/JsonFields.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixture.h"

namespace {

using testsupport::jsonNumber;
using testsupport::ProgramRun;
using testsupport::shellQuoted;
using testsupport::TempDir;
using testsupport::tone;
using testsupport::writeFile;

// The arguments go to a shell as they stand, so "-j 3" arrives as two words and a path has to be
// quoted by the caller.
ProgramRun runChecker(const std::string& arguments) {
    return testsupport::runProgram(shellQuoted(SOUNDBOARD_CHECK_PROGRAM) + " " + arguments);
}

// The line of `text` that holds `part`, "" when none does.
std::string lineWith(const std::string& text, const std::string& part) {
    // Only the first occurrence counts, so the part must be specific enough not to turn up in an
    // earlier line.
    const size_t at = text.find(part);
    if (at == std::string::npos) return "";
    // On the first line there is no newline before the match, and the line then starts at 0.
    const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    // On a last line without a newline, find gives npos; the count is then far too large and
    // substr stops at the end of the text.
    return text.substr(start, text.find('\n', at) - start);
}

// The number before `unit` after `label` in a report line.
double figure(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    // strtod skips spaces and stops at the unit, so "gain -9.98 LU" gives -9.98. A missing label
    // gives NAN, which is near no number, so the EXPECT_NEAR on it fails instead of passing on a
    // made-up zero.
    return at == std::string::npos ? NAN : std::strtod(line.c_str() + at + label.size(), nullptr);
}

// A 997 Hz tone of peak 0.5 (-6.02 LUFS on two channels, -9.03 on one) in 16-bit WAV.
void writeHalfTone(const std::string& path, int channels) {
    // Three seconds are just enough to fill one short-term window, so the short-term figure can be
    // held to the same level as the integrated one.
    testsupport::writeWav(path, tone(3.0, 0.5, 48000, channels));
}

// A steady tone makes the expected figures easy to reckon: integrated, momentary and short-term
// loudness and both peaks all sit at 20 log10(0.5) = -6.02, and the range is 0 because the level
// never changes.
TEST(LoudnessCommand, printsTheConventionThenEveryFigureOfEachClipOnItsLine) {
    TempDir folder;
    writeHalfTone(folder.file("a.wav"), 2);
    testsupport::writeLameMp3(folder.file("b.mp3"), tone(3.0, 0.5, 44100, 1), 96);
    writeHalfTone(folder.file("c.wav"), 1);
    const ProgramRun run = runChecker("loudness " + shellQuoted(folder.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    // The convention has to be the very first line and match in full, since the figures below it
    // can only be read with the target and the mono rule known.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "loudness: target -16.0 LUFS +-2.0 LU, true peak at most -1.0 dBTP; mono counted dual (as played on two "
              "speakers)");
    // The figures are read from the clip's own line, not from the whole output: the heading holds
    // "true peak at most", and a search for "true peak " would stop there first and read 0.
    const std::string line = lineWith(run.out, folder.file("a.wav") + ": ");
    EXPECT_NEAR(figure(line, "integrated "), -6.02, 0.05) << line;
    EXPECT_NEAR(figure(line, "true peak "), -6.02, 0.1) << line;
    EXPECT_NEAR(figure(line, "sample peak "), -6.02, 0.05) << line;
    EXPECT_NEAR(figure(line, "max momentary "), -6.02, 0.05) << line;
    EXPECT_NEAR(figure(line, "max short-term "), -6.02, 0.05) << line;
    EXPECT_NEAR(figure(line, "range "), 0.0, 0.1) << line;
    // The gain is the target less the integrated loudness: -16.0 - (-6.02) = -9.98.
    EXPECT_NEAR(figure(line, "gain "), -9.98, 0.05) << line;
    // The MP3 is checked only for having a line with an integrated figure, which shows that a
    // folder run picks up both kinds of file.
    EXPECT_NE(lineWith(run.out, folder.file("b.mp3") + ": integrated "), "") << run.out;
    // the mono clip, on two speakers, reads as loud as the stereo one
    EXPECT_NEAR(figure(lineWith(run.out, folder.file("c.wav") + ": "), "integrated "), -6.02, 0.05) << run.out;
}

TEST(LoudnessCommand, givesTheSameFiguresAsJsonNumbersWithTheConventionAndNullForSilence) {
    TempDir folder;
    writeHalfTone(folder.file("mono.wav"), 1);
    testsupport::writeWav(folder.file("silent.wav"), tone(2.0, 0.0, 22050, 1));
    // With --mono single the one channel is counted once, which halves the energy against two
    // speakers and lowers the reading by 3.01 LU.
    const ProgramRun run = runChecker("loudness --json --mono single " + shellQuoted(folder.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string mono = lineWith(run.out, "mono.wav");
    // Each clip is a whole JSON object on a line of its own, so a reader can take the output line
    // by line.
    EXPECT_EQ(mono.front(), '{');
    // -6.02 - 3.01 = -9.03, and the gain to the default target follows from it: -16.0 + 9.03 =
    // -6.97.
    EXPECT_NEAR(jsonNumber(mono, "integratedLufs"), -9.03, 0.05) << mono;
    EXPECT_NEAR(jsonNumber(mono, "gainDb"), -6.97, 0.05) << mono;
    // For these keys the test asks only that a number is there; their values are held by the text
    // report's test.
    for (const char* key : {"rangeLu", "truePeakDbtp", "samplePeakDbfs", "maxMomentaryLufs", "maxShortTermLufs"}) {
        EXPECT_FALSE(std::isnan(jsonNumber(mono, key))) << key << " in " << mono;
    }
    EXPECT_NE(mono.find("\"mono\": \"single\""), std::string::npos) << mono;
    // Silence measures as minus infinity, which JSON has no number for, so the loudness and the
    // gain that depends on it are written as null.
    const std::string silent = lineWith(run.out, "silent.wav");
    EXPECT_NE(silent.find("\"integratedLufs\": null"), std::string::npos) << silent;
    EXPECT_NE(silent.find("\"gainDb\": null"), std::string::npos) << silent;
}

// One row of the preset table: options go on the command line as written, and head is a piece of
// the heading they must lead to, which may leave off the peak limit.
struct Preset {
    const char* options;
    const char* head;
    double gainDb;  // for a clip at -6.02 LUFS
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Preset; a failing row then shows its options.
void PrintTo(const Preset& preset, std::ostream* os) { *os << preset.options; }

class LoudnessPreset : public ::testing::TestWithParam<Preset> {};

// The clip is the same for every row, so a change in the gain can come only from the target. The
// heading is checked beside it, as the tolerance and the peak limit do not show in the gain.
TEST_P(LoudnessPreset, setsTheTargetTheGainIsReckonedTo) {
    TempDir folder;
    writeHalfTone(folder.file("a.wav"), 2);
    const ProgramRun run = runChecker(std::string("loudness ") + GetParam().options + " " + folder.file("a.wav"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().head), std::string::npos) << run.out;
    // The whole output can be searched here because there is one clip and the heading has no "gain
    // " in it.
    EXPECT_NEAR(figure(run.out, "gain "), GetParam().gainDb, 0.05) << run.out;
}

// Each gain is the target plus 6.02, so -23.0 gives -16.98 and -14.0 gives -7.98. The last row
// puts --target before --preset and still gets -12.0, with the tolerance of 1.0 from ebu: a value
// given by itself outranks the preset whatever the order.
INSTANTIATE_TEST_SUITE_P(Presets, LoudnessPreset,
                         ::testing::Values(Preset{"--preset ebu",
                                                  "target -23.0 LUFS +-1.0 LU, true peak at most -1.0 dBTP", -16.98},
                                           Preset{"--preset streaming", "target -14.0 LUFS +-1.0 LU", -7.98},
                                           Preset{"--preset app", "target -16.0 LUFS +-2.0 LU", -9.98},
                                           Preset{"--target -12 --preset ebu --true-peak -2",
                                                  "target -12.0 LUFS +-1.0 LU, true peak at most -2.0 dBTP", -5.98}));

TEST(LoudnessCommand, reportsAClipItCannotReadAndStillMeasuresTheOthers) {
    TempDir folder;
    writeHalfTone(folder.file("good.wav"), 2);
    testsupport::writeLameMp3(folder.file("whole.mp3"), tone(2.0, 0.5, 44100, 2), 128);
    const std::string mp3 = testsupport::readFile(folder.file("whole.mp3"));
    // Dropping 100 bytes leaves the last frame incomplete while everything before it stays a
    // normal MP3.
    writeFile(folder.file("truncated.mp3"), mp3.substr(0, mp3.size() - 100));
    // a header that promises a second more than the file holds
    std::string wav = testsupport::wavBytes(tone(1.0, 0.5, 8000, 1));
    // One second at 8000 Hz in 16-bit mono is 8000 * 2 = 16000 bytes, the figure the message below
    // must quote. The header still states it after the file is halved.
    wav.resize(wav.size() / 2);
    writeFile(folder.file("lying.wav"), wav);
    // Three jobs at once, so a clip that fails must not take down those measured beside it.
    const ProgramRun run = runChecker("loudness -j 3 " + shellQuoted(folder.path()));
    // Status 1 means that some clip could not be read; a command line that cannot be used gives 2
    // instead. The good clip's figures are still printed.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(folder.file("truncated.mp3") + ": cut short"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(folder.file("lying.wav") + ": cut short: its header promises 16000 bytes of data"),
              std::string::npos)
        << run.err;
    EXPECT_NE(lineWith(run.out, folder.file("good.wav") + ": integrated "), "") << run.out;
    // A refused clip is named on standard error only, so standard output holds no half-measured
    // figures for it.
    EXPECT_EQ(lineWith(run.out, "truncated.mp3"), "") << run.out;
}

// Clips measured in parallel can finish in any order, so the report has to be put back in name
// order before it is printed.
TEST(LoudnessCommand, printsTheClipsInNameOrderHoweverManyAreMeasuredAtOnce) {
    TempDir folder;
    for (int i = 0; i < 6; ++i)
        testsupport::writeWav(folder.file("c" + std::to_string(i) + ".wav"), tone(1.0 + i, 0.1 * (i + 1), 16000, 1));
    const ProgramRun one = runChecker("loudness -j 1 " + shellQuoted(folder.path()));
    // Eight jobs for six clips also covers having more jobs than work, and the number is joined to
    // the option here to show that both spellings are taken.
    const ProgramRun many = runChecker("loudness -j8 " + shellQuoted(folder.path()));
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, many.out);
    // Equal outputs could both be in the wrong order, so the first and last names are compared as
    // well.
    EXPECT_LT(one.out.find("c0.wav"), one.out.find("c5.wav"));
}

TEST(LoudnessCommand, refusesAnOptionValueItCannotUseWithTheUsage) {
    // The empty string runs the subcommand with no arguments at all, which also ends in the usage
    // and status 2.
    for (const char* options : {"--mono triple", "--preset loud", "--target loud", "--tolerance -1", "-j 0", ""}) {
        const ProgramRun run = runChecker(std::string("loudness ") + options);
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.err.find("usage: soundboard-check loudness"), std::string::npos) << options << run.err;
    }
}

// Two categories: the first with a loud and a quiet clip, the second with the loud clip again.
std::string twoCategories() {
    // The values are put into the XML unescaped, so a clip name must not hold characters such as &
    // or <.
    const auto sound = [](int id, const char* clip) {
        return "<dict><key>autor</key><string>a</string><key>text</key><string>t</string><key>picture</key>"
               "<string>p.png</string><key>sound</key><string>" +
               std::string(clip) + "</string><key>id_sound</key><string>" + std::to_string(id) +
               "</string><key>coin</key><string>0</string></dict>";
    };
    // The sounds argument is ready-made key and dict pairs, which become the body of the
    // category's name_sounds.
    const auto category = [](const char* name, const std::string& sounds) {
        return "<dict><key>name_in_menu</key><string>" + std::string(name) +
               "</string><key>image</key><string>p.png</string><key>file_in_device</key><string>1</string>"
               "<key>name_sounds</key><dict>" +
               sounds + "</dict></dict>";
    };
    // The keys 0 and 1 are what the report later names the categories by. The sound ids run from 1
    // to 3 across both, while loud.mp3 is used by sounds 1 and 3, so three sounds share two files.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>0</key>" +
           category("A", "<key>0</key>" + sound(1, "loud.mp3") + "<key>1</key>" + sound(2, "quiet.mp3")) +
           "<key>1</key>" + category("B", "<key>0</key>" + sound(3, "loud.mp3")) + "</dict></plist>\n";
}

// The two categories' catalogue with its picture and its loud and quiet clips.
void writeTwoCategories(const TempDir& content) {
    writeFile(content.file("all.plist"), twoCategories());
    // Every category and sound in the catalogue names this one picture.
    testsupport::writePng(content.file("p.png"), 145, 145);
    // The peaks 0.5 and 0.05 differ by a factor of ten, which is 20 dB. That distance puts the
    // quiet clip well under the relative gate when both are measured as one programme.
    testsupport::writeLameMp3(content.file("loud.mp3"), tone(3.0, 0.5, 44100, 1), 128);
    testsupport::writeLameMp3(content.file("quiet.mp3"), tone(3.0, 0.05, 44100, 1), 128);
}

TEST(LoudnessCommand, catalogueCheckReportsEveryClipOnStandardErrorAndEachCategoryAsOneProgramme) {
    TempDir content;
    writeTwoCategories(content);
    const ProgramRun run = runChecker("--loudness --per-category --mono single " + shellQuoted(content.path()));
    // The check has findings to print, as asserted below, yet ends with 0, because none of them is
    // an error.
    ASSERT_EQ(run.status, 0) << run.err;
    // findings stay FILE:LINE lines on standard output; the figures go to standard error
    EXPECT_EQ(run.out.find("max momentary"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(content.file("all.plist") + ":"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("loudness: target -16.0 LUFS +-2.0 LU, true peak at most -1.0 dBTP; mono counted single"),
              std::string::npos)
        << run.err;
    // The level is taken from the report, not from the tone's formula, so the comparisons below do
    // not depend on what MP3 encoding does to it.
    const double loud = figure(lineWith(run.err, content.file("loud.mp3") + ": "), "integrated ");
    const double quiet = figure(lineWith(run.err, content.file("quiet.mp3") + ": "), "integrated ");
    EXPECT_NEAR(quiet, loud - 20.0, 0.2) << run.err;
    // one clip is its own programme; the quiet one falls under the relative gate beside the loud one
    const std::string a = lineWith(run.err, "category all.plist 0: ");
    // Category 1 holds only the loud clip, so its programme loudness must be that clip's own.
    const std::string b = lineWith(run.err, "category all.plist 1: ");
    EXPECT_NE(a.find("over 2 clips"), std::string::npos) << run.err;
    EXPECT_NEAR(figure(b, "category all.plist 1: "), loud, 0.02) << run.err;
    // Both clips are equally long, so their mean energy is (1 + 0.01) / 2 of the loud one's, about
    // 3 LU below it. The gate lies 10 LU lower, near loud - 13, and the quiet clip at loud - 20 is
    // left out; a plain mean would read 3 LU too low.
    EXPECT_NEAR(figure(a, "category all.plist 0: "), loud, 0.02) << run.err;
    EXPECT_NEAR(figure(a, "gain "), -16.0 - loud, 0.02) << run.err;
    // The outer rfind takes the last message of the program, the summary, and the inner one,
    // searching at position 0 only, checks that it begins with the count of errors.
    EXPECT_EQ(run.err.substr(run.err.rfind("soundboard-check: ")).rfind("soundboard-check: 0 errors, ", 0), 0u)
        << run.err;
}

TEST(LoudnessCommand, catalogueCheckSumsUpPerPackAndOnlyWithLoudness) {
    TempDir content;
    writeTwoCategories(content);
    // No --mono is given here, so the pack's line must show the default, dual.
    const ProgramRun run = runChecker("--loudness --json --per-pack " + shellQuoted(content.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pack = lineWith(run.err, "\"kind\": \"pack\"");
    // The catalogue's three sounds give 2 clips: loud.mp3 counts once though two categories use
    // it. Clips that belong to no pack are summed up under this name.
    EXPECT_NE(pack.find("\"name\": \"(in no pack)\", \"clips\": 2"), std::string::npos) << run.err;
    EXPECT_NE(pack.find("\"mono\": \"dual\""), std::string::npos) << run.err;
    // The quiet clip is gated out of the pack just as it is out of a category, which leaves the
    // loud clip's figure.
    EXPECT_NEAR(jsonNumber(pack, "integratedLufs"), jsonNumber(lineWith(run.err, "loud.mp3"), "integratedLufs"), 0.02)
        << run.err;

    // A summary needs the measurements that --loudness makes, so asking for it alone is refused
    // with status 2 and a hint.
    const ProgramRun alone = runChecker("--per-pack " + shellQuoted(content.path()));
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("give --loudness too"), std::string::npos) << alone.err;
}

}  // namespace
