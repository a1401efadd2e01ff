#include "tools/check/Normalise.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TestSupport.h"
#include "tools/check/Mp3Encoder.h"

using testsupport::TempDir;

namespace {

struct Source {
    const char* name;
    double peak;
    // a burst this many times the tone's level, for a clip whose peaks leave no room for the gain
    float burst;
    long sampleRate;
    int channels;
    int bitrateKbps;
};

// a case shows by its name in test listings, not as the bytes of its struct
void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }

// The source clip as its MP3 file decodes.
check::Mp3Clip sourceClip(const Source& source, const TempDir& dir) {
    check::Mp3Clip tone =
        testsupport::toneClip(2.0, source.peak, source.sampleRate, source.channels, source.bitrateKbps);
    for (size_t i = tone.samples.size() / 2; i < tone.samples.size() / 2 + 200; ++i) tone.samples[i] *= source.burst;
    std::string why;
    const auto mp3 = check::encodeMp3(tone, why);
    EXPECT_TRUE(mp3) << why;
    testsupport::writeFile(dir.file("source.mp3"), mp3.value_or(""));
    auto clip = check::decodeMp3(dir.file("source.mp3"), why);
    EXPECT_TRUE(clip) << why;
    return clip.value_or(tone);
}

class NormaliseSource : public ::testing::TestWithParam<Source> {};

TEST_P(NormaliseSource, writesAClipWithinOneLuOfTheTargetWithItsTruePeakUnderTheLimit) {
    const Source source = GetParam();
    TempDir dir;
    const check::Mp3Clip clip = sourceClip(source, dir);
    const check::LoudnessTarget target;

    std::string why;
    const auto result = check::normaliseClip(clip, target, dir.file("out/sub/clip.mp3"), why);
    ASSERT_TRUE(result) << why;

    const auto written = check::decodeMp3(dir.file("out/sub/clip.mp3"), why);
    ASSERT_TRUE(written) << why;
    const check::Loudness measured = check::measureLoudness(*written);
    EXPECT_NEAR(measured.integratedLufs, target.integratedLufs, 1.0);
    EXPECT_LT(measured.truePeakDbtp, target.truePeakLimitDbtp);
    EXPECT_NEAR(result->after.integratedLufs, measured.integratedLufs, 0.01);
    EXPECT_EQ(result->gainDb > 0, source.peak < 0.5);
    EXPECT_EQ(result->limitedDb > 0, source.burst > 1);

    EXPECT_EQ(written->sampleRate, clip.sampleRate);
    EXPECT_EQ(written->channels, clip.channels);
    EXPECT_EQ(written->bitrateKbps, clip.bitrateKbps);
    EXPECT_NEAR(written->seconds(), clip.seconds(), 0.001);
}

INSTANTIATE_TEST_SUITE_P(Clips, NormaliseSource,
                         ::testing::Values(Source{"quiet", 0.01, 1, 22050, 1, 64},
                                           Source{"loud", 0.95, 1, 44100, 2, 128},
                                           Source{"peaky", 0.05, 12, 22050, 1, 64}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Normalise, cutsALoneClickByAtMostTwelveDecibelsAndLeavesItUnderTheTarget) {
    check::Mp3Clip click = testsupport::toneClip(1.0, 0.0);
    click.samples[10000] = 0.8f;
    TempDir dir;
    std::string why;
    const auto result = check::normaliseClip(click, {}, dir.file("click.mp3"), why);
    ASSERT_TRUE(result) << why;
    EXPECT_LE(result->limitedDb, 12.0 + 0.01);
    EXPECT_LT(result->after.integratedLufs, -16.0 - 1.0);
    EXPECT_LT(result->after.truePeakDbtp, -1.0);
}

TEST(Normalise, refusesASilentClipAndWritesNothing) {
    TempDir dir;
    std::string why;
    EXPECT_FALSE(check::normaliseClip(testsupport::toneClip(1.0, 0.0), {}, dir.file("clip.mp3"), why));
    EXPECT_NE(why.find("silent"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(dir.file("clip.mp3")));
}

}  // namespace
