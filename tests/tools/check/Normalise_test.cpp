#include "tools/check/Normalise.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tools/check/Mp3Encoder.h"
#include "tools/check/Mp3Layout.h"

using testsupport::TempDir;

namespace {

const std::string Id3v2 = testsupport::id3v2Tag("Door creak", "Soundboard demo");
const std::string Id3v1 = testsupport::id3v1Tag("Door creak", "Soundboard demo");

std::string encoded(const check::Mp3Clip& clip, std::optional<int> vbrQuality = std::nullopt) {
    std::string why;
    const auto mp3 = check::encodeMp3(clip, why, vbrQuality);
    EXPECT_TRUE(mp3) << why;
    return mp3.value_or("");
}

check::Mp3Clip decoded(const std::string& mp3) {
    std::string why;
    auto clip = check::decodeMp3Bytes(mp3, why);
    EXPECT_TRUE(clip) << why;
    return clip.value_or(check::Mp3Clip{});
}

// The file as loudgain, the reference, measures it (a mono file as one channel).
check::Loudness loudgain(const std::string& path) {
    const testsupport::ProgramRun run = testsupport::runProgram("loudgain -q -O " + testsupport::shellQuoted(path));
    EXPECT_EQ(run.status, 0) << run.err;
    // a head line, then: file, loudness, range, true peak, true peak in dBTP, ...
    std::istringstream lines(run.out);
    std::string head, row;
    std::getline(lines, head);
    std::getline(lines, row);
    std::istringstream fields(row);
    std::string field[5];
    for (std::string& one : field) std::getline(fields, one, '\t');
    return {std::atof(field[1].c_str()), std::atof(field[4].c_str())};
}

struct Source {
    const char* name;
    double peak;
    // a burst this many times the tone's level, for a clip whose peaks leave no room for the gain
    float burst;
    long sampleRate;
    int channels;
    int bitrateKbps;
    std::optional<int> vbrQuality;
};

// a case shows by its name in test listings, not as the bytes of its struct
void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }

class NormaliseSource : public ::testing::TestWithParam<Source> {};

TEST_P(NormaliseSource, writesItOnTargetByTheReferenceInItsOwnFormatLengthAndTags) {
    const Source source = GetParam();
    check::Mp3Clip tone =
        testsupport::toneClip(2.0, source.peak, source.sampleRate, source.channels, source.bitrateKbps);
    for (size_t i = tone.samples.size() / 2; i < tone.samples.size() / 2 + 200; ++i) tone.samples[i] *= source.burst;
    const std::string mp3 = Id3v2 + encoded(tone, source.vbrQuality) + Id3v1;
    const check::Mp3Clip clip = decoded(mp3);
    // the reference counts a mono file as one channel
    check::LoudnessTarget target;
    target.mono = check::MonoCount::single;
    TempDir dir;

    std::string why;
    const auto result = check::normaliseClip(mp3, target, dir.file("out/sub/clip.mp3"), why);
    ASSERT_TRUE(result) << why;

    const check::Loudness reference = loudgain(dir.file("out/sub/clip.mp3"));
    EXPECT_NEAR(reference.integratedLufs, target.integratedLufs, target.toleranceLu);
    EXPECT_LT(reference.truePeakDbtp, target.truePeakLimitDbtp);
    EXPECT_NEAR(result->after.integratedLufs, reference.integratedLufs, 0.2);
    EXPECT_EQ(result->gainDb > 0, source.peak < 0.5);
    EXPECT_EQ(result->limitedDb > 0, source.burst > 1);
    EXPECT_FALSE(result->copied);

    const std::string out = testsupport::readFile(dir.file("out/sub/clip.mp3"));
    EXPECT_EQ(out.substr(0, Id3v2.size()), Id3v2);
    EXPECT_EQ(out.substr(out.size() - Id3v1.size()), Id3v1);
    const check::Mp3Clip written = decoded(out);
    EXPECT_EQ(written.sampleRate, clip.sampleRate);
    EXPECT_EQ(written.channels, clip.channels);
    EXPECT_EQ(written.samples.size(), clip.samples.size());
    const check::Mp3Layout layout = check::readMp3Layout(out);
    EXPECT_EQ(layout.variableBitrate, source.vbrQuality.has_value());
    EXPECT_EQ(layout.vbrQuality, source.vbrQuality);
    if (!source.vbrQuality) {
        EXPECT_EQ(written.bitrateKbps, clip.bitrateKbps);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, NormaliseSource,
                         ::testing::Values(Source{"quiet", 0.01, 1, 22050, 1, 64, std::nullopt},
                                           Source{"loud", 0.95, 1, 44100, 2, 128, std::nullopt},
                                           Source{"peaky", 0.05, 12, 22050, 1, 64, std::nullopt},
                                           Source{"quietAtALowRate", 0.01, 1, 8000, 1, 16, std::nullopt},
                                           Source{"quietVariableRate", 0.01, 1, 44100, 2, 128, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

struct Hopeless {
    const char* name;
    check::Mp3Clip (*make)();
};

void PrintTo(const Hopeless& hopeless, std::ostream* os) { *os << hopeless.name; }

class NormaliseHopeless : public ::testing::TestWithParam<Hopeless> {};

TEST_P(NormaliseHopeless, leavesTheClipAsItIsAndSaysWhyWithItsFigures) {
    const std::string mp3 = encoded(GetParam().make());
    TempDir dir;

    std::string why;
    const auto result = check::normaliseClip(mp3, {}, dir.file("clip.mp3"), why);

    EXPECT_FALSE(result);

    EXPECT_NE(why.find("left as it is"), std::string::npos) << why;
    EXPECT_NE(why.find("LUFS"), std::string::npos) << why;
    // nor anything beside it
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Clips, NormaliseHopeless,
                         ::testing::Values(Hopeless{"digitalSilence",
                                                    [] { return testsupport::toneClip(1.0, 0.0, 44100); }},
                                           // under one 400 ms block, the gate still holds
                                           Hopeless{"shortDither", [] { return testsupport::noiseClip(0.3, -90.0); }},
                                           Hopeless{"longDither", [] { return testsupport::noiseClip(2.0, -90.0); }},
                                           // the limiter's cut moves which blocks pass the relative gate
                                           Hopeless{"clickInHiss", testsupport::clickInHissClip}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Normalise, copiesAClipAlreadyOnTargetByteForByte) {
    TempDir dir;
    const std::string source = Id3v2 + encoded(testsupport::toneClip(2.0, 0.01)) + Id3v1;
    std::string why;
    ASSERT_TRUE(check::normaliseClip(source, {}, dir.file("once.mp3"), why)) << why;
    const std::string once = testsupport::readFile(dir.file("once.mp3"));

    const auto again = check::normaliseClip(once, {}, dir.file("twice.mp3"), why);

    ASSERT_TRUE(again) << why;
    EXPECT_TRUE(again->copied);
    EXPECT_EQ(again->gainDb, 0.0);
    EXPECT_EQ(testsupport::readFile(dir.file("twice.mp3")), once);
}

}  // namespace
