// The cost of one frame (actions, updates and an offscreen render at 450 x 800) of a scroll view of
// 20 rows against one of 1,000 and one of 10,000 rows, each row a sprite, two labels and a button,
// as a sound list is built; only the rows in view are walked and drawn, so all should cost about the
// same. Also the textures made and texts set during 300 steady frames, which should be none.

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/BenchApp.h"
#include "bench/support/Timing.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Director;

engine::ScrollView* buildList(int rows) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({67, 104, 157, 235}, 480, 320));
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({480, 278.4f});
    view->setBackgroundColor({255, 255, 255});
    const float rowHeight = 278.4f * 0.2f;
    view->setInnerContainerSize({480, rowHeight * float(rows)});
    view->scrollToTop();
    for (int i = 0; i < rows; ++i) {
        const float y = rowHeight * (float(rows - i) - 0.5f);
        engine::Sprite* picture = engine::Sprite::create("picture.png");
        picture->setPosition(168, y);
        view->addChild(picture, 2);
        auto* author = engine::Label::createWithTTF("Автор " + std::to_string(i), "fonts/arial.ttf", 7);
        author->setAnchorPoint({0, 1});
        author->setPosition(192, y - 10);
        view->addChild(author, 2);
        auto* text = engine::Label::createWithTTF("Текст звука номер " + std::to_string(i), "fonts/arial.ttf", 9);
        text->setAnchorPoint({0, 1});
        text->setPosition(192, y + 18);
        text->setWidth(90);
        view->addChild(text, 2);
        engine::Button* strip = engine::Button::create("strip.png", "strip.png");
        strip->setTouchEnabled(true);
        strip->setPosition(231, y);
        view->addChild(strip, 1);
    }
    scene->addChild(view);
    Director::getInstance()->runWithScene(scene);
    return view;
}

struct Figures {
    double medianMs;
    int textures;
    int texts;
};

Figures measure(int rows) {
    engine::Node* inner = buildList(rows)->getInnerContainer();
    // the list moves a point up and down, so that each frame is drawn and shows the same rows
    const float top = inner->getPositionY();
    bool raised = false;
    const auto nudgedFrame = [&] {
        raised = !raised;
        inner->setPosition(0, top + (raised ? 1.f : 0.f));
        bench::stepFrames(1);
    };
    for (int i = 0; i < 10; ++i) nudgedFrame();  // the first frames make the textures
    const engine::SdlCanvas::Stats& stats = bench::canvas().stats();
    const int textures = stats.texturesCreated, texts = stats.textsRendered;
    const bench::Series frames = bench::repeat(300, bench::timedWhole(nudgedFrame));
    return {frames.median(), stats.texturesCreated - textures, stats.textsRendered - texts};
}

}  // namespace

int main() {
    testsupport::TempDir resources;
    std::filesystem::create_directory(resources.file("fonts"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                               resources.file("fonts/arial.ttf"));
    testsupport::writePng(resources.file("picture.png"), 160, 160, 0x3b6fb0ff);
    testsupport::writePng(resources.file("strip.png"), 768, 200, 0xf4f6faff);
    engine::FileUtils::shared().setResourceRoot(resources.path());

    bench::useOffscreenFrame(450, 800);
    Director* director = Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
    director->setContentScaleFactor(2048.f / 480);

    const Figures small = measure(20);
    const Figures large = measure(1000);
    const Figures huge = measure(10000);
    std::printf("frame, 20 rows:      median %.3f ms\n", small.medianMs);
    std::printf("frame, 1,000 rows:   median %.3f ms\n", large.medianMs);
    std::printf("frame, 10,000 rows:  median %.3f ms\n", huge.medianMs);
    std::printf(
        "textures made / texts set during 300 steady frames: %d / %d (20 rows), %d / %d (1,000 rows),"
        " %d / %d (10,000 rows) (target: none)\n",
        small.textures, small.texts, large.textures, large.texts, huge.textures, huge.texts);
    std::printf("frame cost 1,000 rows / 20 rows: %.2f\n", large.medianMs / small.medianMs);
    bench::printRatio("frame cost 10,000 rows / 20 rows", huge.medianMs / small.medianMs, 1.2);
    director->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
