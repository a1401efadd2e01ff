/*
 * Feeds readMp3Layout strings built from an encoded tone and prepared tags, then checks the tag
 * sizes, the kind of rate and the quality it reports. The parameterised cases pair each input with
 * the layout expected of it, damaged and empty inputs among them. The last test goes the other way
 * round: it hands the encoder a quality and expects to read the same one back.
 */
#include "tools/check/Mp3Layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/Mp3Fixture.h"
#include "tools/check/Mp3Encoder.h"

namespace {

std::string tone(std::optional<int> vbrQuality = std::nullopt) {
    std::string why;
    return check::encodeMp3(testsupport::toneClip(1.0, 0.3), why, vbrQuality).value_or("");
}

const std::string Id3v2 = testsupport::id3v2Tag("Title", "Artist");
const std::string Id3v1 = testsupport::id3v1Tag("Title", "Artist");

struct File {
    const char* name;
    std::string bytes;
    size_t id3v2;
    size_t id3v1;
    bool variableBitrate;
};

void PrintTo(const File& file, std::ostream* os) { *os << file.name; }

class Mp3LayoutFile : public ::testing::TestWithParam<File> {};

TEST_P(Mp3LayoutFile, findsTheTagsAndTheKindOfRateAndNothingPastTheEnd) {
    const File& file = GetParam();
    const check::Mp3Layout layout = check::readMp3Layout(file.bytes);
    EXPECT_EQ(layout.id3v2.size(), file.id3v2);
    EXPECT_EQ(layout.id3v1.size(), file.id3v1);
    EXPECT_EQ(layout.variableBitrate, file.variableBitrate);
    // Equal sizes alone would not show that the right bytes were found, so a tag that should be
    // there is compared in full.
    if (file.id3v2 > 0) {
        EXPECT_EQ(layout.id3v2, Id3v2);
    }
}

// an ID3v2 header that claims more bytes than the file has
std::string overlongId3v2() {
    std::string tag = Id3v2;
    // An ID3v2 header holds its size in bytes 6 to 9, seven bits to a byte. 0x7f in the first of
    // them claims at least 127 * 2^21 = 266,338,304 bytes, far more than the tone that follows.
    tag[6] = 0x7f;
    return tag + tone();
}

INSTANTIATE_TEST_SUITE_P(Files, Mp3LayoutFile,
                         ::testing::Values(File{"tagged", Id3v2 + tone() + Id3v1, Id3v2.size(), 128, false},
                                           File{"variableRate", tone(3), 0, 0, true},
                                           File{"overlongId3v2", overlongId3v2(), 0, 0, false},
                                           // a frame header whose frame would run past the end
                                           File{"cutFrame", tone().substr(0, 600), 0, 0, false},
                                           File{"shortTagText", "TAG", 0, 0, false}, File{"empty", "", 0, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Mp3Layout, readsTheVbrQualityTheXingHeaderGives) {
    for (int quality : {0, 2, 5, 9}) EXPECT_EQ(check::readMp3Layout(tone(quality)).vbrQuality, quality);
}

}  // namespace
