// Opening a category: the catalogue read and the category's rows built (parsePlistCategory), beside
// pugixml's DOM parse of the same file. The last category of a catalogue of 100 categories x 100
// sounds, whose other categories' records are passed over, and the one category of a catalogue of
// 1,000 sounds, which must be read whole. The pictures are in the writable directory and already in
// the texture cache, as when a category is opened again. Texts are measured twice over: by the
// engine's estimate, as the other benches do, and in the real font, as the running app does.

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/GeneratedCatalogue.h"
#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "core/shell/AppShell.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SdlFonts.h"
#include "tests/support/TestSupport.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double pugixmlMs;
    double readMs;  // the catalogue read alone
    double estimatedMs;
    double fontMs;
    size_t rowNodes;
};

// Opens category `category` of a generated catalogue of `categories` x `sounds`. Each figure is
// the median of its own series of runs, as the other catalogue benches take theirs: the parse's
// time swings with the allocator's state, which runs of different work in turn would change.
Figures measure(const testsupport::TempDir& data, int categories, int sounds, int category) {
    const std::string path = data.file("download.plist");
    testsupport::writeFile(path, generatedCatalogue(categories, sounds));
    std::filesystem::create_directories(data.file("pictures"));
    for (int s = 0; s < sounds; ++s) {
        testsupport::writePng(data.file("pictures/" + std::to_string(category) + "_" + std::to_string(s) + ".png"),
                              145, 145, 0x3b6fb0ff);
    }
    HelloWorld& scene = *SM::shared()->returnHello();
    const engine::RefPtr<engine::Node> row = engine::Node::create();
    row->setTag(category);
    engine::Director* director = engine::Director::getInstance();
    constexpr int kRuns = 30;
    const auto series = [](const std::function<void()>& prepare, const std::function<void()>& run) {
        std::vector<double> times;
        for (int i = 0; i < kRuns; ++i) {
            prepare();
            const auto start = std::chrono::steady_clock::now();
            run();
            times.push_back(msSince(start));
        }
        return median(times);
    };
    const auto opening = [&](std::unique_ptr<engine::TextMeasurer> measurer) {
        director->setTextMeasurer(std::move(measurer));
        scene.parsePlistCategory(row.get());  // loads the pictures and the font once
        return series([] { engine::AutoreleasePool::shared().drain(); }, [&] { scene.parsePlistCategory(row.get()); });
    };

    Figures figures{};
    figures.pugixmlMs = series([] {}, [&] {
        pugi::xml_document document;
        document.load_file(path.c_str());
    });
    figures.readMs = series([] {}, [&] {
        if (Catalogue::chooseWithSoundsOf(data.path(), category).categoryCount() != categories) std::abort();
    });
    figures.estimatedMs = opening(std::make_unique<engine::EstimatingTextMeasurer>());
    figures.fontMs = opening(std::make_unique<engine::SdlTextMeasurer>(
        [] { return engine::Director::getInstance()->getContentScaleFactor(); }));
    figures.rowNodes = scene.listScrollView->getChildrenCount();
    return figures;
}

void print(const char* title, const Figures& figures) {
    std::printf("%s (%zu nodes in the list)\n", title, figures.rowNodes);
    std::printf("  pugixml DOM parse of the file:                        median %8.3f ms\n", figures.pugixmlMs);
    std::printf("  the catalogue read alone:                             median %8.3f ms\n", figures.readMs);
    std::printf("  parsePlistCategory, texts estimated:                  median %8.3f ms\n", figures.estimatedMs);
    std::printf("  parsePlistCategory, texts measured in the font:       median %8.3f ms\n", figures.fontMs);
    std::printf("  parsePlistCategory / pugixml parse: %.2f (texts estimated), %.2f (in the font); read alone %.2f\n",
                figures.estimatedMs / figures.pugixmlMs, figures.fontMs / figures.pugixmlMs,
                figures.readMs / figures.pugixmlMs);
}

}  // namespace

int main() {
    testsupport::TempDir data;
    engine::FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
    engine::FileUtils::shared().setWritablePath(data.path());
    engine::setLogSink([](const std::string&) {});

    AppShell shell;
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("bench", {450, 800}));
    if (!shell.run()) return 1;
    UserSettings::shared()->setStringForKey("unlock", "");

    print("the last category of 100 categories x 100 sounds", measure(data, 100, 100, 99));
    print("the one category of a catalogue of 1,000 sounds", measure(data, 1, 1000, 0));
    director->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
