/*
 * Writes packs with build::writePack and examines them in two ways: byte for byte against a second
 * pack, and entry by entry through libzip. A source file is given as a pair, its name in the pack
 * and the path it is read from, so an entry can be named differently from its file. The order of
 * the pairs and the times and modes of the files must leave no trace in the archive.
 */
#include "tools/build/PackWriter.h"

#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/packs/PackReader.h"
#include "tests/support/TestSupport.h"
#include "tools/check/PackRules.h"

namespace {

namespace fs = std::filesystem;
using build::PackFile;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(PackWriter, TheSameFilesGiveTheSameBytesWhateverTheirTimesModesAndOrder) {
    TempDir files, packs;
    writeFile(files.file("b.mp3"), "clip");
    writeFile(files.file("a.png"), "picture");
    std::string why;
    ASSERT_TRUE(build::writePack(packs.file("first.zip"),
                                 {{"b.mp3", files.file("b.mp3")}, {"a.png", files.file("a.png")}}, why))
        << why;
    for (const char* name : {"a.png", "b.mp3"}) {
        fs::last_write_time(files.file(name), fs::last_write_time(files.file(name)) - std::chrono::hours(24 * 400));
        fs::permissions(files.file(name), fs::perms::owner_all | fs::perms::group_all);
    }
    // The same two files in the opposite order, now 400 days older and with other modes.
    ASSERT_TRUE(build::writePack(packs.file("second.zip"),
                                 {{"a.png", files.file("a.png")}, {"b.mp3", files.file("b.mp3")}}, why))
        << why;
    EXPECT_EQ(testsupport::readFile(packs.file("first.zip")), testsupport::readFile(packs.file("second.zip")));
}

TEST(PackWriter, ItsFilesLieAtTheRootInNameOrderStoredAsRegularFilesTheHostUnpacks) {
    TempDir files, packs;
    writeFile(files.file("clip"), "clip");
    writeFile(files.file("picture"), "picture");
    const std::string path = packs.file("p.zip");
    std::string why;
    ASSERT_TRUE(build::writePack(path, {{"b.mp3", files.file("clip")}, {"a.png", files.file("picture")}}, why)) << why;
    // Asks the reader that unpacks packs, under the host's limits, before looking at details.
    EXPECT_TRUE(packs::packRefusals(path, check::hostPackLimits()).empty());

    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    // The fixed date every entry carries. Zip times are local time without a zone, so the expected
    // value goes through mktime, which is also left to settle summer time. The year counts from
    // 1900.
    std::tm newYear1980{};
    newYear1980.tm_year = 80;
    newYear1980.tm_mday = 1;
    newYear1980.tm_isdst = -1;
    const std::time_t dated = std::mktime(&newYear1980);
    const char* const names[] = {"a.png", "b.mp3"};
    ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
    for (zip_uint64_t i = 0; i < 2; ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
        // The pack was given b.mp3 first, so this order shows the sorting by name.
        EXPECT_STREQ(stat.name, names[i]);
        EXPECT_EQ(stat.comp_method, ZIP_CM_STORE) << names[i];
        EXPECT_EQ(stat.mtime, dated) << names[i];
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        ASSERT_EQ(zip_file_get_external_attributes(archive, i, 0, &system, &attributes), 0);
        EXPECT_EQ(system, ZIP_OPSYS_UNIX) << names[i];
        // The upper half of the attributes is the Unix mode: a regular file, 0644 whatever the
        // source's mode.
        EXPECT_EQ(attributes >> 16, zip_uint32_t(S_IFREG | 0644)) << names[i];
    }
    // Closes the archive without writing to it.
    zip_discard(archive);
}

}  // namespace
