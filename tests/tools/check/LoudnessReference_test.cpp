// The checker's figures against a reference meter's on the same files: loudgain (Debian's
// package), which counts a mono clip as one channel, so the checker runs with --mono single.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/JsonFields.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixture.h"

namespace {

using testsupport::jsonNumber;
using testsupport::shellQuoted;
using testsupport::Signal;

// Both figures start as NAN, so one that was never filled in cannot pass for a real level.
struct Reading {
    double integratedLufs = NAN;
    double truePeakDbtp = NAN;
};

struct Clip {
    const char* name;
    Signal signal;
    int bitrateKbps;  // 0: kept as a WAV
    // whether the reference's integrated loudness is the checker's too (under 400 ms the checker
    // measures the whole length where a gated meter reads nothing)
    bool compareIntegrated = true;
};

std::vector<Clip> clips() {
    using testsupport::bursts;
    using testsupport::tone;
    // The names serve as file names and later as the key that leads back to the row, so each must
    // be unique. The table varies rate, channels, bitrate and length. The 0.3 s clip is shorter
    // than a 400 ms block, so only its true peak is compared.
    return {
        {"mono-8k-16k.mp3", tone(5.0, 0.5, 8000, 1), 16},
        {"mono-22k-64k.mp3", tone(3.0, 0.3, 22050, 1), 64},
        {"stereo-48k-320k.mp3", tone(4.0, 0.7, 48000, 2, {1.0, 0.5}), 320},
        {"stereo-44k-128k-bursty.mp3", bursts(12.0, 0.05, 0.9, 44100, 2), 128},
        {"mono-16k-32k-long.mp3", bursts(90.0, 0.2, 0.6, 16000, 1), 32},
        {"stereo-32k-96k-loud.mp3", tone(2.0, 0.98, 32000, 2), 96},
        {"mono-44k-short.mp3", tone(0.3, 0.5, 44100, 1), 128, false},
        {"stereo-48k-float.wav", bursts(6.0, 0.1, 0.8, 48000, 2), 0},
        {"mono-11k.wav", tone(2.0, 0.4, 11025, 1), 0},
    };
}

// loudgain's tab-separated table: File, Loudness ("-18.09 LUFS"), Range, True_Peak, True_Peak_dBTP, ...
std::map<std::string, Reading> loudgainReadings(const std::string& table) {
    std::map<std::string, Reading> readings;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // the head
    while (std::getline(lines, line)) {
        // The cells are split at tabs alone, because both paths and figures such as "-18.09 LUFS"
        // may hold spaces.
        std::vector<std::string> columns;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
        // The true peak in dBTP is the fifth column, index 4, so a shorter row is passed over
        // before it is indexed.
        if (columns.size() < 5) continue;
        // strtod stops at the space before the unit, so "-18.09 LUFS" becomes -18.09. The path in
        // the first column is the key.
        readings[columns[0]] = {std::strtod(columns[1].c_str(), nullptr), std::strtod(columns[4].c_str(), nullptr)};
    }
    return readings;
}

TEST(LoudnessReference, readsAsLoudgainDoesWithinATenthOfALoudnessUnitAndOfADecibel) {
    // The shell's command -v ends with a status other than 0 when the program is not found; the
    // test is then skipped, not failed.
    if (testsupport::runProgram("command -v loudgain").status != 0) GTEST_SKIP() << "loudgain is not installed";
    testsupport::TempDir folder;
    const std::vector<Clip> table = clips();
    std::string paths;
    for (const Clip& clip : table) {
        const std::string path = folder.file(clip.name);
        if (clip.bitrateKbps == 0) testsupport::writeWav(path, clip.signal, {3, 32});
        else testsupport::writeLameMp3(path, clip.signal, clip.bitrateKbps);
        // Both programs get this same string of quoted paths, so the file names they print back
        // are spelled alike and can be matched.
        paths += " " + shellQuoted(path);
    }
    const testsupport::ProgramRun ours =
        testsupport::runProgram(shellQuoted(SOUNDBOARD_CHECK_PROGRAM) + " loudness --json --mono single" + paths);
    ASSERT_EQ(ours.status, 0) << ours.err;
    // The reference must have read every clip as well, or there would be nothing to compare with.
    const testsupport::ProgramRun reference = testsupport::runProgram("loudgain -q -O" + paths);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::map<std::string, Reading> expected = loudgainReadings(reference.out);

    std::istringstream lines(ours.out);
    size_t compared = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string file = testsupport::jsonText(line, "file");
        // Each line of JSON is led back to its row by its path, so the order of the checker's
        // output does not matter here.
        const auto clip =
            std::find_if(table.begin(), table.end(), [&](const Clip& c) { return folder.file(c.name) == file; });
        // These two assertions come before clip is dereferenced and at() is called, so an unknown
        // file stops the test with a message and not a crash or an exception.
        ASSERT_NE(clip, table.end()) << line;
        ASSERT_TRUE(expected.count(file)) << "loudgain did not read " << file << "\n" << reference.out;
        const Reading& want = expected.at(file);
        if (clip->compareIntegrated) {
            EXPECT_NEAR(jsonNumber(line, "integratedLufs"), want.integratedLufs, 0.1) << file;
        }
        // True peak is compared for every clip, the short one included, as it needs no full block.
        EXPECT_NEAR(jsonNumber(line, "truePeakDbtp"), want.truePeakDbtp, 0.1) << file;
        ++compared;
    }
    // The loop checks only the lines it is given, so empty output would pass without this count.
    EXPECT_EQ(compared, table.size()) << ours.out;
}

}  // namespace
