/*
 * Sets up and drives the real app for the benches: the shared director gets an offscreen canvas,
 * log lines go to a sink on /dev/null, and files come from the shipped folders and a temporary
 * one. A bench may install a catalogue, then launches the app, then presses, releases and steps
 * frames by hand, each step being given a fixed 1/60 s. The director, the settings and the
 * autorelease pool are process-wide, so their state outlasts a single launch.
 */
#include "bench/support/BenchApp.h"

#include <cstdlib>
#include <memory>

#include "bench/support/GeneratedCatalogue.h"
#include "bench/support/Timing.h"
#include "core/settings/UserSettings.h"
#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SdlFonts.h"

namespace bench {

namespace {
constexpr float kFrame = 1.f / 60;
constexpr int kMostFrames = 60;
}  // namespace

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

void useOffscreenFrame(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<engine::SdlCanvas> offscreen = engine::SdlCanvas::createOffscreen(width, height);
    if (!offscreen) fail("no offscreen frame could be made");
    director->setOpenGLView(engine::GLView::create("bench", offscreen->frameSize()));
    director->setTextMeasurer(std::make_unique<engine::SdlTextMeasurer>(
        [] { return engine::Director::getInstance()->getContentScaleFactor(); }));
    director->setCanvas(std::move(offscreen));
}

// The cast is unchecked, so useOffscreenFrame must have run first and the director must still hold
// that canvas.
engine::SdlCanvas& canvas() { return *static_cast<engine::SdlCanvas*>(engine::Director::getInstance()->getCanvas()); }

// Frame 0 counts even if it makes nothing; the first quiet frame after it ends the loop and is
// left out. If frames 0 and 1 make textures and frame 2 does not, the result is 2 frames and their
// summed time.
FramesDrawn framesUntilDrawn() {
    FramesDrawn drawn{0, 0};
    for (int frame = 0; frame < kMostFrames; ++frame) {
        // Copied, since the step below moves the canvas's counters on.
        const engine::SdlCanvas::Stats before = canvas().stats();
        const Clock::time_point start = Clock::now();
        engine::Director::getInstance()->step(kFrame);
        const double ms = msSince(start);
        const engine::SdlCanvas::Stats& after = canvas().stats();
        const bool madeSomething =
            after.texturesCreated != before.texturesCreated || after.textsRendered != before.textsRendered;
        if (frame > 0 && !madeSomething) return drawn;
        drawn.ms += ms;
        ++drawn.frames;
    }
    fail("the screen was still changing after 60 frames");
}

double stepFrames(int frames) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(kFrame);
    return msSince(start);
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Rect box = node.getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

BenchApp::BenchApp() : m_log(std::fopen("/dev/null", "w")) {
    if (!m_log) fail("cannot open /dev/null for the log");
    std::setvbuf(m_log, nullptr, _IONBF, 0);
    engine::setLogSink([log = m_log](const std::string& line) { std::fprintf(log, "%s\n", line.c_str()); });
    engine::FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
    engine::FileUtils::shared().setContentRoot(SOUNDBOARD_CONTENT_DIR);
    engine::FileUtils::shared().setWritablePath(data.path());
    useOffscreenFrame(450, 800);
    engine::Director::getInstance()->startAnimation();
}

// The sink holds the raw file pointer, so it is cleared before the file is closed, and only after
// the scene and the pool's objects have gone, as they may still log.
BenchApp::~BenchApp() {
    engine::Director::getInstance()->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
    engine::setLogSink(nullptr);
    std::fclose(m_log);
}

// scene() dereferences a null pointer until this has succeeded once.
HelloWorld& BenchApp::launch() {
    m_scene = m_shell.run() ? SM::shared()->returnHello() : nullptr;
    if (!m_scene) fail("the app did not start");
    m_scene->endLoadSettigs();
    m_scene->onClouseStartOkno(m_scene);
    framesUntilDrawn();
    return *m_scene;
}

std::string BenchApp::installCatalogue(int categories, int sounds) {
    std::string bytes = generatedCatalogue(categories, sounds, CategoryOrder::FirstWrittenLast);
    testsupport::writeFile(cataloguePath(), bytes);
    writeCatalogueImages(data.path(), SOUNDBOARD_CONTENT_DIR, categories, sounds, 0);
    UserSettings::shared()->setStringForKey("download", "#0");
    return bytes;
}

void BenchApp::press(engine::Vec2 at) {
    engine::Director::getInstance()->touchBegan(0, at);
    engine::Director::getInstance()->step(kFrame);
}

// No frame is stepped here, so the caller can time those that follow the lift.
void BenchApp::release(engine::Vec2 at) { engine::Director::getInstance()->touchEnded(0, at); }

}  // namespace bench
