// soundboard-check's checking without --loudness against one pugixml parse of the same file at
// its best, in alternating rounds: the generated catalogue of 100 categories of 100 sounds (about
// 4.6 MB) as all.plist in a folder of its own. Its records name a few real files, copies of the
// shipped ones: 10 pictures and 10 clips across the 10,000 sounds, and the 6 category icons.
// A check reads and parses the catalogue, checks every key, type and value, finds each named
// file among the folder's and decodes each distinct one once (PNG by the engine's decoder, MP3 by mpg123),
// as a run of the program does; the reference reads the file into pugixml's warm arena.

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/GeneratedCatalogue.h"
#include "bench/support/PugixmlAtBest.h"
#include "bench/support/Timing.h"
#include "tests/support/TestSupport.h"
#include "tools/check/Checker.h"

namespace {

size_t g_checksum = 0;  // keeps the work observable

constexpr int kPictures = 10, kClips = 10;
const char* const kIcons[] = {"icon_memes.png", "icon_films.png", "icon_cartoons.png",
                              "icon_games.png", "icon_music.png", "icon_sport.png"};

std::string shippedName(const char* stem, int i, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d%s", stem, i % 10 + 1, extension);
    return name;
}

// Every "<string>PREFIX...</string>" of the catalogue named anew by `rename`, in order.
template <class Rename>
std::string renamed(const std::string& bytes, const std::string& prefix, Rename rename) {
    const std::string open = "<string>" + prefix;
    std::string out;
    out.reserve(bytes.size());
    size_t from = 0;
    for (int n = 0;; ++n) {
        const size_t at = bytes.find(open, from);
        if (at == std::string::npos) break;
        const size_t close = bytes.find("</string>", at);
        out.append(bytes, from, at - from).append("<string>").append(rename(n));
        from = close;
    }
    return out.append(bytes, from, std::string::npos);
}

}  // namespace

int main() {
    testsupport::TempDir content;
    std::string catalogue = generatedCatalogue(100, 100);
    catalogue = renamed(catalogue, "pictures/", [](int n) { return shippedName("memes", n % kPictures, ".png"); });
    catalogue = renamed(catalogue, "sounds/", [](int n) { return shippedName("memes", n % kClips, ".mp3"); });
    catalogue = renamed(catalogue, "menu/", [](int n) { return std::string(kIcons[n % std::size(kIcons)]); });
    testsupport::writeFile(content.file("all.plist"), catalogue);
    const std::filesystem::path shipped(SOUNDBOARD_CONTENT_DIR);
    for (int i = 0; i < 10; ++i) {
        for (const char* extension : {".png", ".mp3"}) {
            const std::string name = shippedName("memes", i, extension);
            std::filesystem::copy_file(shipped / name, content.file(name));
        }
    }
    for (const char* icon : kIcons) std::filesystem::copy_file(shipped / icon, content.file(icon));

    PugixmlAtBest pugixml;
    pugixml.checkReadsAsOurReader(catalogue);
    const check::CheckOptions options{content.path(), std::nullopt, {}};
    const size_t findings = check::checkContent(options).size();
    const std::vector<bench::Series> series = bench::alternate(
        6, 5, {bench::timedWhole([&] { g_checksum += check::checkContent(options).size(); }), bench::timedWhole([&] {
                   g_checksum += pugixml.parseFile(content.file("all.plist")) ? 1 : 0;
               })});

    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    std::printf("== 100 categories x 100 sounds: %.2f MB, %zu findings, %zu runs each\n",
                double(catalogue.size()) / (1024.0 * 1024.0), findings, series[0].samples.size());
    const char* names[] = {"check without loudness", "pugixml at its best"};
    for (size_t i = 0; i < series.size(); ++i) {
        std::printf("  %-24s min %8.3f ms  median %8.3f ms\n", names[i], series[i].min(), series[i].median());
    }
    bench::printRatio("check / one pugixml parse at its best", series[0].median() / series[1].median(), 10.0);
    std::printf("(checksum %zu)\n", g_checksum);
    return 0;
}
