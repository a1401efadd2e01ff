/*
 * Checks the measuring of a whole decoded clip and the judging of its figures. Tones made in
 * memory go through measureLoudness, whose results are held to known levels, down to clips shorter
 * than a block and silence. A second group skips the measuring and hands ready figures to
 * loudnessProblem, so the limits can be tested exactly at their edges.
 */
#include "tools/check/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/support/Mp3Fixture.h"

namespace {

using testsupport::toneClip;

// A 997 Hz tone of peak A reads 20 log10(A) LUFS on two channels (the meter's own calibration).
TEST(Loudness, readsAToneAtItsCalibratedLevelAndPeak) {
    const check::Loudness loudness = check::measureLoudness(toneClip(3.0, 0.5, 48000, 2));
    EXPECT_NEAR(loudness.integratedLufs, -6.02, 0.1);
    EXPECT_NEAR(loudness.truePeakDbtp, -6.02, 0.1);
}

TEST(Loudness, readsAMonoClipAsLoudAsTheSameSoundOnTwoChannels) {
    // A mono clip is counted for two speakers, so both readings should be near 20 log10(0.25) =
    // -12.04.
    const double mono = check::measureLoudness(toneClip(3.0, 0.25, 44100, 1)).integratedLufs;
    const double stereo = check::measureLoudness(toneClip(3.0, 0.25, 44100, 2)).integratedLufs;
    EXPECT_NEAR(mono, stereo, 0.05);
}

TEST(Loudness, readsAClipShorterThanOneBlockOverItsWholeLength) {
    // At 0.2 s the clip fills half of a 400 ms block. The tolerance is wider than for the 3 s
    // tone.
    const check::Loudness loudness = check::measureLoudness(toneClip(0.2, 0.5));
    EXPECT_NEAR(loudness.integratedLufs, -6.02, 0.5);
}

TEST(Loudness, readsSilenceAsMinusInfinity) {
    const check::Loudness loudness = check::measureLoudness(toneClip(1.0, 0.0));
    EXPECT_EQ(loudness.integratedLufs, -HUGE_VAL);
    EXPECT_EQ(loudness.truePeakDbtp, -HUGE_VAL);
}

// The loudness is filled by position, integrated loudness first and true peak second, so a change
// in the order of those fields would alter the cases below.
struct Problem {
    const char* name;
    check::Loudness loudness;
    const char* says;  // "" when there is nothing to warn of
};

// a case shows by its name in test listings, not as the bytes of its struct
void PrintTo(const Problem& problem, std::ostream* os) { *os << problem.name; }

class LoudnessProblem : public ::testing::TestWithParam<Problem> {};

TEST_P(LoudnessProblem, warnsOfAClipOutsideTheTargetOrAboveThePeakLimit) {
    // The empty braces stand for the default target: -16.0 LUFS +-2.0 LU with a true peak of at
    // most -1.0 dBTP.
    const std::optional<std::string> problem = check::loudnessProblem(GetParam().loudness, {});
    if (*GetParam().says == '\0') {
        EXPECT_FALSE(problem) << *problem;
    } else {
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(GetParam().says), std::string::npos) << *problem;
    }
}

// The limits belong to the allowed range: -18.0, -14.0 and a peak of -1.0 give no warning.
// Readings are shown with two decimals, as -0.96 with one would read -1.0 and seem to be within
// the limit. Two problems are joined by a semicolon.
INSTANTIATE_TEST_SUITE_P(
    Readings, LoudnessProblem,
    ::testing::Values(Problem{"onTarget", {-16.0, -3.0}, ""}, Problem{"quietEdgeOfTolerance", {-18.0, -3.0}, ""},
                      Problem{"loudEdgeOfTolerance", {-14.0, -1.0}, ""},
                      Problem{
                          "tooQuiet", {-18.3, -5.0}, "integrated loudness -18.30 LUFS, outside -16.0 LUFS +-2.0 LU"},
                      Problem{"tooLoud", {-13.5, -2.0}, "integrated loudness -13.50 LUFS"},
                      Problem{"peakAboveLimit", {-16.0, -0.96}, "true peak -0.96 dBTP, above -1.0 dBTP"},
                      Problem{"bothAtOnce", {-10.0, 0.5}, "LUFS +-2.0 LU; true peak 0.50 dBTP"},
                      Problem{"silent", {-HUGE_VAL, -HUGE_VAL}, "silent"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
