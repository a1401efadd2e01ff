/*
 * Feeds made-up signals to the loudness meter and holds its readings to values that can be worked
 * out by hand. The measured helper passes a signal on in pieces, as a decoder would, and returns
 * the meter, so a test can take either its reading or its block energies. The block energies of
 * several meters then go to gatedLoudness, which treats them as one programme without measuring
 * the sound again.
 */
#include "tools/check/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/WavFixture.h"

namespace {

using testsupport::Signal;

// The piece is counted in frames, not samples, and must be above 0 or the loop would not advance.
// A piece longer than the signal hands it over in one call.
check::LoudnessMeter measured(const Signal& signal, size_t piece, check::MonoCount mono = check::MonoCount::dual) {
    check::LoudnessMeter meter(mono);
    const size_t frames = signal.samples.size() / static_cast<size_t>(signal.channels);
    for (size_t at = 0; at < frames; at += piece) {
        // Samples are interleaved, so frame at begins at sample at * channels; the last piece is
        // cut to the frames that are left.
        meter.add(signal.sampleRate, signal.channels, signal.samples.data() + at * signal.channels,
                  std::min(piece, frames - at));
    }
    return meter;
}

struct Case {
    const char* name;
    Signal signal;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LoudnessMeterSignals : public ::testing::TestWithParam<Case> {};

TEST_P(LoudnessMeterSignals, readsTheSameWhateverPiecesTheDecoderHandsIt) {
    const check::Loudness whole = measured(GetParam().signal, 1u << 30).reading();
    // One frame at a time is the extreme case, and 1153 is one more than an MP3 frame of 1152, so
    // the seams drift against any regular block length.
    for (size_t piece : {1u, 576u, 1153u, 4096u}) {
        const check::Loudness pieces = measured(GetParam().signal, piece).reading();
        EXPECT_DOUBLE_EQ(pieces.integratedLufs, whole.integratedLufs) << piece;
        EXPECT_DOUBLE_EQ(pieces.maxMomentaryLufs, whole.maxMomentaryLufs) << piece;
        EXPECT_DOUBLE_EQ(pieces.maxShortTermLufs, whole.maxShortTermLufs) << piece;
        EXPECT_DOUBLE_EQ(pieces.truePeakDbtp, whole.truePeakDbtp) << piece;
    }
}

TEST_P(LoudnessMeterSignals, gatesAClipAloneAsItsOwnIntegratedLoudness) {
    const check::LoudnessMeter meter = measured(GetParam().signal, 4096);
    EXPECT_NEAR(check::gatedLoudness({&meter.blockEnergies()}), meter.reading().integratedLufs, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Signals, LoudnessMeterSignals,
                         ::testing::Values(Case{"steady", testsupport::tone(5.0, 0.5, 44100, 2)},
                                           Case{"bursty", testsupport::bursts(12.0, 0.01, 0.9, 11025, 1)},
                                           Case{"oddRate", testsupport::tone(4.0, 0.3, 22050, 1)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LoudnessMeter, countsAMonoClipAsOneChannelOrAsTwoSpeakers) {
    const Signal mono = testsupport::tone(3.0, 0.5, 48000, 1);
    const double single = measured(mono, 4096, check::MonoCount::single).reading().integratedLufs;
    const double dual = measured(mono, 4096, check::MonoCount::dual).reading().integratedLufs;
    EXPECT_NEAR(single, -9.03, 0.05);
    // Two speakers give twice the energy of one: 10 log10(2) = 3.01.
    EXPECT_NEAR(dual - single, 3.01, 0.01);
}

TEST(LoudnessMeter, readsTheLoudestWindowsOfABurstyClip) {
    // bursts of 200 ms: the loudest 400 ms holds one whole, the loudest 3 s three of them
    const check::Loudness loudness = measured(testsupport::bursts(10.0, 0.5, 0.5, 48000, 2), 4096).reading();
    const double tone = 20 * std::log10(0.5);
    // Half of the window sounds, so 3.01 comes off the tone's -6.02, giving -9.03. In the 3 s
    // window 0.6 s sound, a fifth, which takes off 6.99 and gives -13.01.
    EXPECT_NEAR(loudness.maxMomentaryLufs, tone + 10 * std::log10(0.2 / 0.4), 0.1);
    EXPECT_NEAR(loudness.maxShortTermLufs, tone + 10 * std::log10(0.6 / 3.0), 0.1);
    EXPECT_NEAR(loudness.samplePeakDbfs, tone, 0.05);
}

TEST(LoudnessMeter, gatesSeveralClipsAsOneProgrammeLeavingOutTheQuietOnes) {
    const check::LoudnessMeter loud = measured(testsupport::tone(3.0, 0.5, 44100, 2), 4096);
    const check::LoudnessMeter quiet = measured(testsupport::tone(3.0, 0.01, 44100, 2), 4096);
    const check::LoudnessMeter silent = measured(testsupport::tone(3.0, 0.0, 44100, 2), 4096);
    EXPECT_NEAR(check::gatedLoudness({&loud.blockEnergies(), &quiet.blockEnergies(), &silent.blockEnergies()}),
                loud.reading().integratedLufs, 0.01);
    // With nothing but silence no block passes the gate, and the result is minus infinity, not a
    // division by zero blocks.
    EXPECT_EQ(check::gatedLoudness({&silent.blockEnergies()}), -HUGE_VAL);
}

}  // namespace
