/*
 * Runs normaliseClip on synthetic clips and judges what it writes by means other than its own
 * report. Loudness and true peak come from the loudgain program, which has to be installed, while
 * format, length and samples come from decoding the written file again. Separate tests take clips
 * that can be brought to the target, clips that cannot, a clip already on it, and clips that start
 * with silence. In each, the source is encoded in memory and the result goes to a path inside a
 * TempDir.
 */
#include "tools/check/Normalise.h"

#include <gtest/gtest.h>

#include <cmath>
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
#include "tools/check/SilentLead.h"

using testsupport::TempDir;

namespace {

const std::string Id3v2 = testsupport::id3v2Tag("Door creak", "Soundboard demo");
const std::string Id3v1 = testsupport::id3v1Tag("Door creak", "Soundboard demo");

// An encoding failure is reported here with its reason and the test goes on with an empty string,
// so later failures in the same test may only follow from this one.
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
    // The path goes through a command line, hence the quoting.
    const testsupport::ProgramRun run = testsupport::runProgram("loudgain -q -O " + testsupport::shellQuoted(path));
    EXPECT_EQ(run.status, 0) << run.err;
    // a head line, then: file, loudness, range, true peak, true peak in dBTP, ...
    std::istringstream lines(run.out);
    std::string head, row;
    std::getline(lines, head);
    std::getline(lines, row);
    std::istringstream fields(row);
    std::string field[5];
    // Splits the row at its tabs. Only the first five fields are kept: index 1 is the loudness and
    // index 4 the true peak in dBTP.
    for (std::string& one : field) std::getline(fields, one, '\t');
    // atof gives 0.0 for an empty field, so a run without the expected output yields 0 for both
    // figures instead of stopping the test here.
    return {std::atof(field[1].c_str()), std::atof(field[4].c_str())};
}

struct Source {
    const char* name;
    // Linear, so 0.01 is -40 dBFS. The test also reads the expected direction of the gain from it:
    // under 0.5 the clip must be raised, otherwise not.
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
    // Scales 200 samples from the middle on. For "peaky" that lifts a peak of 0.05 to 0.6 for
    // about 9 ms at 22050 Hz, which hardly moves the loudness but limits how far plain gain can
    // go. A burst of 1 changes nothing.
    for (size_t i = tone.samples.size() / 2; i < tone.samples.size() / 2 + 200; ++i) tone.samples[i] *= source.burst;
    const std::string mp3 = Id3v2 + encoded(tone, source.vbrQuality) + Id3v1;
    // The comparisons below use this decoded source, not the tone, so that whatever the codec does
    // to the length applies to both sides.
    const check::Mp3Clip clip = decoded(mp3);
    // the reference counts a mono file as one channel
    check::LoudnessTarget target;
    target.mono = check::MonoCount::single;
    TempDir dir;

    std::string why;
    // Nothing here creates out/sub, so the call has to make the missing folders itself.
    const auto result = check::normaliseClip(mp3, target, dir.file("out/sub/clip.mp3"), why);
    ASSERT_TRUE(result) << why;

    const check::Loudness reference = loudgain(dir.file("out/sub/clip.mp3"));
    EXPECT_NEAR(reference.integratedLufs, target.integratedLufs, target.toleranceLu);
    EXPECT_LT(reference.truePeakDbtp, target.truePeakLimitDbtp);
    // The loudness that normaliseClip reports for its own output must agree with the reference
    // too, not just land on the target.
    EXPECT_NEAR(result->after.integratedLufs, reference.integratedLufs, 0.2);
    EXPECT_EQ(result->gainDb > 0, source.peak < 0.5);
    // Only the burst should bring in the limiter; the other clips have to reach the target by gain
    // alone.
    EXPECT_EQ(result->limitedDb > 0, source.burst > 1);
    EXPECT_FALSE(result->copied);

    const std::string out = testsupport::readFile(dir.file("out/sub/clip.mp3"));
    // The tags must come through byte for byte, at the very start and the very end of the file.
    EXPECT_EQ(out.substr(0, Id3v2.size()), Id3v2);
    EXPECT_EQ(out.substr(out.size() - Id3v1.size()), Id3v1);
    const check::Mp3Clip written = decoded(out);
    EXPECT_EQ(written.sampleRate, clip.sampleRate);
    EXPECT_EQ(written.channels, clip.channels);
    EXPECT_EQ(written.samples.size(), clip.samples.size());
    const check::Mp3Layout layout = check::readMp3Layout(out);
    EXPECT_EQ(layout.variableBitrate, source.vbrQuality.has_value());
    // For a constant rate both sides are empty, so this also checks that no quality is reported
    // where none was asked for.
    EXPECT_EQ(layout.vbrQuality, source.vbrQuality);
    // Frames of a variable-rate file may differ in bitrate, so a single figure is compared for
    // constant-rate clips only.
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
    // Makes the clip when the test runs; lambdas that capture nothing convert to this pointer.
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

    // The reason has to carry the measured loudness as well as the verdict, so a user can see how
    // far off the clip is.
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
    // The first pass does the real work, from a peak of 0.01. Its output, tags included, is then
    // the source of the second pass.
    ASSERT_TRUE(check::normaliseClip(source, {}, dir.file("once.mp3"), why)) << why;
    const std::string once = testsupport::readFile(dir.file("once.mp3"));

    const auto again = check::normaliseClip(once, {}, dir.file("twice.mp3"), why);

    ASSERT_TRUE(again) << why;
    EXPECT_TRUE(again->copied);
    // Exactly zero, not merely small: a clip within tolerance is passed through without another
    // generation of encoding loss.
    EXPECT_EQ(again->gainDb, 0.0);
    EXPECT_EQ(testsupport::readFile(dir.file("twice.mp3")), once);
}

struct Lead {
    const char* name;
    double peak;  // 0.16 is on target
    double leadMs;
    bool trimmed;
};

void PrintTo(const Lead& lead, std::ostream* os) { *os << lead.name; }

class NormaliseTrimLead : public ::testing::TestWithParam<Lead> {};

TEST_P(NormaliseTrimLead, cutsALongLeadAloneKeepingEverySampleAfterItInTime) {
    const Lead param = GetParam();
    const std::string mp3 =
        encoded(testsupport::withLead(param.leadMs, testsupport::toneClip(1.0, param.peak, 44100, 1, 128)));
    const check::Mp3Clip source = decoded(mp3);
    check::SilentLead sourceLead;
    // The clip is mono, so its number of samples is also its number of frames.
    sourceLead.add(1, source.samples.data(), source.samples.size());
    // Measured on the decoded source, not worked out from leadMs, because encoding can shift where
    // the sound begins. 30 ms at 44100 Hz is nominally 1323 frames.
    const size_t leadFrames = sourceLead.lead(source.sampleRate, source.encoderDelay).frames;
    TempDir dir;

    std::string why;
    // The last argument turns on the trimming of the lead.
    const auto result = check::normaliseClip(mp3, {}, dir.file("clip.mp3"), why, true);

    ASSERT_TRUE(result) << why;
    const std::string out = testsupport::readFile(dir.file("clip.mp3"));
    const check::Mp3Clip written = decoded(out);
    if (!param.trimmed) {
        EXPECT_EQ(result->trimmedLeadMs, 0.0);
        EXPECT_EQ(written.samples.size(), source.samples.size());
        // A peak over 0.1 tells the on-target clips from the quiet ones. "shortOnTarget" is
        // therefore copied, while "quietThroughout" still gets its gain and is written anew at
        // full length.
        EXPECT_EQ(result->copied, param.peak > 0.1);
        return;
    }
    EXPECT_NEAR(result->trimmedLeadMs, param.leadMs, 0.5);
    // a clip on target is only trimmed: no gain, no limiting
    EXPECT_EQ(result->gainDb == 0.0, param.peak > 0.1);
    EXPECT_EQ(result->limitedDb, 0.0);
    check::SilentLead writtenLead;
    writtenLead.add(1, written.samples.data(), written.samples.size());
    EXPECT_FALSE(writtenLead.lead(written.sampleRate, written.encoderDelay).tooLong());
    // what follows the lead, in time to the sample: a frame early or late leaves a residue of
    // -17 dB of this tone, the encoder's own far less
    ASSERT_EQ(written.samples.size() + leadFrames, source.samples.size());
    // Decibels to a linear factor: a gain of 20 dB multiplies each sample by 10.
    const double gain = std::pow(10.0, result->gainDb / 20.0);
    double signal = 0.0, residue = 0.0;
    for (size_t i = 0; i < written.samples.size(); ++i) {
        // What a perfect cut and gain would give: the source sample leadFrames later, scaled.
        const double expected = gain * source.samples[i + leadFrames];
        signal += expected * expected;
        residue += (written.samples[i] - expected) * (written.samples[i] - expected);
    }
    // Energy of the error against energy of the expected signal. -25 dB allows about 0.3 percent,
    // which coding loss stays under and a slip of one frame, at -17 dB, does not.
    EXPECT_LT(10.0 * std::log10(residue / signal), -25.0);
}

INSTANTIATE_TEST_SUITE_P(Clips, NormaliseTrimLead,
                         ::testing::Values(Lead{"onTarget", 0.16, 30.0, true}, Lead{"quiet", 0.02, 30.0, true},
                                           // under 10 ms: on target, and so copied
                                           Lead{"shortOnTarget", 0.16, 5.0, false},
                                           // under -60 dBFS throughout, yet over the -70 LUFS gate:
                                           // matched, never cut to nothing
                                           Lead{"quietThroughout", 0.0009, 30.0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
