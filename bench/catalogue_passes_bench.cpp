// The two passes over the category list at the end of loading (queueing the packs, drawing the
// menu's rows) on generated catalogues of 100 categories x 100 sounds and of 50,000 categories of
// one sound, each beside pugixml at its best parsing the same file, in alternating rounds: a pass
// reads the catalogue, but only its categories' own values.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/BenchApp.h"
#include "bench/support/GeneratedCatalogue.h"
#include "bench/support/PugixmlAtBest.h"
#include "bench/support/Timing.h"
#include "core/scene/HelloWorld.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// A pass timed after an untimed clearing of what the run before left.
bench::TimedRun pass(const std::function<void()>& clear, const std::function<void()>& run) {
    return [clear, run] {
        clear();
        const bench::Clock::time_point start = bench::Clock::now();
        run();
        return bench::Sample{bench::msSince(start)};
    };
}

// The passes on a catalogue of this size, each beside pugixml's parse of the same file.
void measure(HelloWorld& scene, PugixmlAtBest& pugixml, const testsupport::TempDir& data, int categories, int sounds,
             int rounds, int runsPerRound) {
    const std::string bytes = generatedCatalogue(categories, sounds);
    const std::string path = data.file("download.plist");
    testsupport::writeFile(path, bytes);
    pugixml.checkReadsAsOurReader(bytes);
    const std::vector<bench::Series> series = bench::alternate(rounds, runsPerRound,
                                                               {bench::timedWhole([&] {
                                                                    if (!pugixml.parseFile(path)) std::abort();
                                                                }),
                                                                pass(
                                                                    [&] {
                                                                        scene.downloadQueue.clear();
                                                                        scene.downloadCount = 0;
                                                                    },
                                                                    [&] { scene.isLoad(); }),
                                                                pass(
                                                                    [&] {
                                                                        scene.listScrollView->removeAllChildren();
                                                                        scene.scrollContent->removeAllChildren();
                                                                        scene.menuList->removeAllChildren();
                                                                        engine::AutoreleasePool::shared().drain();
                                                                    },
                                                                    [&] { scene.parsePlistMenu(); })});
    const double pugixmlMs = series[0].median(), queueing = series[1].median(), menu = series[2].median();

    std::printf("== %d categories x %d sounds\n", categories, sounds);
    std::printf("  one pugixml parse of the file:   median %9.3f ms\n", pugixmlMs);
    std::printf("  isLoad (queue the packs):        median %9.3f ms, %zu packs queued\n", queueing,
                scene.downloadQueue.size());
    std::printf("  parsePlistMenu (rows built):     median %9.3f ms, %zu nodes in the list\n", menu,
                scene.listScrollView->getChildrenCount());
    std::printf("isLoad / pugixml parse: %.2f\n", queueing / pugixmlMs);
    std::printf("parsePlistMenu / pugixml parse: %.2f\n", menu / pugixmlMs);
}

}  // namespace

int main() {
    bench::BenchApp app;
    HelloWorld& scene = app.launch();  // on the shipped catalogue; the passes below read the generated ones
    PugixmlAtBest pugixml;
    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    measure(scene, pugixml, app.data, 100, 100, 4, 5);
    // many categories of few sounds: a pass costs the same per row whatever the count
    measure(scene, pugixml, app.data, 50000, 1, 1, 2);
    return 0;
}
