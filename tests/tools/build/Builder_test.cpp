/*
 * Runs build::buildContent on temporary folders and judges it by the report it fills and by what
 * then lies in OUT. The tests of single faults edit kManifest and lay writeFixture's files beside
 * it; the others start from the starter, whose category beeps is bundled and chimes a pack.
 * filesUnder takes a snapshot with bytes and times, so comparing one from before a build with one
 * from after shows even a file rewritten with equal bytes, while bytesUnder drops the times to
 * compare two separate builds. described and outcomes turn a report into text that one comparison
 * can cover.
 */
#include "tools/build/Builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TestSupport.h"
#include "tools/build/Starter.h"
#include "tools/check/Checker.h"
#include "tools/check/FindingOutput.h"

namespace {

namespace fs = std::filesystem;
using build::BuildReport;
using build::CategoryOutcome;
using check::Finding;
using check::Severity;
using testsupport::TempDir;
using testsupport::writeFile;

// Two categories of a sound each: "a" bundled, "b" a pack.
const std::string kManifest = R"([[category]]
folder = "a"
name_in_menu = "A"
image = "icon.png"

[[category.sound]]
text = "one"
autor = "x"
coin = 3
picture = "one.png"
clip = "one.mp3"

[[category]]
folder = "b"
name_in_menu = "B"
image = "icon.png"
pack = true

[[category.sound]]
text = "two"
autor = "y"
picture = "two.png"
clip = "two.mp3"
)";

// Writes the manifest it is given, edited or not, beside the files the unedited kManifest names.
// An edit that names another file or folder therefore points at nothing, unless the test adds it.
void writeFixture(const TempDir& src, const std::string& manifest) {
    writeFile(src.file("soundboard.toml"), manifest);
    fs::create_directories(src.file("a"));
    fs::create_directories(src.file("b"));
    for (const char* picture : {"a/icon.png", "a/one.png", "b/icon.png", "b/two.png"}) {
        testsupport::writePng(src.file(picture), 145, 145);
    }
    testsupport::writeToneMp3(src.file("a/one.mp3"), 0.5, 0.3);
    testsupport::writeToneMp3(src.file("b/two.mp3"), 0.5, 0.6);
}

// The assertion sits in a helper, so a failure marks the test as failed but returns only from
// here, and the calling test runs on.
void writeStarter(const TempDir& src) {
    std::string why;
    ASSERT_TRUE(build::writeStarter(src.path(), why)) << why;
}

// Counts lines from 1, as the findings do, and returns 0 when the marker is absent. In kManifest
// "coin = " has eight line ends before it, so its line is 9. The first match counts, so a marker
// has to be text that does not occur earlier.
size_t lineOf(const std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    return at == std::string::npos ? 0 : size_t(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
}

// One line per finding, in the report's order; an empty result means that there were no findings,
// warnings included.
std::string described(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings) out += check::findingLine(finding) + "\n";
    return out;
}

// Every regular file under the folder by its name there, with its bytes and time.
struct Held {
    std::string bytes;
    fs::file_time_type time;
    // The time takes part in equality, so a file written again with the same bytes counts as
    // changed, provided the file system's clock tells the two writes apart.
    bool operator==(const Held& other) const { return bytes == other.bytes && time == other.time; }
};
std::map<std::string, Held> filesUnder(const std::string& folder) {
    std::map<std::string, Held> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Names are relative to the folder and use '/', which lets snapshots of two different
        // folders be compared key by key.
        files[entry.path().lexically_relative(folder).generic_string()] = {testsupport::readFile(entry.path().string()),
                                                                           entry.last_write_time()};
    }
    return files;
}
// Leaves the times out, for comparing folders that were written at different moments.
std::map<std::string, std::string> bytesUnder(const std::string& folder) {
    std::map<std::string, std::string> bytes;
    for (const auto& [name, held] : filesUnder(folder)) bytes[name] = held.bytes;
    return bytes;
}

// Keeps the order of the report and adds the reason only to built categories, so the tests also
// pin down why something was built.
std::string outcomes(const BuildReport& report) {
    std::string out;
    for (const CategoryOutcome& category : report.categories) {
        out += category.folder + ": " +
               (category.what == CategoryOutcome::What::built     ? "built (" + category.why + ")"
                : category.what == CategoryOutcome::What::removed ? std::string("removed")
                                                                  : std::string("unchanged")) +
               "\n";
    }
    return out;
}

// Each case must give exactly one error, on the expected line, and no output. A fault that drew a
// second error after it would fail here, as would one reported at the wrong place.
TEST(Builder, ReportsEachFaultOfSrcAtItsManifestLineAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;  // the manifest's text replaced, first match
        std::string marker;  // on the finding's line of the manifest as edited; "" for line 0
        const char* code;
        const char* detail;                   // in the message
        std::vector<const char*> junk = {};   // files of SRC that hold no picture or clip
        std::vector<const char*> extra = {};  // pictures and clips added to SRC
    };
    const Case cases[] = {
        {"not TOML", {{"coin = 3", "coin = "}}, "coin = ", "unreadable", "not TOML"},
        {"no category", {{kManifest, "# to come\n"}}, "", "missing-key", "no [[category]]"},
        {"one [category] table",
         {{kManifest, "[category]\nfolder = \"a\"\n"}},
         "[category]",
         "wrong-type",
         "[[category]] tables"},
        {"an unknown key", {{"coin = 3", "coin = 3\nprice = 3"}}, "price", "unknown-key", "\"price\""},
        {"a missing key", {{"name_in_menu = \"A\"\n", ""}}, "[[category]]", "missing-key", "\"name_in_menu\""},
        {"a price as text", {{"coin = 3", "coin = \"3\""}}, "coin", "wrong-type", "integer"},
        {"a price past 32 bits", {{"coin = 3", "coin = 3000000000"}}, "coin", "bad-number", "3000000000"},
        {"pack not true or false", {{"pack = true", "pack = 1"}}, "pack", "wrong-type", "true or false"},
        {"a folder that climbs out", {{"folder = \"a\"", "folder = \"../a\""}}, "../a", "unsafe-name", "one name"},
        {"a folder named as OUT's packs", {{"folder = \"a\"", "folder = \"packs\""}}, "packs", "unsafe-name", "packs"},
        {"a hidden folder", {{"folder = \"a\"", "folder = \".a\""}}, ".a", "unsafe-name", "hidden"},
        {"a missing folder", {{"folder = \"a\"", "folder = \"c\""}}, "\"c\"", "missing-file", "no folder \"c\""},
        {"a folder named twice",
         {{"folder = \"b\"", "folder = \"a\" # again"}},
         "# again",
         "duplicate-folder",
         "line 2"},
        {"a missing clip",
         {{"clip = \"one.mp3\"", "clip = \"gone.mp3\""}},
         "gone.mp3",
         "missing-file",
         "the clip \"gone.mp3\" is not in"},
        {"a missing picture of a pack",
         {{"picture = \"two.png\"", "picture = \"gone.png\""}},
         "gone.png",
         "missing-file",
         "the picture \"gone.png\" is not in"},
        {"a picture outside its folder",
         {{"picture = \"one.png\"", "picture = \"../b/two.png\""}},
         "../b",
         "unsafe-name",
         "not the name of a file"},
        {"a clip that is not an MP3 by name",
         {{"clip = \"one.mp3\"", "clip = \"one.wav\""}},
         "one.wav",
         "unsafe-name",
         ".mp3"},
        {"an id with '#'", {{"coin = 3", "coin = 3\nid = \"a#1\""}}, "a#1", "id-separator", "'#'"},
        {"an empty id", {{"coin = 3", "coin = 3\nid = \"\""}}, "id = ", "id-separator", "empty id"},
        {"an id another sound has",
         {{"clip = \"two.mp3\"", "clip = \"two.mp3\"\nid = \"a/one\""}},
         "id = ",
         "duplicate-id",
         "line 6"},
        {"every category a pack",
         {{"image = \"icon.png\"\n", "image = \"icon.png\"\npack = true\n"}},
         "[[category]]",
         "empty-catalogue",
         "every category is a pack"},
        {"two files made under one name",
         {{"picture = \"one.png\"", "picture = \"b_two.png\""}, {"folder = \"b\"", "folder = \"a_b\""}},
         "picture = \"two.png\"",
         "name-clash",
         "\"a_b_two.png\", is also that of \"a/b_two.png\"",
         {},
         {"a/b_two.png", "a_b/icon.png", "a_b/two.png", "a_b/two.mp3"}},
        {"a picture that is no PNG", {}, "picture = \"one.png\"", "bad-image", "\"a_one.png\"", {"a/one.png"}},
        {"a pack's icon that is no PNG",
         {{"image = \"icon.png\"\npack", "image = \"cover.png\"\npack"}},
         "cover.png",
         "bad-image",
         "\"b_cover.png\"",
         {"b/cover.png"}},
        {"a clip that is no MP3", {}, "clip = \"two.mp3\"", "bad-sound", "\"two.mp3\"", {"b/two.mp3"}},
    };
    // Each case gets fresh folders, so no file or record of an earlier case can influence it.
    for (const Case& c : cases) {
        TempDir src, parent;
        std::string manifest = kManifest;
        // The edits run in turn, each on the result of the one before. The text to replace must
        // occur: if find gives npos, replace throws std::out_of_range. That keeps an edit from
        // silently doing nothing after kManifest changes.
        for (const auto& [from, to] : c.edits) manifest.replace(manifest.find(from), from.size(), to);
        writeFixture(src, manifest);
        // Has to come after writeFixture, since it overwrites some of the good files made there,
        // such as "a/one.png". It also creates files the fixture lacks, such as "b/cover.png".
        for (const char* file : c.junk) writeFile(src.file(file), "no picture, no clip");
        for (const char* file : c.extra) {
            // An extra file may lie in a folder the fixture does not make, such as "a_b".
            fs::create_directories(fs::path(src.file(file)).parent_path());
            if (fs::path(file).extension() == ".png") testsupport::writePng(src.file(file), 145, 145);
            if (fs::path(file).extension() == ".mp3") testsupport::writeToneMp3(src.file(file), 0.5, 0.3);
        }
        // A path inside the temporary folder that does not exist yet, so there is no earlier build
        // for the result to depend on.
        const std::string out = parent.file("out");
        BuildReport report;
        EXPECT_FALSE(build::buildContent(src.path(), out, report)) << c.what;

        std::vector<Finding> errors;
        // Warnings may accompany the fault and are left out of the count.
        std::copy_if(report.findings.begin(), report.findings.end(), std::back_inserter(errors),
                     [](const Finding& finding) { return finding.severity == Severity::Error; });
        // The line is looked up in the edited manifest, because an edit that adds or removes a
        // line moves those after it.
        const size_t line = c.marker.empty() ? 0 : lineOf(manifest, c.marker);
        // Fatal on purpose: the checks below read errors[0], which needs an element.
        ASSERT_EQ(errors.size(), 1u) << c.what << ":\n" << described(report.findings);
        EXPECT_EQ(errors[0].file, src.file("soundboard.toml")) << c.what;
        EXPECT_EQ(errors[0].line, line) << c.what << ": " << described(errors);
        EXPECT_EQ(errors[0].code, c.code) << c.what;
        EXPECT_NE(errors[0].message.find(c.detail), std::string::npos) << c.what << ": " << errors[0].message;
        EXPECT_FALSE(fs::exists(out + "/all.plist")) << c.what;
        // A refused build lists no category at all, not even the one without a fault.
        EXPECT_TRUE(report.categories.empty()) << c.what << ":\n" << outcomes(report);
    }
}

// The checker serves as an independent judge of the build: it must find nothing, not even a
// warning, in the folder just written. OUT exists but is empty here, which a first build accepts.
TEST(Builder, BuildsTheStarterIntoContentTheCheckerPasses) {
    TempDir src, out;
    writeStarter(src);
    BuildReport report;
    ASSERT_TRUE(build::buildContent(src.path(), out.path(), report)) << described(report.findings);
    EXPECT_EQ(described(report.findings), "");
    EXPECT_EQ(outcomes(report), "beeps: built (new)\nchimes: built (new)\n");

    check::CheckOptions options;
    options.directory = out.path();
    // The packs lie in a folder of their own inside OUT, and the checker is told where, so the
    // chimes pack is examined along with the bundled files.
    options.packs = out.file("packs");
    EXPECT_EQ(described(check::checkContent(options)), "");
    for (const char* file : {"all.plist", "download.plist", "beeps_low.mp3", "beeps_icon.png", "packs/chimes.zip"}) {
        EXPECT_TRUE(fs::is_regular_file(out.file(file))) << file;
    }
    // the pack's files are only in the pack
    EXPECT_FALSE(fs::exists(out.file("chimes_bell.mp3")));
}

// Keeps the guide's example working by building it as printed. The example is built on the
// starter's files, so it may name nothing the starter does not write, and a change to either can
// break this test.
TEST(Builder, BuildsTheManifestOfTheGuideOnTheStartersFiles) {
    // Found from this source file's own path, so the working directory does not matter as long as
    // the compiler was given a path that still leads here.
    const std::string guide =
        testsupport::readFile((fs::path(__FILE__).parent_path() / "../../../docs/building.md").string());
    const size_t start = guide.find("```toml\n");
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its line end is 8 characters; the manifest runs from there to the
    // next fence.
    const size_t from = start + 8;
    TempDir src, out;
    writeStarter(src);
    writeFile(src.file("soundboard.toml"), guide.substr(from, guide.find("```", from) - from));
    BuildReport report;
    EXPECT_TRUE(build::buildContent(src.path(), out.path(), report)) << described(report.findings);
    EXPECT_EQ(described(report.findings), "");
    EXPECT_NE(testsupport::readFile(out.file("download.plist")).find("<string>bell</string>"), std::string::npos);
}

// OUT must depend on names and bytes alone. Between the two builds the sources become 400 days
// older and get the mode 0600, so any time or mode that leaked into a catalogue, the record or the
// pack would make the bytes differ.
TEST(Builder, TheSameSrcGivesTheSameBytesWhateverTheTimesAndModesOfItsFiles) {
    TempDir src, first, second;
    writeStarter(src);
    BuildReport report;
    ASSERT_TRUE(build::buildContent(src.path(), first.path(), report)) << described(report.findings);
    for (const auto& [name, held] : filesUnder(src.path())) {
        fs::last_write_time(src.file(name), held.time - std::chrono::hours(24 * 400));
        fs::permissions(src.file(name), fs::perms::owner_read | fs::perms::owner_write);
    }
    ASSERT_TRUE(build::buildContent(src.path(), second.path(), report)) << described(report.findings);
    const std::map<std::string, std::string> made = bytesUnder(first.path());
    EXPECT_EQ(made.size(), 9u);  // the catalogues, the record, five bundled files and the pack
    // Bytes are compared without times, as the two folders were written by separate builds.
    EXPECT_TRUE(made == bytesUnder(second.path()));
}

// Three builds into one OUT: the first fills it, the second follows a changed clip, and the third
// follows no change. The snapshots between them show which files were written.
TEST(Builder, ChangingOneClipBuildsOnlyItsCategoryAgainAndLeavesTheRestUntouched) {
    TempDir src, out;
    writeStarter(src);
    BuildReport first;
    ASSERT_TRUE(build::buildContent(src.path(), out.path(), first)) << described(first.findings);
    const std::map<std::string, Held> before = filesUnder(out.path());

    // Another length and peak, so the clip's bytes really change; a new time alone would not do
    // for this test.
    testsupport::writeToneMp3(src.file("chimes/bell.mp3"), 0.8, 0.5);
    BuildReport second;
    ASSERT_TRUE(build::buildContent(src.path(), out.path(), second)) << described(second.findings);
    EXPECT_EQ(outcomes(second), "beeps: unchanged\nchimes: built (bell.mp3 changed)\n");
    const std::map<std::string, Held> after = filesUnder(out.path());
    // With the counts equal, looking up each earlier name in the later snapshot also proves that
    // no file was added, and at() throws if one has gone.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, held] : before) {
        // The pack holds the changed clip, and the record changes with it. The rest, the
        // catalogues included, must keep both bytes and time.
        if (name == "packs/chimes.zip" || name == ".soundboard-build") {
            EXPECT_NE(after.at(name).bytes, held.bytes) << name;
        } else {
            EXPECT_TRUE(after.at(name) == held) << name << " was written again";
        }
    }

    // and with nothing changed, nothing is written at all
    BuildReport third;
    ASSERT_TRUE(build::buildContent(src.path(), out.path(), third)) << described(third.findings);
    EXPECT_EQ(outcomes(third), "beeps: unchanged\nchimes: unchanged\n");
    // Here even the record keeps its time.
    EXPECT_TRUE(filesUnder(out.path()) == after);
}

TEST(Builder, ACategoryDroppedFromTheManifestTakesOnlyItsOwnFilesOutOfOut) {
    TempDir src, out;
    writeStarter(src);
    BuildReport report;
    ASSERT_TRUE(build::buildContent(src.path(), out.path(), report)) << described(report.findings);
    writeFile(out.file("notes.txt"), "a person's own");
    std::string manifest = testsupport::readFile(src.file("soundboard.toml"));
    // Cuts from the chimes category to the end of the text, which relies on it being the last one
    // in the starter's manifest. If the marker were absent, erase would throw.
    manifest.erase(manifest.find("[[category]]\nfolder = \"chimes\""));
    writeFile(src.file("soundboard.toml"), manifest);

    BuildReport dropped;
    EXPECT_TRUE(build::buildContent(src.path(), out.path(), dropped)) << described(dropped.findings);
    EXPECT_EQ(outcomes(dropped), "beeps: unchanged\nchimes: removed\n");
    // The chimes pack was the one file in this folder, so the emptied folder must go too.
    EXPECT_FALSE(fs::exists(out.file("packs")));
    EXPECT_TRUE(fs::is_regular_file(out.file("notes.txt")));
    EXPECT_TRUE(fs::is_regular_file(out.file("beeps_low.mp3")));
    EXPECT_EQ(testsupport::readFile(out.file("download.plist")).find("chimes"), std::string::npos);
}

// The fault lies in the second category, so a build that wrote as it went could already have
// touched OUT before meeting it. The snapshot with times shows that nothing was written.
TEST(Builder, AFaultInSrcLeavesABuiltOutAsItWas) {
    TempDir src, out;
    writeStarter(src);
    BuildReport report;
    ASSERT_TRUE(build::buildContent(src.path(), out.path(), report)) << described(report.findings);
    const std::map<std::string, Held> built = filesUnder(out.path());

    writeFile(src.file("chimes/bell.mp3"), "no clip");
    BuildReport broken;
    EXPECT_FALSE(build::buildContent(src.path(), out.path(), broken));
    const std::string manifest = testsupport::readFile(src.file("soundboard.toml"));
    ASSERT_FALSE(broken.findings.empty());
    // A clip that cannot be read is reported at the manifest line that names it, not at the file.
    EXPECT_EQ(broken.findings[0].line, lineOf(manifest, "clip = \"bell.mp3\""));
    EXPECT_EQ(broken.findings[0].code, "bad-sound");
    EXPECT_TRUE(filesUnder(out.path()) == built);
}

// What counts is that OUT holds a file and no record of an earlier build. An empty OUT is
// accepted, and files added after a build are tolerated, as the test of a dropped category shows.
TEST(Builder, RefusesAnOutHoldingFilesNoBuildMadeAndLeavesThemWhole) {
    TempDir src, out;
    writeStarter(src);
    writeFile(out.file("mine.txt"), "mine");
    BuildReport report;
    EXPECT_FALSE(build::buildContent(src.path(), out.path(), report));
    // The refusal is the sole finding, so the source is not reported on as well.
    ASSERT_EQ(report.findings.size(), 1u) << described(report.findings);
    EXPECT_EQ(report.findings[0].code, "foreign-folder");
    // Comparing the whole folder shows that the file is unharmed and that nothing was put beside
    // it.
    EXPECT_EQ(bytesUnder(out.path()), (std::map<std::string, std::string>{{"mine.txt", "mine"}}));
}

// The record decides which files of a dropped category are deleted, so its paths must not reach
// outside OUT.
TEST(Builder, ARecordNamingFilesOutsideOutHasNoneOfThemRemoved) {
    TempDir src, parent;
    writeStarter(src);
    // OUT is a subfolder, so that "../victim.txt" leads to the file in `parent`. The final slash
    // lets the record's name be appended directly.
    const std::string out = parent.file("out") + "/";
    BuildReport report;
    ASSERT_TRUE(build::buildContent(src.path(), out, report)) << described(report.findings);
    writeFile(parent.file("victim.txt"), "not the build's");
    // Adds a category "gone" that the manifest does not have, which would look like a dropped one
    // whose output is to be removed.
    writeFile(out + ".soundboard-build", testsupport::readFile(out + ".soundboard-build") +
                                             "category pack 0123456789abcdef gone\noutput ../victim.txt\n");

    BuildReport again;
    EXPECT_TRUE(build::buildContent(src.path(), out, again)) << described(again.findings);
    // The build itself succeeds; the spoilt record costs a full rebuild, and "gone" does not
    // appear among the outcomes.
    EXPECT_TRUE(fs::is_regular_file(parent.file("victim.txt")));
    // a record it cannot trust builds everything again
    EXPECT_EQ(outcomes(again),
              "beeps: built (OUT has no record of this version)\nchimes: built (OUT has no record of this version)\n");
}

}  // namespace
