/*
 * Sends clips through the encoder and back through the decoder, and checks that nothing is added,
 * lost or moved on the way. Each clip starts with silence, so the place where the tone sets in
 * shows a delay that the length alone would hide.
 */
#include "tools/check/Mp3Encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/support/Mp3Fixture.h"

namespace {

using Format = testsupport::Mp3Format;
using testsupport::formatName;

// the first frame whose sample is above half the tone's level
size_t onset(const check::Mp3Clip& clip) {
    // The limit of 0.25 is half of the tone's peak of 0.5, high enough to pass over faint coding
    // noise. The index counts interleaved samples, so it is divided by the channels; a clip that
    // never gets loud gives its full length.
    size_t i = 0;
    while (i < clip.samples.size() && std::abs(clip.samples[i]) < 0.25f) ++i;
    return i / static_cast<size_t>(clip.channels);
}

class Mp3EncoderFormat : public ::testing::TestWithParam<Format> {};

TEST_P(Mp3EncoderFormat, decodesToTheSamplesItWasGivenNeitherLongerNorLate) {
    const Format format = GetParam();
    // a quarter second of silence, then the tone: where the tone starts shows any shift
    check::Mp3Clip clip = testsupport::toneClip(0.5, 0.5, format.sampleRate, format.channels, format.bitrateKbps);
    // The division comes first and drops the remainder, so the silence is a whole number of
    // frames: at 11025 Hz it is 2756 frames, or 5512 samples on two channels.
    clip.samples.insert(clip.samples.begin(), static_cast<size_t>(format.sampleRate / 4 * format.channels), 0.0f);

    std::string why;
    const auto mp3 = check::encodeMp3(clip, why);
    ASSERT_TRUE(mp3) << why;
    const auto decoded = check::decodeMp3Bytes(*mp3, why);
    ASSERT_TRUE(decoded) << why;

    // The length must match to the sample, while the onset may differ by 32 frames, because lossy
    // coding blurs the edge of the tone.
    EXPECT_EQ(decoded->samples.size(), clip.samples.size());
    EXPECT_NEAR(static_cast<double>(onset(*decoded)), static_cast<double>(onset(clip)), 32.0);
    EXPECT_EQ(decoded->bitrateKbps, format.bitrateKbps);
}

INSTANTIATE_TEST_SUITE_P(Formats, Mp3EncoderFormat,
                         ::testing::Values(Format{44100, 1, 32}, Format{8000, 1, 16}, Format{8000, 1, 8},
                                           Format{11025, 2, 8}, Format{12000, 1, 24}, Format{16000, 2, 32},
                                           Format{22050, 1, 32}, Format{24000, 2, 48}, Format{32000, 1, 40},
                                           Format{44100, 2, 56}, Format{48000, 1, 32}, Format{44100, 2, 128},
                                           Format{48000, 2, 320}),
                         [](const auto& param) { return formatName(param.param); });

}  // namespace
