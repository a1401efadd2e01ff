#include "bench/support/TapCycle.h"

#include <cstdio>
#include <string>

#include "bench/support/PugixmlAtBest.h"

namespace bench {

namespace {

// One tap with the finger at `at`: the press, the call, the frames until drawn and their count go
// into `sample` from `press` on.
void tap(engine::Vec2 at, Sample& sample, size_t press) {
    const Clock::time_point down = Clock::now();
    BenchApp::press(at);
    sample[press] = msSince(down);
    const Clock::time_point up = Clock::now();
    BenchApp::release(at);
    sample[press + 1] = msSince(up);
    const FramesDrawn drawn = framesUntilDrawn();
    sample[press + 2] = drawn.ms;
    sample[press + 3] = drawn.frames;
}

}  // namespace

TapCycle measureTapCycle(BenchApp& app, int categories, int sounds, int rounds, int runsPerRound) {
    const std::string bytes = app.installCatalogue(categories, sounds);
    const std::string path = app.cataloguePath();
    PugixmlAtBest pugixml;
    pugixml.checkReadsAsOurReader(bytes);

    HelloWorld& scene = app.launch();
    const engine::Node* row = scene.listScrollView->getChildByTag(0);
    if (!row || !scene.menuShown) fail("the menu shows no row for category 0");
    const engine::Vec2 rowAt = centreOf(*row);
    const engine::Vec2 backAt = centreOf(*scene.backMenu->getChildren().front());
    int tapFrames = 1, backFrames = 1;  // of the cycle before: what the run with no tap steps

    const TimedRun cycle = [&] {
        Sample sample(kTapCycleParts);
        sample[kNoTap] = stepFrames(tapFrames);
        tap(rowAt, sample, kTapPress);
        if (scene.menuShown || !scene.backMenu->isVisible()) fail("the tap did not open the category");
        sample[kNoTap] += stepFrames(backFrames);
        tap(backAt, sample, kBackPress);
        if (!scene.menuShown) fail("the back arrow did not bring the menu back");
        tapFrames = int(sample[kTapFrameCount]);
        backFrames = int(sample[kBackFrameCount]);
        sample[kCycle] = sample[kTapCall] + sample[kTapFrames] + sample[kBackCall] + sample[kBackFrames];
        return sample;
    };
    const TimedRun parse = timedWhole([&] {
        if (!pugixml.parseFile(path)) fail("pugixml did not parse the catalogue");
    });
    const std::vector<Series> series = alternate(rounds, runsPerRound, {cycle, parse});
    return {series[0], series[1].median(), bytes.size()};
}

void printTapCycle(const char* title, const TapCycle& figures) {
    const Series& c = figures.cycles;
    std::printf("== %s (%.2f MB)\n", title, double(figures.bytes) / (1024.0 * 1024.0));
    std::printf("  one pugixml parse of the file:           median %8.3f ms\n", figures.parseMs);
    std::printf(
        "  tap on the row, until the list is drawn: median %8.3f ms = touch end (parsePlistCategory) %.3f"
        " + %.0f frame(s) %.3f\n",
        c.median(kTapCall) + c.median(kTapFrames), c.median(kTapCall), c.median(kTapFrameCount), c.median(kTapFrames));
    std::printf(
        "  back arrow, until the menu is drawn:     median %8.3f ms = touch end (drawMenuAgain) %.3f"
        " + %.0f frame(s) %.3f\n",
        c.median(kBackCall) + c.median(kBackFrames), c.median(kBackCall), c.median(kBackFrameCount),
        c.median(kBackFrames));
    std::printf("  tap-and-back cycle:                      median %8.3f ms (min %.3f), %zu runs\n", c.median(kCycle),
                c.min(kCycle), c.samples.size());
    std::printf("  the same frames with no tap:             median %8.3f ms\n", c.median(kNoTap));
    std::printf(
        "  (before each touch end, the touch down and its frame while held: %.3f ms on the row, %.3f ms"
        " on the back arrow)\n",
        c.median(kTapPress), c.median(kBackPress));
}

}  // namespace bench
