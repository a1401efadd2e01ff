/*
 * Holds the MP3 decoder to files whose contents are known. Files written at a given rate, channel
 * count and bitrate must decode to just those, and files that are not whole layer III must be
 * refused with a reason in the why argument. The same samples and the same refusals are asked of
 * both ways in, decoding a clip whole and streaming it to a callback, so that code can use either.
 */
#include "tools/check/Mp3Clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TestSupport.h"

using testsupport::TempDir;

namespace {

using Format = testsupport::Mp3Format;
using testsupport::formatName;

class Mp3ClipFormat : public ::testing::TestWithParam<Format> {};

TEST_P(Mp3ClipFormat, decodesTheRateChannelsBitrateAndLengthTheFileWasMadeWith) {
    const Format format = GetParam();
    TempDir dir;
    testsupport::writeToneMp3(dir.file("tone.mp3"), 1.5, 0.5, format.sampleRate, format.channels, format.bitrateKbps);

    std::string why;
    const auto clip = check::decodeMp3(dir.file("tone.mp3"), why);

    // The assertion stops the test here when decoding fails, since the lines below dereference the
    // clip.
    ASSERT_TRUE(clip) << why;
    EXPECT_EQ(clip->sampleRate, format.sampleRate);
    EXPECT_EQ(clip->channels, format.channels);
    EXPECT_EQ(clip->bitrateKbps, format.bitrateKbps);
    // the tag frame lets the decoder drop the encoder's delay and padding
    EXPECT_NEAR(clip->seconds(), 1.5, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Formats, Mp3ClipFormat,
                         ::testing::Values(Format{22050, 1, 64}, Format{44100, 2, 128}, Format{48000, 2, 192}),
                         [](const auto& param) { return formatName(param.param); });

// One file to refuse: make writes it at the path it is given, and why is a piece of the reason,
// not the whole message.
struct Refusal {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
};

// a case shows by its name in test listings, not as the bytes of its struct
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

void writeText(const std::string& path) { testsupport::writeFile(path, "not a sound at all\n"); }
void writePicture(const std::string& path) { testsupport::writePng(path, 64, 64); }
// An empty file has no frame to find, so it is refused as not an MP3, not as cut short.
void writeNothing(const std::string& path) { testsupport::writeFile(path, ""); }
void writeCutShort(const std::string& path) {
    testsupport::writeToneMp3(path, 1.0, 0.5);
    const std::string whole = testsupport::readFile(path);
    // Only the end is missing, so the decoder meets good frames first and has to notice the loss
    // at the last one.
    testsupport::writeFile(path, whole.substr(0, whole.size() - 100));
}
void writeLayerTwo(const std::string& path) {
    // MPEG-1 layer II, 128 kbit/s, 44.1 kHz: 417 bytes a frame
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfd';
    frame[2] = '\x80';
    frame[3] = '\x04';
    std::string frames;
    // Twenty equal frames end to end put each header just where the length of the frame before
    // says it will be, so the file reads as a real layer II stream and is refused for its layer.
    for (int i = 0; i < 20; ++i) frames += frame;
    testsupport::writeFile(path, frames);
}

class Mp3ClipRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(Mp3ClipRefusal, refusesAFileThatIsNoWholeMp3AndSaysWhy) {
    TempDir dir;
    GetParam().make(dir.file("clip.mp3"));

    std::string why;
    EXPECT_FALSE(check::decodeMp3(dir.file("clip.mp3"), why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
    // measuring decodes as a stream, and refuses alike
    std::string streamWhy;
    // The callback does nothing, as only the refusal matters here. A stream may already have
    // handed on samples by the time it finds a cut, so the result has to be checked even then.
    EXPECT_FALSE(check::streamMp3(
        dir.file("clip.mp3"), [](long, int, const float*, size_t) {}, streamWhy));
    EXPECT_EQ(streamWhy, why);
}

INSTANTIATE_TEST_SUITE_P(Files, Mp3ClipRefusal,
                         ::testing::Values(Refusal{"text", writeText, "not an MP3"},
                                           Refusal{"png", writePicture, "not an MP3"},
                                           Refusal{"empty", writeNothing, "not an MP3"},
                                           Refusal{"cutShort", writeCutShort, "cut short"},
                                           Refusal{"layerTwo", writeLayerTwo, "layer 2"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Mp3Clip, streamsTheSamplesItDecodesWholeAFrameAtATime) {
    TempDir dir;
    testsupport::writeToneMp3(dir.file("tone.mp3"), 2.0, 0.5, 44100, 2, 128);
    std::string why;
    // The whole clip is decoded from bytes in memory and the stream from the file, so the
    // comparison covers both sources.
    const auto whole = check::decodeMp3Bytes(testsupport::readFile(dir.file("tone.mp3")), why);
    ASSERT_TRUE(whole) << why;
    std::vector<float> streamed;
    size_t largestPiece = 0;
    ASSERT_TRUE(check::streamMp3(
        dir.file("tone.mp3"),
        [&](long sampleRate, int channels, const float* samples, size_t frames) {
            EXPECT_EQ(sampleRate, 44100);
            EXPECT_EQ(channels, 2);
            largestPiece = std::max(largestPiece, frames);
            // Frames count both channels as one, so the end of the piece lies frames * 2 samples
            // on.
            streamed.insert(streamed.end(), samples, samples + frames * 2);
        },
        why))
        << why;
    // The samples are compared exactly, with no tolerance, since both ways must give the same
    // values in the same order.
    EXPECT_EQ(streamed, whole->samples);
    // An MPEG-1 layer III frame holds 1152 samples per channel; a larger piece would mean that the
    // stream gathers up more than a frame.
    EXPECT_LE(largestPiece, 1152u);
}

TEST(Mp3Clip, saysAMissingFileCannotBeRead) {
    TempDir dir;
    std::string why;
    // A missing file gets its own reason, apart from that of a file which was read but is no MP3.
    EXPECT_FALSE(check::decodeMp3(dir.file("absent.mp3"), why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
}

}  // namespace
