// The two passes over the category list at the end of loading (queueing the packs, drawing the
// menu's rows) on generated catalogues of 100 categories x 100 sounds and of 50,000 categories of
// one sound, each beside pugixml at its best parsing the same file, in alternating rounds: a pass
// reads the catalogue, but only its categories' own values. Each catalogue is download.plist in a
// writable directory of its own. The menu is drawn as the app draws it each time: the answers on
// the writable directory's files forgotten since the last time, as the back arrow's purge leaves
// them. Judged on the menu's cost per row, 50,000 rows against 100, both in one run; the two sizes
// are not alternated, since the heap a 50,000-row menu leaves behind when it goes slows the next
// few passes of any size (glibc sorting the freed blocks), which would be charged to the 100 rows.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchApp.h"
#include "bench/support/GeneratedCatalogue.h"
#include "bench/support/PugixmlAtBest.h"
#include "bench/support/Timing.h"
#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"

namespace {

// A generated catalogue as download.plist in a writable directory of its own.
struct Catalogue {
    int categories, sounds;
    testsupport::TempDir data;
    std::string path() const { return data.file("download.plist"); }
};

// The app on `catalogue`'s writable directory, its catalogue read: what the end of loading finds.
void switchTo(HelloWorld& scene, const Catalogue& catalogue) {
    if (scene.writablePath == catalogue.data.path()) return;
    engine::FileUtils::shared().setWritablePath(catalogue.data.path());
    scene.writablePath = engine::FileUtils::shared().getWritablePath();
    categoryRecords(scene.writablePath);
}

// A pass on a catalogue, timed after an untimed switch to it and clearing of what the run before left.
bench::TimedRun pass(HelloWorld& scene, const Catalogue& catalogue, const std::function<void()>& clear,
                     const std::function<void()>& run) {
    return [&scene, &catalogue, clear, run] {
        switchTo(scene, catalogue);
        clear();
        const bench::Clock::time_point start = bench::Clock::now();
        run();
        return bench::Sample{bench::msSince(start)};
    };
}

// What a pass leaves in the scene, and the nodes the menu's pass left in the list.
void clearQueue(HelloWorld& scene) {
    scene.downloadQueue.clear();
    scene.downloadCount = 0;
}

void clearMenu(HelloWorld& scene) {
    scene.listScrollView->removeAllChildren();
    scene.scrollContent->removeAllChildren();
    scene.menuList->removeAllChildren();
    engine::AutoreleasePool::shared().drain();
    engine::FileUtils::shared().forgetWritableAnswers();
}

struct Figures {
    double pugixmlMs, queueingMs, menuMs;
    size_t packsQueued, nodes;
};

// The three runs on a catalogue, alternated.
Figures measure(HelloWorld& scene, PugixmlAtBest& pugixml, const Catalogue& catalogue, int rounds, int runsPerRound) {
    const std::vector<bench::Series> series =
        bench::alternate(rounds, runsPerRound,
                         {bench::timedWhole([&] {
                              if (!pugixml.parseFile(catalogue.path())) std::abort();
                          }),
                          pass(
                              scene, catalogue, [&] { clearQueue(scene); }, [&] { scene.isLoad(); }),
                          pass(
                              scene, catalogue, [&] { clearMenu(scene); }, [&] { scene.parsePlistMenu(); })});
    return {series[0].median(), series[1].median(), series[2].median(), scene.downloadQueue.size(),
            scene.listScrollView->getChildrenCount()};
}

// Prints the figures of a catalogue; returns the menu's cost per row in microseconds.
double print(const Catalogue& catalogue, const Figures& figures) {
    std::printf("== %d categories x %d sounds\n", catalogue.categories, catalogue.sounds);
    std::printf("  one pugixml parse of the file:   median %9.3f ms\n", figures.pugixmlMs);
    std::printf("  isLoad (queue the packs):        median %9.3f ms, %zu packs queued\n", figures.queueingMs,
                figures.packsQueued);
    std::printf("  parsePlistMenu (rows built):     median %9.3f ms, %zu nodes in the list\n", figures.menuMs,
                figures.nodes);
    const double perRow = 1000 * figures.menuMs / catalogue.categories;
    std::printf("  parsePlistMenu per row:          median %9.3f us\n", perRow);
    std::printf("isLoad / pugixml parse: %.2f\n", figures.queueingMs / figures.pugixmlMs);
    std::printf("parsePlistMenu / pugixml parse: %.2f\n", figures.menuMs / figures.pugixmlMs);
    return perRow;
}

}  // namespace

int main() {
    bench::BenchApp app;
    HelloWorld& scene = app.launch();  // on the shipped catalogue; the passes below read the generated ones
    PugixmlAtBest pugixml;
    std::printf("reference: %s; the file read by load_file\n", PugixmlAtBest::description());
    // many categories of few sounds: a pass costs the same per row whatever the count
    Catalogue hundred{100, 100, {}}, fiftyThousand{50000, 1, {}};
    for (Catalogue* catalogue : {&hundred, &fiftyThousand}) {
        const std::string bytes = generatedCatalogue(catalogue->categories, catalogue->sounds);
        testsupport::writeFile(catalogue->path(), bytes);
        pugixml.checkReadsAsOurReader(bytes);
    }
    const double hundredPerRow = print(hundred, measure(scene, pugixml, hundred, 10, 10));
    const double fiftyThousandPerRow = print(fiftyThousand, measure(scene, pugixml, fiftyThousand, 3, 3));
    bench::printRatio("parsePlistMenu per row, 50,000 rows / 100 rows", fiftyThousandPerRow / hundredPerRow, 1.3);
    return 0;
}
