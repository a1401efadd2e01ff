/*
 * Builds small catalogues with their pictures, clips and zip packs in temporary folders, runs the
 * checker over them and compares its findings with what was planted. The string helpers put the
 * plist text together line by line, because each expected finding is tied to the line its marker
 * sits on in that same text. One test pools the findings of a folder full of faults and a folder
 * of empty catalogues, then strikes out one finding for each row of a table; a row without a match
 * fails, and so does a finding left over. The other test builds a catalogue with nothing to report
 * and also checks which packs and resources folders were used.
 */
#include "tools/check/Checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZipFixture.h"
#include "tools/check/Mp3Encoder.h"

namespace {

using check::Finding;
using check::Severity;
using testsupport::TempDir;
using testsupport::writeFile;
using testsupport::zipOf;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "</plist>\n";
}

// The value goes in as raw XML, so the caller decides its type, or gives a wrong one on purpose.
// The newline at the end gives the next entry a line of its own. A nested dictionary brings its
// own newline too and leaves a blank line, which does no harm because line numbers are counted in
// the finished text.
std::string entry(const std::string& key, const std::string& value) { return "<key>" + key + "</key>" + value + "\n"; }
// The note lands after the closing tag on the same line. It makes a repeated value findable: the
// second "dup" is reached through `dup</string><!-- again -->`, where a plain "dup" would give the
// line of the first.
std::string text(const std::string& value, const std::string& note = "") {
    return "<string>" + value + "</string>" + note;
}

// A sound record, each entry on a line of its own; `open` goes on the record's first line.
std::string soundRecord(const std::string& picture, const std::string& clip, const std::string& id,
                        const std::string& coin, const std::string& open = "") {
    // Picture and clip are plain names wrapped here, while `id` and `coin` arrive as finished XML,
    // so that a record can hold `<integer>5</integer>` as well as a string.
    return "<dict>" + open + "\n" + entry("autor", text("Кот")) + entry("text", text("Мяу")) +
           entry("picture", text(picture)) + entry("sound", text(clip)) + entry("id_sound", id) + entry("coin", coin) +
           "</dict>\n";
}

// An empty `archive` leaves the key out altogether, while `text("")` keeps the key with an empty
// value; the empty-archive case depends on that difference. `name`, `archive` and `sounds` are
// finished XML; the other two are plain strings.
std::string category(const std::string& name, const std::string& fileInDevice, const std::string& archive,
                     const std::string& sounds, const std::string& image = "icon.png") {
    return "<dict>\n" + entry("name_in_menu", name) + entry("image", text(image)) +
           entry("file_in_device", text(fileInDevice)) + (archive.empty() ? "" : entry("archive", archive)) +
           entry("name_sounds", sounds) + "</dict>\n";
}

// The line (from 1) of the first line holding `marker`.
size_t lineOf(const std::string& bytes, const std::string& marker) {
    // Only the first occurrence counts, so a marker must not turn up earlier in the text.
    // "junk.png" is also part of "packjunk.png", but works because record 3 of the first category
    // comes before the pack's records.
    const size_t at = bytes.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    // Counts the newlines before the marker and adds one, so a marker on the first line gives 1. A
    // missing marker has already failed the test above, without stopping it, and gives 0.
    return at == std::string::npos ? 0 : size_t(std::count(bytes.begin(), bytes.begin() + long(at), '\n')) + 1;
}

// Severity is not printed. A row that fails on severity alone therefore shows a listing in which
// the finding seems to be there.
std::string describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings) {
        out += finding.file + ":" + std::to_string(finding.line) + " " + finding.code + ": " + finding.message + "\n";
    }
    return out;
}

// The bytes of a PNG of this size.
std::string pngOf(int width, int height) {
    // The picture goes through a file because `writePng` writes to a path, while a zip entry needs
    // the bytes themselves.
    TempDir scratch;
    testsupport::writePng(scratch.file("p.png"), width, height);
    return testsupport::readFile(scratch.file("p.png"));
}

// The app's own files, as its resources hold them: a picture and a clip a catalogue may name,
// a picture past its row's room, and a font.
void writeAppResources(const TempDir& app) {
    std::filesystem::create_directories(app.file("ui"));
    std::filesystem::create_directories(app.file("fonts"));
    testsupport::writePng(app.file("button.png"), 145, 145);
    // Only the width is past the limit, 300 against 153; the height of 100 is well within 237. It
    // is reported only where a catalogue names it, so the second test can hold it without a
    // finding.
    testsupport::writePng(app.file("ui/banner.png"), 300, 100);
    testsupport::writeToneMp3(app.file("own.mp3"), 1.0, 0.5);
    writeFile(app.file("fonts/arial.ttf"), "the app's font");
}

// One of every fault, each where the table below expects it: in `content`, whose packs are beside
// its catalogue in content/packs/, and in `empty`, whose catalogues have no categories; with the
// app's own files in `app`.
struct Fixture {
    TempDir content, empty, app;
    // The exact text written to each catalogue, kept so that the test can turn markers into line
    // numbers.
    std::string all, download, emptyAll, emptyDownload;

    Fixture() {
        // One record can carry several independent faults, each on its own line. Record 2 has
        // four: an absolute picture path, a clip that is nowhere, an id already used by record 1
        // and a price that is no number. pic.png and clip.mp3 fill the places that are not under
        // test. Records 0, 9 and 10 must give no finding: integers are accepted like strings, 153
        // x 237 is still within the limit, and the app's own files count as present.
        const std::string sounds =
            "<dict>\n" +
            entry("0", soundRecord("pic.png", "clip.mp3", "<integer>1</integer>", "<integer>5</integer>")) +
            entry("1", soundRecord("wide.png", "long.mp3", text("dup"), text("-5"))) +
            entry("2", soundRecord("/abs.png", "gone.mp3", text("dup", "<!-- again -->"), text("12a"))) +
            entry("3", soundRecord("junk.png", "junk.mp3", text("a#b"), text("0"))) +
            entry("4", "<dict><!-- no autor -->\n" + entry("text", "<dict/>") + entry("picture", text("../up.png")) +
                           entry("sound", text("download.plist")) + entry("id_sound", text("4")) +
                           entry("coin", text("0")) + "</dict>\n") +
            entry("5", soundRecord("pic.png", "clip.mp3", text("", "<!-- empty id -->"), text("5"))) +
            entry("6", soundRecord("huge.png", "clip.mp3", text("6"), text("0"))) +
            entry("7", soundRecord("tall.png", "clip.mp3", text("7"), text("0"))) +
            entry("8", soundRecord("small.png", "clip.mp3", text("8"), text("0"))) +
            entry("9", soundRecord("edge.png", "clip.mp3", text("9"), text("0"))) +
            // the app's own files, found among its resources and checked there
            entry("10", soundRecord("button.png", "own.mp3", text("10"), text("0"))) +
            entry("11", soundRecord("ui/banner.png", "clip.mp3", text("11"), text("0"))) +
            entry("12", soundRecord("pic.png", "late.mp3", text("12"), text("0"))) + "</dict>\n";
        // These records belong to the category with good.zip. packjunk.png is in the pack but is
        // no picture, and absent.mp3 is in neither place. clip.mp3 lies only in the content folder
        // and must still be found for a category that has a pack.
        const std::string packSounds =
            "<dict>\n" + entry("0", soundRecord("packjunk.png", "absent.mp3", text("p4"), text("0"))) +
            entry("1", soundRecord("inpack.png", "clip.mp3", text("p4b"), text("0"))) + "</dict>\n";
        // The root has eight keys, 0 to 6 and then 07. Two findings are expected from that: one at
        // 07 itself, and one on the root's line for the absent 7.
        all = plist("<dict><!-- root -->\n" + entry("0", category(text("Twice"), "1", "", sounds)) +
                    entry("1", category(text("Twice", "<!-- again -->"), "yes", text("", "<!-- empty -->"), "<dict/>",
                                        "button.png")) +
                    entry("2", category(text("P2"), "0", text("nowhere.zip"), soundsOf("p2.png"))) +
                    entry("3", category(text("P3"), "0", text("evil.zip"), "<dict/>", "bigicon.png")) +
                    entry("4", category(text("P4"), "0", text("good.zip"), packSounds)) +
                    entry("5", category(text("P5"), "0", text("sub/x.zip"), "<dict/>")) +
                    entry("6", category(text("P6"), "0", text("broken.zip"), "<dict/>")) + entry("07", "<dict/>") +
                    "</dict>\n");
        download = plist("<dict>\n<key>0</key><strin>x</strin>\n</dict>\n");
        writeFile(content.file("all.plist"), all);
        writeFile(content.file("download.plist"), download);
        for (const char* picture : {"icon.png", "pic.png"}) testsupport::writePng(content.file(picture), 145, 145);
        // past the 153 x 237 pixels a row has room for, or at it; a menu row's icon alike
        testsupport::writePng(content.file("wide.png"), 154, 145);
        // One pixel over in height is enough. The size proposed keeps the proportions: 145 x 237 /
        // 238 is about 144.4, hence the 144 x 237 in the table.
        testsupport::writePng(content.file("tall.png"), 145, 238);
        testsupport::writePng(content.file("edge.png"), 153, 237);
        testsupport::writePng(content.file("bigicon.png"), 160, 160);
        testsupport::writePng(content.file("small.png"), 70, 145);
        // a header past the pixel budget over one pixel's data: held to the budget before decoding
        testsupport::writePng(content.file("huge.png"), 1, 1);
        std::string huge = testsupport::readFile(content.file("huge.png"));
        // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
        // type, so width and height are the 8 bytes from offset 16, high byte first. 0x1001 by
        // 0x1000 is 4097 x 4096 = 16781312 pixels, one row of 4096 past the budget of 16777216.
        // The explicit length of 8 is needed because the literal contains zero bytes.
        huge.replace(16, 8, std::string("\0\0\x10\x01\0\0\x10\0", 8));
        writeFile(content.file("huge.png"), huge);
        testsupport::writeToneMp3(content.file("clip.mp3"), 1.0, 0.5);
        // One second past the 30 the long-sound warning names.
        testsupport::writeToneMp3(content.file("long.mp3"), 31.0, 0.5);
        std::string why;
        // If encoding fails, an empty file is written instead, and the silent-lead row then finds
        // no match, so the failure still shows.
        writeFile(content.file("late.mp3"),
                  check::encodeMp3(testsupport::withLead(25.0, testsupport::toneClip(0.5, 0.05)), why).value_or(""));
        writeFile(content.file("junk.png"), "not a picture");
        writeFile(content.file("junk.mp3"), "not a sound");
        writeFile(content.file("stray.txt"), "named by nobody");
        // a copy of one of the app's own files, named by nobody: not unused
        std::filesystem::create_directories(content.file("fonts"));
        // The bytes differ from the font in the app's resources on purpose: having the same
        // relative path is enough to keep a file from being reported as unused.
        writeFile(content.file("fonts/arial.ttf"), "a copy of the app's font");
        writeAppResources(app);

        // The two spellings of an empty dictionary are both covered. The code expected is the same
        // for both catalogues, but the message differs.
        emptyAll = plist("<dict/>\n");
        emptyDownload = plist("<dict>\n</dict>\n");
        writeFile(empty.file("all.plist"), emptyAll);
        writeFile(empty.file("download.plist"), emptyDownload);

        // the packs beside the catalogue, which the check reads without being told
        std::filesystem::create_directories(content.file("packs"));
        const auto packs = [this](const std::string& name) { return content.file("packs/" + name); };

        // Six entries, five findings. `true` makes link.png a symbolic link. "twice.png" and
        // "./twice.png" name the same file once the "./" is dropped, and the table expects the
        // finding under the second spelling only.
        writeFile(packs("evil.zip"), zipOf({{"../up.png", "x"},
                                            {"/abs.png", "x"},
                                            {"link.png", "icon.png", true},
                                            {"gameSettings.plist", "x"},
                                            {"twice.png", "x"},
                                            {"./twice.png", "x"}}));
        writeFile(packs("broken.zip"), "not a zip");
        // The directory entry "d/" must pass without a finding, as must inpack.png, a real picture
        // within the limit.
        writeFile(packs("good.zip"), zipOf({{"d/", ""}, {"packjunk.png", "junk"}, {"inpack.png", pngOf(145, 145)}}));
    }

    // Neither the picture nor p.mp3 is written anywhere, yet the table has no row for them: a
    // missing pack must be reported once, not again for each file its records name.
    static std::string soundsOf(const std::string& picture) {
        return "<dict>\n" + entry("0", soundRecord(picture, "p.mp3", text("p2"), text("0"))) + "</dict>\n";
    }
};

TEST(Checker, FindsEachFaultOfTheFixtureAtItsFileAndLineAndNothingElse) {
    const Fixture fixture;
    struct Case {
        const char* code;
        Severity severity;
        const char* file;    // in the content folder; under "empty/", in the folder of empty catalogues
        std::string marker;  // on the expected line; "" for a whole file (line 0)
        std::string detail;  // in the message
    };
    const std::string all = "all.plist";
    // Rows need not follow the order of the findings, since each is searched for; rows that share
    // a code and a line, such as the five for evil.zip, are told apart by `detail`. Faults inside
    // a pack are expected in all.plist, on the line that names the pack or the file. The limit in
    // the first image-size message works out as 36 x 4.27 = 153.7 and 55.7 x 4.27 = 237.8, which
    // leaves 153 x 237 whole pixels.
    const Case cases[] = {
        {"unreadable", Severity::Error, "download.plist", "<strin>", "not a property list"},
        {"root-keys", Severity::Error, "all.plist", "<key>07</key>", "\"07\""},
        {"root-keys", Severity::Error, "all.plist", "<!-- root -->", "\"7\""},
        {"duplicate-name", Severity::Warning, "all.plist", "Twice</string><!-- again -->", "line"},
        {"image-size", Severity::Error, "all.plist", "wide.png",
         "154 x 145 pixels, past the 153 x 237 its row has room for (36 x 55.7 points at the app's 4.27 pixels a "
         "point): it covers the row's texts and is cut at the screen's edge; make it 153 x 144 pixels"},
        {"image-size", Severity::Error, "all.plist", "tall.png", "covers the rows above and below; make it 144 x 237"},
        {"image-size", Severity::Error, "all.plist", "bigicon.png", "make it 153 x 153 pixels"},
        {"image-size", Severity::Error, "all.plist", "ui/banner.png", "300 x 100 pixels, past the 153 x 237"},
        {"image-size", Severity::Warning, "all.plist", "small.png", "70 x 145 pixels, drawn at that size"},
        {"empty-catalogue", Severity::Error, "empty/all.plist", "<dict/>", "no categories: the menu shows none"},
        {"empty-catalogue", Severity::Error, "empty/download.plist", "<dict>", "passes this catalogue over"},
        {"image-size", Severity::Error, "all.plist", "huge.png", "4097 x 4096 pixels, past the 16777216"},
        {"long-sound", Severity::Warning, "all.plist", "long.mp3", "over 30 s"},
        {"silent-lead", Severity::Warning, "all.plist", "late.mp3",
         "\"late.mp3\": opens with 25 ms of digital silence"},
        {"negative-price", Severity::Warning, "all.plist", "<string>-5</string>", "-5"},
        {"unsafe-name", Severity::Error, "all.plist", "/abs.png", "absolute"},
        {"missing-file", Severity::Error, "all.plist", "gone.mp3", "content folder"},
        {"duplicate-id", Severity::Error, "all.plist", "dup</string><!-- again -->", "\"dup\""},
        {"bad-number", Severity::Error, "all.plist", "12a", "\"coin\""},
        {"bad-image", Severity::Error, "all.plist", "junk.png", "not a PNG"},
        {"bad-sound", Severity::Error, "all.plist", "junk.mp3", "junk.mp3"},
        {"id-separator", Severity::Error, "all.plist", "a#b", "'#'"},
        {"id-separator", Severity::Error, "all.plist", "<!-- empty id -->", "empty id"},
        {"missing-key", Severity::Error, "all.plist", "<!-- no autor -->", "\"autor\""},
        {"wrong-type", Severity::Error, "all.plist", "<key>text</key><dict/>", "a dictionary"},
        {"unsafe-name", Severity::Error, "all.plist", "../up.png", "climbs out"},
        {"unsafe-name", Severity::Error, "all.plist", "<string>download.plist</string>", "app's own"},
        {"bad-number", Severity::Error, "all.plist", "<string>yes</string>", "\"file_in_device\""},
        {"empty-archive", Severity::Error, "all.plist", "<!-- empty -->", "archive"},
        {"missing-pack", Severity::Error, "all.plist", "nowhere.zip", "nowhere.zip"},
        {"pack-entry", Severity::Error, "all.plist", "evil.zip", "\"../up.png\": a name that climbs out"},
        {"pack-entry", Severity::Error, "all.plist", "evil.zip", "\"/abs.png\": a name that is not a relative path"},
        {"pack-entry", Severity::Error, "all.plist", "evil.zip", "\"link.png\": a symbolic link"},
        {"pack-entry", Severity::Error, "all.plist", "evil.zip", "\"gameSettings.plist\": a name the app keeps"},
        {"pack-entry", Severity::Error, "all.plist", "evil.zip", "\"./twice.png\": a name that comes twice"},
        {"pack-entry", Severity::Error, "all.plist", "broken.zip", "not a whole zip"},
        {"bad-image", Severity::Error, "all.plist", "packjunk.png", "not a PNG"},
        {"missing-file", Severity::Error, "all.plist", "absent.mp3", "good.zip"},
        {"unsafe-name", Severity::Error, "all.plist", "sub/x.zip", "plain file name"},
        {"unused-file", Severity::Warning, "stray.txt", "", "no entry"},
    };

    std::vector<Finding> findings;
    for (const TempDir* folder : {&fixture.content, &fixture.empty}) {
        // No packs folder is given, so the checker has to find content/packs/ by itself.
        check::CheckOptions options{folder->path(), std::nullopt, {}};
        options.appResources = fixture.app.path();
        const std::vector<Finding> found = check::checkContent(options);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    // Taken before the loop, which erases what it matches, so that a failure message can show the
    // full list.
    const std::string found = describe(findings);
    for (const Case& c : cases) {
        const std::string name = c.file, emptyPart = "empty/";
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix. "empty/all.plist" becomes all.plist in the folder of empty catalogues.
        const bool ofEmpty = name.rfind(emptyPart, 0) == 0;
        const std::string inFolder = ofEmpty ? name.substr(emptyPart.size()) : name;
        const std::string file = (ofEmpty ? fixture.empty : fixture.content).file(inFolder);
        // Any name but all.plist falls through to the download catalogue's text. That does not
        // matter for stray.txt, whose empty marker means the text is not searched.
        const std::string& bytes = inFolder == all ? (ofEmpty ? fixture.emptyAll : fixture.all)
                                                   : (ofEmpty ? fixture.emptyDownload : fixture.download);
        const size_t line = c.marker.empty() ? 0 : lineOf(bytes, c.marker);
        const auto match = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.code == c.code && f.file == file && f.line == line && f.severity == c.severity &&
                   f.message.find(c.detail) != std::string::npos;
        });
        if (match == findings.end()) {
            ADD_FAILURE() << c.code << " not found at " << c.file << ":" << line << " with \"" << c.detail
                          << "\"; found:\n"
                          << found;
        } else {
            // Each row uses up one finding, so a fault reported twice leaves one over and fails
            // the check at the end.
            findings.erase(match);
        }
    }
    EXPECT_TRUE(findings.empty()) << "found beyond the table:\n" << describe(findings);
}

TEST(Checker, FindsNothingInACatalogueWhoseFilesAreInTheFolderTheAppsResourcesAndItsPack) {
    TempDir content, packs, app;
    writeAppResources(app);
    // One record for each place or limit: files in the content folder, files found only in the
    // app's resources, and a picture exactly at 153 x 237.
    const std::string sounds = "<dict>\n" + entry("0", soundRecord("pic.png", "clip.mp3", text("1"), text("5"))) +
                               entry("1", soundRecord("button.png", "own.mp3", text("3"), text("0"))) +
                               entry("2", soundRecord("edge.png", "clip.mp3", text("4"), text("0"))) + "</dict>\n";
    // The pack stores this picture as "d/packed.png", so the name must be normalised before it is
    // looked up: "./" dropped and "//" read as one separator.
    const std::string packSounds =
        "<dict>\n" + entry("0", soundRecord("./d//packed.png", "clip.mp3", text("2"), "<integer>0</integer>")) +
        "</dict>\n";
    writeFile(content.file("all.plist"),
              plist("<dict>\n" + entry("0", category(text("A"), "1", "", sounds)) +
                    entry("1", category(text("B"), "0", text("p.zip"), packSounds)) + "</dict>\n"));
    testsupport::writePng(content.file("icon.png"), 145, 145);
    testsupport::writePng(content.file("pic.png"), 100, 200);
    testsupport::writePng(content.file("edge.png"), 153, 237);
    testsupport::writeToneMp3(content.file("clip.mp3"), 1.0, 0.5);
    std::filesystem::create_directories(content.file("fonts"));
    writeFile(content.file("fonts/arial.ttf"), "a copy of the app's font");
    // Reads icon.png back for the packed picture, so that file has to be written first.
    writeFile(packs.file("p.zip"),
              zipOf({{"d/", ""}, {"d/packed.png", testsupport::readFile(content.file("icon.png"))}}));
    // the packs folder given wins over the one beside the catalogue
    std::filesystem::create_directories(content.file("packs"));
    // If this pack were read, it would be reported as no whole zip, as broken.zip is in the other
    // test, and the empty list expected below would fail.
    writeFile(content.file("packs/p.zip"), "not a zip");

    check::CheckOptions options{content.path(), packs.path(), {}};
    options.appResources = app.path();
    const check::CheckReport report = check::checkContentReport(options);
    EXPECT_TRUE(report.findings.empty()) << describe(report.findings);
    EXPECT_EQ(report.packsFolder, packs.path());
    // An empty list of findings could also mean that the pack was passed over; the count shows
    // that it was checked.
    EXPECT_EQ(report.packsChecked(), 1u);
    EXPECT_EQ(report.appResources, app.path());
}

}  // namespace
