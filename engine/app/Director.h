#pragma once

#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/app/GLView.h"
#include "engine/app/Scheduler.h"
#include "engine/app/TextureCache.h"
#include "engine/app/TouchDispatcher.h"
#include "engine/base/TouchPhase.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/NodeServices.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Runs the scene: owns the view, the running scene, the frame step (actions, frame updates, the
// autorelease pool) and the touch entry points. One for the process.
class Director : public NodeServices {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view.get(); }
    void setContentScaleFactor(float scale) { m_contentScaleFactor = scale; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // The design canvas (the view's design resolution).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }

    // The frame loop: while stopped, steps do nothing but drain the autorelease pool.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // One frame of dt seconds: actions and frame updates run, then the scene is drawn if what it
    // would show differs from the last frame drawn (or a redraw was asked for).
    void step(float dt);
    // How long the frame loop may sleep before a step would do anything: 0 while a frame update, an
    // action that moves or a redraw is due, the rest of the shortest wait otherwise, and infinity
    // when nothing runs. Touches and the host's callbacks wake the loop on their own.
    double secondsUntilNextStep() const;
    // Seconds of frames stepped so far.
    double getTotalTime() const { return m_totalTime; }

    // Where frames are drawn; none draws nothing (the model still runs).
    void setCanvas(std::unique_ptr<Canvas> canvas) {
        m_canvas = std::move(canvas);
        m_redrawNeeded = true;
    }
    Canvas* getCanvas() const { return m_canvas.get(); }
    // Draws the running scene now, changed or not.
    void drawFrame();
    // The window lost its picture (exposed, resized): the next step draws whatever it shows.
    void setNeedsRedraw() { m_redrawNeeded = true; }
    // Frames drawn on the canvas so far.
    uint64_t getDrawnFrameCount() const { return m_drawnFrames; }
    // The last drawn frame as PNG; false without a canvas or when the file cannot be written.
    bool saveScreenshot(const std::string& path);

    // A touch in frame pixels (origin at the top-left), as windows report them.
    void handleTouch(TouchPhase phase, int id, Vec2 framePixel);
    // Touches in design coordinates, for the running scene.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // A wheel turned over a frame pixel, as windows report it; `drag` in frame pixels (see wheel).
    void handleWheel(Vec2 framePixel, float drag);
    // A wheel turned over a design point: the scroll view a touch there would reach moves as a
    // drag of `drag` design points up (below 0: down) would move it, held at its ends, with no
    // fling after. Nothing scrolls where no scroll view would take the touch.
    void wheel(Vec2 location, float drag);
    // A back key: offered to the running scene's nodes (Node::onBackRequested).
    void requestBack();

    // Drops the textures no node holds any more, and what was found in the writable directory:
    // what is loaded after a purge is looked up afresh.
    void purgeCachedData();
    TextureCache& getTextureCache() { return m_textureCache; }
    ActionManager& getActionManager() { return m_actionManager; }
    Scheduler& getScheduler() { return m_scheduler; }
    void setTextMeasurer(std::unique_ptr<TextMeasurer> measurer) { m_textMeasurer = std::move(measurer); }

    // What nodes ask of the engine.
    void runAction(Node* target, Action* action) override { m_actionManager.addAction(action, target); }
    void stopAllActions(Node* target) override { m_actionManager.removeAllActionsFromTarget(target); }
    size_t runningActionCount(const Node* target) const override { return m_actionManager.runningActionCount(target); }
    void scheduleUpdate(Node* target) override { m_scheduler.scheduleUpdate(target); }
    void unscheduleUpdate(Node* target) override { m_scheduler.unscheduleUpdate(target); }
    RefPtr<Texture> texture(const std::string& path) override { return m_textureCache.texture(path); }
    float contentScaleFactor() const override { return m_contentScaleFactor; }
    Size measureText(const TextStyle& style, const std::string& text) override {
        return m_textMeasurer->measure(style, text);
    }
    Size windowSize() const override { return getWinSize(); }

private:
    Director();
    void drawIfChanged();
    // What the running scene draws, as one hash; it is drawn on the canvas too with `draw`.
    uint64_t fingerprint(bool draw);
    Canvas::Mapping mapping() const;

    RefPtr<GLView> m_view;
    RefPtr<Scene> m_runningScene;
    float m_contentScaleFactor = 1;
    bool m_animating = true;
    bool m_redrawNeeded = true;
    uint64_t m_lastFingerprint = 0;
    uint64_t m_drawnFrames = 0;
    double m_totalTime = 0;
    ActionManager m_actionManager;
    Scheduler m_scheduler;
    TextureCache m_textureCache;
    TouchDispatcher m_touchDispatcher;
    std::unique_ptr<TextMeasurer> m_textMeasurer;
    std::unique_ptr<Canvas> m_canvas;
};

}  // namespace engine
