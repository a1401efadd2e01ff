/*
 * Sets up the view, fits the 480 by 320 design canvas to it and starts the scene. The design size
 * and the content scale are set before the scene is created, so that it is built with both in
 * place. Animation stops in the background and resumes in the foreground.
 */
#include "core/shell/AppShell.h"

#include <algorithm>

#include "core/scene/HelloWorld.h"
#include "engine/app/Director.h"

namespace {

struct ReferenceSize {
    float width;
    float height;
};

// design points
constexpr ReferenceSize designSize{480, 320};
constexpr ReferenceSize smallReference{480, 320};
constexpr ReferenceSize mediumReference{1024, 768};
constexpr ReferenceSize largeReference{2048, 1536};

// The reference whose quotients over the design size set the scale, taking the smaller quotient.
float scaleFor(const ReferenceSize& reference) {
    // The large reference gives min(1536/320, 2048/480) = min(4.8, 4.27), about 4.27; the medium
    // one gives about 2.13 and the small one 1.
    return std::min(reference.height / designSize.height, reference.width / designSize.width);
}

}  // namespace

AppShell::~AppShell() = default;

void AppShell::initGLContextAttrs() { engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool AppShell::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view that is already set is kept.
    if (!view) {
        view = engine::GLView::create("TestGame");
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(designSize.width, designSize.height, engine::ResolutionPolicy::NoBorder);

    const float frameHeight = view->getFrameSize().height;
    // The bounds are exclusive: a frame 768 high still takes the medium reference, one 769 high
    // the large one.
    if (frameHeight > mediumReference.height) {
        director->setContentScaleFactor(scaleFor(largeReference));
    } else if (frameHeight > smallReference.height) {
        director->setContentScaleFactor(scaleFor(mediumReference));
    } else {
        director->setContentScaleFactor(scaleFor(smallReference));
    }

    director->runWithScene(HelloWorld::createScene());
    return true;
}

void AppShell::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppShell::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
