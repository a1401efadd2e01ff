/*
 * Points the shared director at a new view and the temporary image folder, after which the test
 * steps frames by hand with the dt it chooses. Teardown ends the scene, drains the pool and then
 * purges the caches, while the folder still exists.
 */
#include "tests/support/EngineFixture.h"

namespace testsupport {

EngineFixture::EngineFixture() {
    writePng(resources.file("box.png"), 40, 20);
    writePng(resources.file("small.png"), 10, 10);
    writePng(resources.file("tall.png"), 20, 60);
    engine::FileUtils::shared().setResourceRoot(resources.path());
    engine::GLView* view = engine::GLView::create("test", {480, 320});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
    director()->setOpenGLView(view);
    director()->setContentScaleFactor(1);
    director()->startAnimation();
}

EngineFixture::~EngineFixture() {
    director()->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
    director()->purgeCachedData();
}

engine::Scene* EngineFixture::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    return scene;
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->step(dt);
}

void EngineFixture::tap(float x, float y) {
    director()->touchBegan(0, {x, y});
    // A frame runs with the touch down before it ends; both events carry id 0 so they pair up.
    step(1);
    director()->touchEnded(0, {x, y});
    step(1);
}

}  // namespace testsupport
