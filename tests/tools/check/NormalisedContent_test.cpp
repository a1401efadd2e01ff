// soundboard-check --normalise as a user runs it on clips it cannot help: they reach OUT as they
// are, the run says why with their figures, and it exits 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tools/check/Mp3Encoder.h"

namespace {

using testsupport::shellQuoted;
using testsupport::TempDir;
using testsupport::writeFile;

// One category whose sounds are the clips named, each with the one picture.
std::string catalogueOf(const std::vector<std::string>& clips) {
    std::string sounds;
    for (size_t i = 0; i < clips.size(); ++i) {
        // Keys count from 0 but id_sound from 1, so the first clip has key 0 and id 1. The clip
        // name goes in unescaped and must hold no XML special characters such as & or <.
        sounds += "<key>" + std::to_string(i) + "</key>\n<dict>\n<key>autor</key><string>a</string>\n" +
                  "<key>text</key><string>t</string>\n<key>picture</key><string>icon.png</string>\n" +
                  "<key>sound</key><string>" + clips[i] + "</string>\n<key>id_sound</key><string>" +
                  std::to_string(i + 1) + "</string>\n<key>coin</key><string>0</string>\n</dict>\n";
    }
    // The category uses the same icon.png as its sounds, so one picture file satisfies the whole
    // catalogue.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>0</key>\n<dict>\n"
           "<key>name_in_menu</key><string>Мемы</string>\n<key>image</key><string>icon.png</string>\n"
           "<key>file_in_device</key><string>1</string>\n<key>name_sounds</key>\n<dict>\n" +
           sounds + "</dict>\n</dict>\n</dict>\n</plist>\n";
}

TEST(NormalisedContent, copiesTheClipsItCannotHelpAsTheyAreSaysWhyAndExitsOne) {
    // Separate folders for source and output, so that the copies can be compared with untouched
    // originals at the end.
    TempDir content, out;
    writeFile(content.file("all.plist"), catalogueOf({"click.mp3", "silent.mp3"}));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    std::string why;
    writeFile(content.file("click.mp3"), check::encodeMp3(testsupport::clickInHissClip(), why).value_or(""));
    writeFile(content.file("silent.mp3"), check::encodeMp3(testsupport::noiseClip(0.3, -90.0), why).value_or(""));

    // The program is run through a command line, so its path and both folders are quoted.
    const testsupport::ProgramRun run =
        testsupport::runProgram(shellQuoted(SOUNDBOARD_CHECK_PROGRAM) + " --normalise " + shellQuoted(out.path()) +
                                " " + shellQuoted(content.path()));

    // Copying the clips does not count as success: the exit status must still tell a script that
    // something was not normalised.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("click.mp3 not normalised (copied as it is): matching would miss the target: "),
              std::string::npos)
        << run.err;
    // The click is turned down for where matching would leave it, so its message gives the
    // predicted result. The noise is refused as silent, a different reason, checked next.
    EXPECT_NE(run.err.find("would become"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("silent.mp3 not normalised (copied as it is): silent"), std::string::npos) << run.err;
    for (const char* clip : {"click.mp3", "silent.mp3"}) {
        // Comparing whole files shows that the clips were copied and not decoded and encoded
        // again.
        EXPECT_EQ(testsupport::readFile(out.file(clip)), testsupport::readFile(content.file(clip))) << clip;
    }
}

}  // namespace
