#pragma once

#include <cstdio>
#include <string>

#include "core/scene/HelloWorld.h"
#include "core/shell/AppShell.h"
#include "engine/render/SdlCanvas.h"
#include "tests/support/TestSupport.h"

namespace bench {

// Ends the bench with a message on standard error, for what makes its figures mean nothing.
[[noreturn]] void fail(const char* what);

// Makes the frame as the desktop host does when headless: a view of `width` x `height` pixels, an
// offscreen canvas of that size, texts measured in the real font.
void useOffscreenFrame(int width, int height);
engine::SdlCanvas& canvas();

// The frames that put a changed screen up: stepped until one makes no texture and sets no text.
struct FramesDrawn {
    double ms;   // of the frames that made something, at least the first
    int frames;  // how many those were
};
FramesDrawn framesUntilDrawn();
// `frames` frames, in milliseconds.
double stepFrames(int frames);

// The centre of a node, in design coordinates: where a finger taps it.
engine::Vec2 centreOf(const engine::Node& node);

// The whole app as the desktop host runs it headless: the shipped resources, the writable
// directory in a fresh temporary folder, an offscreen frame of 450 x 800, and every log line
// formatted and written, one write each as to standard error, to /dev/null.
class BenchApp {
public:
    BenchApp();
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // Starts the app (again) on the catalogue in the writable directory and leaves the start page:
    // the category menu is up, its first frames drawn. Exits with a message when it does not start.
    HelloWorld& launch();
    HelloWorld& scene() const { return *m_scene; }

    // Writes a generated catalogue with category 0 written last as download.plist, with the menu
    // images of every category and the pictures of category 0's sounds, and counts category 0's
    // pack as arrived: what its pack would have brought. Returns the file's bytes.
    std::string installCatalogue(int categories, int sounds);
    std::string cataloguePath() const { return data.file("download.plist"); }

    // A finger on `at` through the director's touch dispatcher: down, and its frame while held.
    static void press(engine::Vec2 at);
    // The finger lifted: where buttons act.
    static void release(engine::Vec2 at);

    testsupport::TempDir data;

private:
    AppShell m_shell;
    HelloWorld* m_scene = nullptr;
    std::FILE* m_log = nullptr;
};

}  // namespace bench
