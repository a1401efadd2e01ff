#include "tools/check/SilentLead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TestSupport.h"
#include "tools/check/Checker.h"
#include "tools/check/Mp3Encoder.h"
#include "tools/check/MpegFrame.h"

namespace {

using testsupport::TempDir;
using testsupport::withLead;

// a quiet tone (-26 dBFS), whose encoding spreads little of its start back over the silence before it
check::Mp3Clip quietTone(double peak = 0.05) { return testsupport::toneClip(0.5, peak, 44100, 1, 128); }

std::string encoded(const check::Mp3Clip& clip) {
    std::string why;
    const std::optional<std::string> mp3 = check::encodeMp3(clip, why);
    EXPECT_TRUE(mp3) << why;
    return mp3.value_or("");
}

// Without its first frame, the Info frame that gives the encoder's delay and padding.
std::string untagged(const std::string& mp3) {
    const std::optional<check::MpegFrame> first = check::readMpegFrame(mp3);
    EXPECT_TRUE(first);
    return first ? mp3.substr(first->bytes()) : mp3;
}

// With its LAME tag saying the encoder put no delay before the first sample (LAME puts 576).
std::string claimingNoDelay(std::string mp3) {
    const size_t info = mp3.find("Info");
    EXPECT_NE(info, std::string::npos);
    // the 12-bit delay and 12-bit padding, 141 bytes into the Xing header
    const size_t at = info + 141;
    mp3[at] = 0;
    mp3[at + 1] = static_cast<char>(mp3[at + 1] & 0x0f);
    return mp3;
}

std::string catalogueOf(const std::vector<std::string>& clips) {
    std::string sounds;
    for (size_t i = 0; i < clips.size(); ++i) {
        sounds += "<key>" + std::to_string(i) + "</key><dict><key>autor</key><string>a</string><key>text</key>" +
                  "<string>t</string><key>picture</key><string>icon.png</string><key>sound</key><string>" + clips[i] +
                  "</string><key>id_sound</key><string>" + std::to_string(i) +
                  "</string><key>coin</key><string>0</string></dict>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>0</key><dict>\n"
           "<key>name_in_menu</key><string>A</string><key>image</key><string>icon.png</string>\n"
           "<key>file_in_device</key><string>1</string><key>name_sounds</key><dict>\n" +
           sounds + "</dict></dict></dict>\n</plist>\n";
}

// The lead in ms a silent-lead message gives.
double leadMsOf(const std::string& message) {
    const size_t at = message.find_first_of("0123456789", message.find(": "));
    return at == std::string::npos ? -1.0 : std::atof(message.c_str() + at);
}

TEST(SilentLead, IsWarnedOfOverTenMillisecondsAsTheContentsOwnNeverTheEncodersDelay) {
    struct Case {
        const char* name;
        std::string mp3;
        const char* code;  // of the finding on the clip; nullptr for none
        double leadMs;     // the lead it gives
        const char* detail;
    };
    const std::string quietStart = encoded(withLead(20.0, quietTone(0.0056)));
    const std::string whole = encoded(withLead(30.0, quietTone()));
    const Case cases[] = {
        {"none.mp3", encoded(quietTone()), nullptr, 0, ""},
        {"under.mp3", encoded(withLead(9.0, quietTone())), nullptr, 0, ""},
        {"over.mp3", encoded(withLead(11.0, quietTone())), "silent-lead", 11.0, "of digital silence, which a tap"},
        {"silent.mp3", encoded(quietTone(0.0)), "silent-lead", 500.0, "digital silence throughout"},
        // a start at -45 dBFS is sound, however quiet
        {"quiet-start.mp3", quietStart, "silent-lead", 20.0, "of digital silence"},
        // the decoder hands back the 1,105 frames of delay a stream without its tag does not say
        {"untagged-short.mp3", untagged(encoded(withLead(5.0, quietTone()))), nullptr, 0, ""},
        {"untagged.mp3", untagged(whole), "silent-lead", 30.0, "coding delay of a stream whose LAME tag"},
        // the tag is taken at its word, as the app's decoder takes it: the 576 frames it hides are heard
        {"no-delay-tag.mp3", claimingNoDelay(encoded(withLead(20.0, quietTone()))), "silent-lead", 33.1,
         "of digital silence"},
        {"cut.mp3", whole.substr(0, whole.size() - 100), "bad-sound", 0, "cut short"},
    };
    TempDir content;
    std::vector<std::string> names;
    for (const Case& c : cases) {
        testsupport::writeFile(content.file(c.name), c.mp3);
        names.push_back(c.name);
    }
    testsupport::writePng(content.file("icon.png"), 145, 145);
    testsupport::writeFile(content.file("all.plist"), catalogueOf(names));

    check::CheckOptions options{content.path(), std::nullopt, {}};
    options.jobs = 4;
    const std::vector<check::Finding> findings = check::checkContent(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const check::Finding*> found;
        for (const check::Finding& finding : findings) {
            if (finding.message.rfind("\"" + std::string(c.name) + "\": ", 0) == 0) found.push_back(&finding);
        }
        if (!c.code) {
            EXPECT_TRUE(found.empty()) << found.front()->message;
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->code, c.code) << found[0]->message;
        EXPECT_NE(found[0]->message.find(c.detail), std::string::npos) << found[0]->message;
        if (found[0]->code == "silent-lead") {
            EXPECT_EQ(found[0]->severity, check::Severity::Warning);
            EXPECT_NEAR(leadMsOf(found[0]->message), c.leadMs, 0.5) << found[0]->message;
        }
    }
}

TEST(SilentLead, CountsFramesSilentOnEveryChannelUpToTheFirstSoundWhateverThePieces) {
    // stereo: the right channel sounds first, on the third frame
    const float samples[] = {0.0f, 0.0f, 0.0009f, -0.0009f, 0.0f, 0.002f, 0.0f, 0.0f};
    check::SilentLead whole, pieces;
    whole.add(2, samples, 4);
    pieces.add(2, samples, 1);
    pieces.add(2, samples + 2, 2);
    pieces.add(2, samples + 6, 1);
    for (const check::SilentLead* lead : {&whole, &pieces}) {
        const check::Lead tagged = lead->lead(1000, 576);
        EXPECT_EQ(tagged.frames, 2u);
        EXPECT_EQ(tagged.contentFrames, 2u);
        EXPECT_FALSE(tagged.throughout);
        // the frames of an untagged stream's delay are the coding's, never below none
        EXPECT_EQ(lead->lead(1000, std::nullopt).contentFrames, 0u);
    }
    const check::SilentLead nothing;
    EXPECT_TRUE(nothing.lead(44100, 0).throughout);
    EXPECT_FALSE(nothing.lead(44100, 0).tooLong());
}

}  // namespace
