/*
 * Writes WAV files to a temporary folder, reads them with streamWav and checks either the samples
 * or the reason for refusal. readWav is the way in for both groups: it gathers the streamed pieces
 * into one Read that also holds the outcome. Accepted files cover several sample encodings of one
 * signal. Refused ones are a small good file with a header field overwritten or its end cut off,
 * or no more than a few bytes.
 */
#include "tools/check/WavStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/WavFixture.h"

namespace {

using testsupport::TempDir;

struct Read {
    bool whole = false;
    long sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
    std::string why;
};

Read readWav(const std::string& path) {
    Read read;
    read.whole = check::streamWav(
        path,
        [&read](long sampleRate, int channels, const float* samples, size_t frames) {
            read.sampleRate = sampleRate;
            read.channels = channels;
            // Pieces are appended in the order they arrive. A frame holds one sample per channel,
            // so 100 stereo frames add 200 floats.
            read.samples.insert(read.samples.end(), samples, samples + frames * static_cast<size_t>(channels));
        },
        read.why);
    return read;
}

struct Encoding {
    const char* name;
    // The WAV format code, 1 for PCM and 3 for IEEE float, then the bits per sample.
    testsupport::WavEncoding encoding;
    // Serves as the largest error allowed per sample. 1/64 for pcm8 is two of its steps of 1/128,
    // and 0 for float32 demands the exact value.
    float step;  // the quantisation of the encoding
};

void PrintTo(const Encoding& encoding, std::ostream* os) { *os << encoding.name; }

class WavEncodings : public ::testing::TestWithParam<Encoding> {};

TEST_P(WavEncodings, readsTheSamplesAsWritten) {
    TempDir folder;
    // longer than one chunk the reader reads at a time
    const testsupport::Signal signal = testsupport::tone(0.5, 0.8, 22050, 2, {1.0, -0.5});
    testsupport::writeWav(folder.file("a.wav"), signal, GetParam().encoding);
    const Read read = readWav(folder.file("a.wav"));
    ASSERT_TRUE(read.whole) << read.why;
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.channels, 2);
    // Must stop the test on a mismatch, since the loop indexes both vectors by the signal's size.
    ASSERT_EQ(read.samples.size(), signal.samples.size());
    for (size_t i = 0; i < signal.samples.size(); ++i) {
        ASSERT_NEAR(read.samples[i], signal.samples[i], GetParam().step) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, WavEncodings,
                         ::testing::Values(Encoding{"pcm8", {1, 8}, 1.0f / 64}, Encoding{"pcm16", {1, 16}, 1e-4f},
                                           Encoding{"pcm24", {1, 24}, 1e-6f}, Encoding{"pcm32", {1, 32}, 1e-6f},
                                           Encoding{"float32", {3, 32}, 0.0f}, Encoding{"float64", {3, 64}, 1e-7f},
                                           Encoding{"extensible24", {1, 24, true}, 1e-6f}),
                         [](const auto& param) { return std::string(param.param.name); });

struct Hostile {
    const char* name;
    std::string bytes;
    const char* says;
};

void PrintTo(const Hostile& hostile, std::ostream* os) { *os << hostile.name; }

class HostileWav : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileWav, isRefusedWithWhy) {
    TempDir folder;
    testsupport::writeFile(folder.file("a.wav"), GetParam().bytes);
    const Read read = readWav(folder.file("a.wav"));
    EXPECT_FALSE(read.whole);
    // Checking the wording makes sure the file is refused for its own defect and not for some
    // other one.
    EXPECT_NE(read.why.find(GetParam().says), std::string::npos) << read.why;
}

std::string good() { return testsupport::wavBytes(testsupport::tone(0.1, 0.5, 8000, 1)); }

// the good file with four bytes at `at` replaced by `value`, little-endian
std::string patched(size_t at, uint32_t value) {
    std::string bytes = good();
    // Lowest byte first: 1601 is 0x641 and is stored as 41 06 00 00 in hex.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// Offsets follow the plain 44-byte header: 16 is the size of the format chunk, 22 the channel
// count, 40 the size of the data. The patch at 22 also covers the low half of the sample rate, so
// 0x1f400000 sets 0 channels and keeps 0x1f40 = 8000 Hz. Cutting at 36 keeps the RIFF header and
// format chunk and ends just before the data chunk.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileWav,
    ::testing::Values(Hostile{"dataPastTheEnd", patched(40, 1u << 30), "cut short: its header promises 1073741824"},
                      Hostile{"hugeFormatChunk", patched(16, 0xffffff00u), "damaged WAV: a format chunk of"},
                      Hostile{"noChannels", patched(22, 0x1f400000u), "damaged WAV: 0 channels"},
                      Hostile{"halfAFrame", patched(40, 1601), "not whole frames"},
                      Hostile{"noHeader", "RIFF", "no RIFF WAVE header"},
                      Hostile{"noData", good().substr(0, 36), "no data chunk"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
