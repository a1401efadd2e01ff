/*
 * Runs the app shell against the real resource and content directories, while what it writes goes
 * to a temporary folder. The constructor sets the paths and launch() starts the shell, so launch()
 * has to come before scene(), which dereferences a pointer that is null until then. After that a
 * test steps frames, taps, and searches the node tree.
 */
#include "tests/support/SceneFixture.h"

#include "core/shell/SM.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistWriter.h"

namespace testsupport {

SceneFixture::SceneFixture() {
    engine::FileUtils::shared().setResourceRoot(SOUNDBOARD_RESOURCE_DIR);
    engine::FileUtils::shared().setContentRoot(SOUNDBOARD_CONTENT_DIR);
    engine::FileUtils::shared().setWritablePath(data.path());
    engine::Director::getInstance()->startAnimation();
}

SceneFixture::~SceneFixture() {
    // The scene is let go and the pool drained here, while m_shell and the data folder still
    // exist; members are destroyed only after this body.
    engine::Director::getInstance()->runWithScene(nullptr);
    engine::AutoreleasePool::shared().drain();
}

void SceneFixture::launch(engine::Size frame) {
    // The view is set before the shell runs, so that the frame size is there when the scene is
    // built.
    engine::Director::getInstance()->setOpenGLView(engine::GLView::create("test", frame));
    // A fatal failure returns from launch() only, leaving m_scene null.
    ASSERT_TRUE(m_shell.run());
    m_scene = SM::shared()->returnHello();
    ASSERT_NE(m_scene, nullptr);
}

void SceneFixture::writeCatalogue(const std::vector<std::pair<std::string, std::string>>& categories) {
    engine::PlistValue root;
    for (size_t i = 0; i < categories.size(); ++i) {
        engine::PlistValue category;
        category.set("file_in_device", engine::PlistValue::text(categories[i].first));
        category.set("name_in_menu", engine::PlistValue::text(categories[i].second));
        category.set("image", engine::PlistValue::text("icon_memes.png"));
        category.set("archive", engine::PlistValue::text("pack_" + std::to_string(i) + ".zip"));
        category.set("name_sounds", engine::PlistValue::dictionary());
        // Keys count from "0" in the order given, and the archive uses the same number: the second
        // category is "1" with pack_1.zip.
        root.set(std::to_string(i), std::move(category));
    }
    writeFile(data.file("download.plist"), engine::writePlist(root));
}

void SceneFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.f / 60);
}

void SceneFixture::tap(float x, float y) {
    engine::Director::getInstance()->touchBegan(0, {x, y});
    step();
    engine::Director::getInstance()->touchEnded(0, {x, y});
    step();
}

void SceneFixture::collect(engine::Node& node, const std::function<void(engine::Node*)>& visit) {
    // A parent is visited before its children, so results start with the root if it matches.
    visit(&node);
    for (const auto& child : node.getChildren()) collect(*child, visit);
}

std::vector<engine::Label*> SceneFixture::labelsWithText(engine::Node& root, const std::string& text) const {
    std::vector<engine::Label*> labels;
    for (engine::Node* node : find(root, [&](engine::Node* n) {
             auto* label = dynamic_cast<engine::Label*>(n);
             return label && label->getString() == text;
         })) {
        // The predicate has let through only nodes that are labels, so the static cast holds.
        labels.push_back(static_cast<engine::Label*>(node));
    }
    return labels;
}

}  // namespace testsupport
