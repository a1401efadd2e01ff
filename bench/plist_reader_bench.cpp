// Our property-list reader against pugixml at its best on the same bytes, in alternating rounds,
// with one memchr pass for '<' over them as the floor no reader goes below: a generated catalogue
// of 100 categories of 100 sounds (about 4.6 MB, Cyrillic texts, some prices as <integer>), judged,
// and one of 300 x 300 (about 42 MB), whose copy is too big for the heap to keep. Both readers start
// from the bytes in memory and copy them (ours into its document, pugixml into its arena), and
// drop the result, as a catalogue pass does.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "bench/support/GeneratedCatalogue.h"
#include "bench/support/PugixmlAtBest.h"
#include "bench/support/Timing.h"
#include "engine/io/PlistDocument.h"

namespace {

size_t g_checksum = 0;  // keeps the work observable

size_t anglesIn(const std::string& bytes) {
    size_t count = 0;
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)))); ++p)
        ++count;
    return count;
}

void measure(PugixmlAtBest& pugixml, int size, int rounds, int runsPerRound, bool judged) {
    const std::string bytes = generatedCatalogue(size, size);
    pugixml.checkReadsAsOurReader(bytes);
    const std::vector<bench::Series> series = bench::alternate(
        rounds, runsPerRound,
        {bench::timedWhole([&] {
             const std::optional<engine::PlistDocument> document = engine::PlistDocument::parse(std::string(bytes));
             g_checksum += document ? document->root().size() : 0;
         }),
         bench::timedWhole([&] { g_checksum += pugixml.parse(bytes) ? 1 : 0; }),
         bench::timedWhole([&] { g_checksum += anglesIn(bytes); })});
    const double megabytes = double(bytes.size()) / (1024.0 * 1024.0);
    std::printf("== %d categories x %d sounds: %.2f MB, %zu runs each\n", size, size, megabytes,
                series[0].samples.size());
    const char* names[] = {"PlistDocument::parse", "pugixml at its best", "memchr pass for '<'"};
    for (size_t i = 0; i < series.size(); ++i) {
        std::printf("  %-22s min %8.3f ms  median %8.3f ms  (%6.0f MB/s)\n", names[i], series[i].min(),
                    series[i].median(), megabytes / (series[i].median() / 1000.0));
    }
    const double ratio = series[0].median() / series[1].median();
    if (judged) {
        bench::printRatio("plist reader / pugixml at its best", ratio, 0.5);
    } else {
        std::printf("plist reader / pugixml at its best: %.2f\n", ratio);
    }
    std::printf("memchr pass / pugixml at its best (the floor): %.2f\n", series[2].median() / series[1].median());
}

}  // namespace

int main() {
    PugixmlAtBest pugixml;
    std::printf("reference: %s; the bytes in memory, by load_buffer\n", PugixmlAtBest::description());
    measure(pugixml, 100, 6, 10, true);
    measure(pugixml, 300, 2, 4, false);
    std::printf("(checksum %zu)\n", g_checksum);
    return 0;
}
