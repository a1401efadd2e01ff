/*
 * Drives each frame and routes input. A step advances the clock, runs actions and then frame
 * updates, draws when the scene's fingerprint has changed or a redraw is due, and last drains the
 * autorelease pool. Drawing needs a view, a scene and a canvas, and is skipped while one is
 * missing. Window input comes in frame pixels, is turned into design points by the view, and goes
 * on to the touch dispatcher or, for a wheel, to a scroll view.
 */
#include "engine/app/Director.h"

#include <limits>

#include "engine/app/FrameFingerprint.h"
#include "engine/app/SceneDrawer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/DrawOrder.h"
#include "engine/ui/ScrollView.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director;  // lives as long as the process
    return director;
}

// Text is measured by estimate until setTextMeasurer replaces this one. Installing itself here
// makes the director the one that answers what nodes ask of the engine.
Director::Director() : m_textMeasurer(std::make_unique<EstimatingTextMeasurer>()) { NodeServices::install(this); }

void Director::setOpenGLView(GLView* view) { m_view = view; }

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) { m_runningScene = scene; }

void Director::step(float dt) {
    if (m_animating) {
        // Touches are stamped with this clock, which stands still while animation is stopped.
        m_totalTime += dt;
        // Actions and frame updates both run before the drawing, so the frame shows the state they
        // left.
        m_actionManager.update(dt);
        m_scheduler.update(dt);
        drawIfChanged();
    }
    // Drained after the drawing, so that autoreleased objects last through the frame, and outside
    // the condition, so that they do not pile up while animation is stopped.
    AutoreleasePool::shared().drain();
}

double Director::secondsUntilNextStep() const {
    if (!m_animating) return std::numeric_limits<double>::infinity();
    if (m_redrawNeeded || m_scheduler.hasTargets()) return 0;
    return m_actionManager.secondsUntilChange();
}

void Director::drawIfChanged() {
    if (!m_canvas || !m_runningScene || !m_view) return;
    // With a redraw due, the pass that only hashes is skipped. Otherwise the frame is hashed
    // without drawing, and drawn only when the hash differs.
    if (!m_redrawNeeded && fingerprint(false) == m_lastFingerprint) return;
    drawFrame();
}

// The canvas, scene and view must have been checked by the caller, as this and mapping dereference
// them.
uint64_t Director::fingerprint(bool draw) {
    FrameFingerprint fingerprint(*m_canvas, draw);
    fingerprint.beginFrame(mapping());
    drawTree(*m_runningScene, fingerprint);
    fingerprint.endFrame();
    return fingerprint.value();
}

Canvas::Mapping Director::mapping() const {
    return {m_view->getVisibleOrigin(), m_view->getVisibleSize(), m_view->getScale(), m_contentScaleFactor};
}

void Director::drawFrame() {
    if (!m_canvas || !m_runningScene || !m_view) return;
    // the fingerprint to compare the next frames with is the one the canvas answered as it drew
    m_lastFingerprint = fingerprint(true);
    m_redrawNeeded = false;
    ++m_drawnFrames;
}

void Director::purgeCachedData() {
    m_textureCache.removeUnusedTextures();
    FileUtils::shared().forgetWritableAnswers();
}

bool Director::saveScreenshot(const std::string& path) { return m_canvas && m_canvas->saveScreenshot(path); }

void Director::handleTouch(TouchPhase phase, int id, Vec2 framePixel) {
    if (!m_view) return;
    const Vec2 location = m_view->frameToDesign(framePixel);
    switch (phase) {
        case TouchPhase::Began: touchBegan(id, location); break;
        case TouchPhase::Moved: touchMoved(id, location); break;
        case TouchPhase::Ended: touchEnded(id, location); break;
        case TouchPhase::Cancelled: touchCancelled(id, location); break;
    }
}

void Director::handleWheel(Vec2 framePixel, float drag) {
    // The drag is a length, so it is scaled but not shifted by the visible origin: at a scale of
    // 2, 30 pixels are 15 design points.
    if (m_view) wheel(m_view->frameToDesign(framePixel), drag / m_view->getScale());
}

void Director::wheel(Vec2 location, float drag) {
    if (!m_runningScene) return;
    // the scroll view that would take a drag begun there over: the target itself, or the innermost
    // one around it
    Node* target = touchTargetAt(*m_runningScene, location);
    for (Node* node = target; node; node = node->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(node);
        if (view && view->interceptsTouches()) {
            view->scrollBy(location, location + Vec2(0, drag));
            return;
        }
    }
}

void Director::requestBack() {
    if (!m_runningScene) return;
    // The list holds references, so a node that an answer removes from the tree stays valid until
    // the loop has passed it.
    std::vector<RefPtr<Node>> nodes;
    auto collect = [&nodes](Node* node) { nodes.emplace_back(node); };
    visitInDrawOrder(m_runningScene.get(), collect);
    // Going backwards through the draw order asks the node drawn last, the topmost, first; the
    // first to answer true ends the search.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // an earlier node's answer may have changed the tree
        if ((*it)->isDescendantOf(m_runningScene.get()) && (*it)->onBackRequested()) return;
    }
}

void Director::touchBegan(int id, Vec2 location) {
    m_touchDispatcher.touchBegan(m_runningScene.get(), id, location, m_totalTime);
}

void Director::touchMoved(int id, Vec2 location) { m_touchDispatcher.touchMoved(id, location, m_totalTime); }

void Director::touchEnded(int id, Vec2 location) { m_touchDispatcher.touchEnded(id, location, m_totalTime); }

void Director::touchCancelled(int id, Vec2 location) { m_touchDispatcher.touchCancelled(id, location, m_totalTime); }

}  // namespace engine
