/*
 * Sets up what the app shows and sounds itself through: an SDL canvas, offscreen or in a window,
 * then a view of the same frame size, a text measurer and the audio output, handed to the director
 * and the audio player.
 */
#include "engine/app/Display.h"

#include <memory>

#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ThreadOpenedOutput.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlFonts.h"

namespace engine {

bool openDisplay(const DisplayOptions& options) {
    const int width = int(options.frameSize.width), height = int(options.frameSize.height);
    const std::string icon = options.icon.empty() ? "" : FileUtils::shared().fullPathForFilename(options.icon);
    std::unique_ptr<SdlCanvas> canvas =
        options.headless ? SdlCanvas::createOffscreen(width, height)
                         : SdlCanvas::createWindow({options.title, icon, width, height}, GLView::getGLContextAttrs());
    // Nothing has been installed yet, so a failure leaves the director and the audio player as
    // they were.
    if (!canvas) return false;
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::create(options.title, canvas->frameSize()));
    // The factor is passed as a function, since the app can still set it after this.
    director->setTextMeasurer(
        std::make_unique<SdlTextMeasurer>([] { return Director::getInstance()->getContentScaleFactor(); }));
    // The canvas is given away here, so its frame size has to be read before.
    director->setCanvas(std::move(canvas));
    // after the frame, so that SDL's display and events are started before its sound starts on
    // another thread
    AudioPlayer::shared().setBackend(std::make_unique<ThreadOpenedOutput>(options.audioDevice));
    return true;
}

}  // namespace engine
