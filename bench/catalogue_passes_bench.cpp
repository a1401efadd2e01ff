// The two passes over the category list at the end of loading (queueing the packs, drawing the
// menu's rows) on generated catalogues of 100 categories x 100 sounds and of 50,000 categories of
// one sound, each beside pugixml's DOM parse of the same file: a pass reads the catalogue afresh,
// but only its categories' own values.

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/GeneratedCatalogue.h"
#include "core/scene/HelloWorld.h"
#include "core/shell/AppShell.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The passes on a catalogue of this size, each beside pugixml's parse of the same file.
void measure(HelloWorld& scene, const testsupport::TempDir& data, int categories, int sounds, int runs) {
    const std::string path = data.file("download.plist");
    testsupport::writeFile(path, generatedCatalogue(categories, sounds));

    const double pugixml = medianMs(runs, [] {}, [&] {
        pugi::xml_document document;
        document.load_file(path.c_str());
    });
    const double queueing = medianMs(runs, [&] {
        scene.downloadQueue.clear();
        scene.downloadCount = 0;
    }, [&] { scene.isLoad(); });
    const double menu = medianMs(runs, [&] {
        scene.listScrollView->removeAllChildren();
        scene.scrollContent->removeAllChildren();
        scene.menuList->removeAllChildren();
        engine::AutoreleasePool::shared().drain();
    }, [&] { scene.parsePlistMenu(); });

    std::printf("== %d categories x %d sounds\n", categories, sounds);
    std::printf("pugixml DOM parse of the file:  median %.3f ms\n", pugixml);
    std::printf("isLoad (queue the packs):       median %.3f ms, %zu packs queued\n", queueing,
                scene.downloadQueue.size());
    std::printf("parsePlistMenu (rows built):    median %.3f ms, %zu nodes in the list\n", menu,
                scene.listScrollView->getChildrenCount());
    std::printf("isLoad / pugixml parse: %.2f\n", queueing / pugixml);
    std::printf("parsePlistMenu / pugixml parse: %.2f\n", menu / pugixml);
}

}  // namespace

int main() {
    testsupport::TempDir data;
    engine::FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
    engine::FileUtils::shared().setWritablePath(data.path());
    engine::setLogSink([](const std::string&) {});  // each pass asks an absent host for a pack

    AppShell shell;
    engine::Director::getInstance()->setOpenGLView(engine::GLView::create("bench", {450, 800}));
    if (!shell.run()) return 1;
    HelloWorld& scene = *SM::shared()->returnHello();
    measure(scene, data, 100, 100, 40);
    // many categories of few sounds: a pass costs the same per row whatever the count
    measure(scene, data, 50000, 1, 5);
    engine::Director::getInstance()->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
