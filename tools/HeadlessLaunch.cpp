// Starts the app as the host would, without a display: start hook, launch, two seconds of frames.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Display.h"
#include "engine/app/StartHook.h"
#include "engine/io/FileUtils.h"

int main(int argc, char** argv) {
    std::string data = argc > 1 ? argv[1] : "";
    if (data.empty()) {
        const char* home = std::getenv("HOME");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        // An empty XDG_DATA_HOME counts as unset. With HOME=/home/u this gives
        // /home/u/.local/share/soundboard, and without HOME a path under the current folder.
        data = xdg && *xdg ? std::string(xdg) + "/soundboard" : std::string(home ? home : ".") + "/.local/share/soundboard";
    }
    // Done before the start hook and launch, so that the writable path already exists when they
    // run.
    std::filesystem::create_directories(data);
    engine::FileUtils::shared().setWritablePath(data);

    applicationStartHook(nullptr);
    if (!engine::Application::getInstance()->run([] { engine::openDisplay({}); })) return 1;
    engine::Director* director = engine::Director::getInstance();
    // 120 steps of 1/60 s make two seconds of scene time, however long the loop itself takes.
    for (int frame = 0; frame < 120; ++frame) director->step(1.f / 60);
    std::printf("scene running, frame %.0f x %.0f, content scale %.4f, settings in %s\n",
                director->getOpenGLView()->getFrameSize().width, director->getOpenGLView()->getFrameSize().height,
                director->getContentScaleFactor(), engine::FileUtils::shared().getWritablePath().c_str());
    return 0;
}
