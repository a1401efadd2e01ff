// The pass that opens a category, called directly: the catalogue read and the category's rows
// built (parsePlistCategory), beside pugixml at its best parsing the same file, in alternating
// rounds. Category 0, written last, of 100 categories x 100 sounds, whose other categories' records
// are passed over, and the one category of a catalogue of 1,000 sounds, which must be read whole.
// The pictures are already in the texture cache, so the rows cost what building them costs; the
// whole tap, with the frames and after the back arrow's purge, is category_tap_bench, which is
// judged on the call.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/BenchApp.h"
#include "bench/support/PugixmlAtBest.h"
#include "bench/support/Timing.h"
#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "engine/base/AutoreleasePool.h"

namespace {

struct Figures {
    double pugixmlMs;
    double openingMs;
    size_t rowNodes;
};

Figures measure(bench::BenchApp& app, PugixmlAtBest& pugixml, int categories, int sounds) {
    const std::string bytes = app.installCatalogue(categories, sounds);
    const std::string path = app.cataloguePath();
    pugixml.checkReadsAsOurReader(bytes);
    HelloWorld& scene = app.launch();
    const engine::RefPtr<engine::Node> row = engine::Node::create();
    row->setTag(0);
    const std::vector<bench::Series> series =
        bench::alternate(5, 6,
                         {[&] {
                              engine::AutoreleasePool::shared().drain();  // the rows of the run before
                              const bench::Clock::time_point start = bench::Clock::now();
                              scene.parsePlistCategory(row.get());
                              return bench::Sample{bench::msSince(start)};
                          },
                          bench::timedWhole([&] {
                              if (!pugixml.parseFile(path)) std::abort();
                          })});
    return {series[1].median(), series[0].median(), scene.listScrollView->getChildrenCount()};
}

void print(const char* title, const Figures& figures) {
    std::printf("== %s (%zu nodes in the list)\n", title, figures.rowNodes);
    std::printf("  one pugixml parse of the file:  median %8.3f ms\n", figures.pugixmlMs);
    std::printf("  parsePlistCategory:             median %8.3f ms\n", figures.openingMs);
    std::printf("parsePlistCategory, pictures cached / one pugixml parse: %.2f\n",
                figures.openingMs / figures.pugixmlMs);
}

}  // namespace

int main() {
    bench::BenchApp app;
    UserSettings::shared()->setStringForKey("unlock", "");
    PugixmlAtBest pugixml;
    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    print("category 0, written last, of 100 categories x 100 sounds", measure(app, pugixml, 100, 100));
    print("the one category of a catalogue of 1,000 sounds", measure(app, pugixml, 1, 1000));
    return 0;
}
