/*
 * Drives the app with presses and releases, and times the taps that open category 0 and go back to
 * the menu, in turn with pugixml parsing the same file. Both measurements install a catalogue,
 * check that the two readers agree on it, launch the app once and hand alternate() a closure that
 * fills one Sample a run. A run has to start and end with the menu up, because the next one taps
 * the same two points, so each closure goes back and checks the screen after either tap.
 */
#include "bench/support/TapCycle.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/PugixmlAtBest.h"

namespace bench {

namespace {

// One tap with the finger at `at`: the press and its frame, the call, the frames until drawn and
// their count go into `sample` from `press` on; returns the whole tap.
double tap(engine::Vec2 at, Sample& sample, size_t press) {
    // The four slots from `press` on are press, call, frames, frame count: the order that follows
    // kTapPress, kBackPress and kChangedPress in their enums, so a part inserted among them would
    // shift the figures.
    const Clock::time_point down = Clock::now();
    BenchApp::press(at);
    sample[press] = msSince(down);
    const Clock::time_point up = Clock::now();
    BenchApp::release(at);
    sample[press + 1] = msSince(up);
    const FramesDrawn drawn = framesUntilDrawn();
    sample[press + 2] = drawn.ms;
    sample[press + 3] = drawn.frames;
    // The count at `press + 3` stays out of the sum, being frames and not milliseconds.
    return sample[press] + sample[press + 1] + sample[press + 2];
}

// The app started on a generated catalogue, the menu up: where a finger finds category 0's row and
// the back arrow.
struct Menu {
    HelloWorld& scene;
    // Taken once at launch and used for every run, so they hold only while the menu and the arrow
    // come back in the same place.
    engine::Vec2 rowAt, backAt;
};

Menu launchOn(BenchApp& app) {
    HelloWorld& scene = app.launch();
    const engine::Node* row = scene.listScrollView->getChildByTag(0);
    if (!row || !scene.menuShown) fail("the menu shows no row for category 0");
    return {scene, centreOf(*row), centreOf(*scene.backMenu->getChildren().front())};
}

void checkOpened(const HelloWorld& scene) {
    // The arrow has to be visible too, since the next tap lands on it.
    if (scene.menuShown || !scene.backMenu->isVisible()) fail("the tap did not open the category");
}

void checkBack(const HelloWorld& scene) {
    if (!scene.menuShown) fail("the back arrow did not bring the menu back");
}

// One parse of the file by the reference, as the app reads it: from the file.
TimedRun parseOf(PugixmlAtBest& pugixml, const std::string& path) {
    // `pugixml` is held by reference and must outlive the run; a parse that fails ends in fail(),
    // so that its short time does not count as a figure.
    return timedWhole([&pugixml, path] {
        if (!pugixml.parseFile(path)) fail("pugixml did not parse the catalogue");
    });
}

}  // namespace

TapCycle measureTapCycle(BenchApp& app, int categories, int sounds, int rounds, int runsPerRound) {
    const std::string bytes = app.installCatalogue(categories, sounds);
    const std::string path = app.cataloguePath();
    PugixmlAtBest pugixml;
    pugixml.checkReadsAsOurReader(bytes);

    const Menu menu = launchOn(app);
    // The starting 1s serve only the first warm-up run, whose sample alternate() drops.
    int tapFrames = 1, backFrames = 1;  // of the cycle before: what the run with no tap steps

    const TimedRun cycle = [&] {
        Sample sample(kTapCycleParts);
        // the frame while the finger is held, and those until drawn
        sample[kNoTap] = stepFrames(1 + tapFrames);
        const double tapMs = tap(menu.rowAt, sample, kTapPress);
        checkOpened(menu.scene);
        // Stepped with the list open, as the first part was with the menu up: after a cycle of 3
        // and 2 frames, the run with no tap steps 4 + 3 = 7.
        sample[kNoTap] += stepFrames(1 + backFrames);
        const double backMs = tap(menu.backAt, sample, kBackPress);
        checkBack(menu.scene);
        tapFrames = int(sample[kTapFrameCount]);
        backFrames = int(sample[kBackFrameCount]);
        sample[kCycle] = tapMs + backMs;
        return sample;
    };
    const TimedRun parse = parseOf(pugixml, path);
    const std::vector<Series> series = alternate(rounds, runsPerRound, {cycle, parse});
    return {series[0], series[1].median(), bytes.size()};
}

void printTapCycle(const char* title, const TapCycle& figures) {
    // Each part's median is taken on its own, so a tap's total here is a sum of medians, not the
    // median of whole taps: presses of 1, 2, 3 with calls of 5, 1, 2 give 2 + 2 = 4, where the
    // whole taps 6, 3, 5 have a median of 5.
    const Series& c = figures.cycles;
    std::printf("== %s (%.2f MB)\n", title, double(figures.bytes) / (1024.0 * 1024.0));
    std::printf("  one pugixml parse of the file:           median %8.3f ms\n", figures.parseMs);
    std::printf(
        "  tap on the row, until the list is drawn: median %8.3f ms = touch down and its frame %.3f + touch end"
        " (parsePlistCategory) %.3f + %.0f frame(s) %.3f\n",
        c.median(kTapPress) + c.median(kTapCall) + c.median(kTapFrames), c.median(kTapPress), c.median(kTapCall),
        c.median(kTapFrameCount), c.median(kTapFrames));
    std::printf(
        "  back arrow, until the menu is drawn:     median %8.3f ms = touch down and its frame %.3f + touch end"
        " (drawMenuAgain) %.3f + %.0f frame(s) %.3f\n",
        c.median(kBackPress) + c.median(kBackCall) + c.median(kBackFrames), c.median(kBackPress), c.median(kBackCall),
        c.median(kBackFrameCount), c.median(kBackFrames));
    std::printf("  tap-and-back cycle, every frame:         median %8.3f ms (min %.3f), %zu runs\n", c.median(kCycle),
                c.min(kCycle), c.samples.size());
    std::printf("  the same frames with no tap:             median %8.3f ms\n", c.median(kNoTap));
}

TapAfterChange measureTapAfterChange(BenchApp& app, int categories, int sounds, int rounds, int runsPerRound) {
    const std::string bytes = app.installCatalogue(categories, sounds);
    const std::string versions[2] = {bytes, bytes + "\n"};
    const std::string path = app.cataloguePath(), part = path + ".part";
    PugixmlAtBest pugixml;
    for (const std::string& version : versions) pugixml.checkReadsAsOurReader(version);

    const Menu menu = launchOn(app);
    // The catalogue installed is versions[0], so the first run has to write versions[1] to change
    // anything; after that they take turns.
    size_t next = 1;
    const TimedRun changedTap = [&] {
        // Written beside the file and renamed before the tap starts, so that neither step is in
        // the tap's time.
        testsupport::writeFile(part, versions[next]);
        std::filesystem::rename(part, path);
        next = 1 - next;
        Sample sample(kTapAfterChangeParts);
        sample[kChangedTap] = tap(menu.rowAt, sample, kChangedPress);
        checkOpened(menu.scene);
        // The way back is only there to restore the menu; its figures go into a sample that is
        // dropped.
        Sample back(kTapAfterChangeParts);
        tap(menu.backAt, back, kChangedPress);
        checkBack(menu.scene);
        return sample;
    };
    const TimedRun parse = parseOf(pugixml, path);
    const std::vector<Series> series = alternate(rounds, runsPerRound, {changedTap, parse});
    return {series[0], series[1].median(), bytes.size()};
}

void printTapAfterChange(const char* title, const TapAfterChange& figures) {
    // The tap's figure here is the median of whole taps, so the parts printed after it need not
    // add up to it.
    const Series& t = figures.taps;
    std::printf("== %s (%.2f MB), just after download.plist changed\n", title,
                double(figures.bytes) / (1024.0 * 1024.0));
    std::printf("  one pugixml parse of the file:           median %8.3f ms\n", figures.parseMs);
    std::printf(
        "  tap on the row, until the list is drawn: median %8.3f ms (min %.3f) = touch down and its frame %.3f +"
        " touch end (parsePlistCategory) %.3f + %.0f frame(s) %.3f, %zu runs\n",
        t.median(kChangedTap), t.min(kChangedTap), t.median(kChangedPress), t.median(kChangedCall),
        t.median(kChangedFrameCount), t.median(kChangedFrames), t.samples.size());
}

}  // namespace bench
