/*
 * Checks that the director draws a frame only when the picture has changed, and that timed actions
 * still come on time when the loop sleeps between them. The fixture builds a small still scene,
 * and the tests compare the count of drawn frames before and after a number of steps. Some step at
 * a fixed frame rate; others let the director say how long it may wait and take that wait as a
 * single step. A first step usually comes before counting, so that drawing the new scene is not
 * taken for a change. The last case covers the order in which nodes are offered a back request.
 */
#include "engine/app/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/RenderFixture.h"

namespace {

constexpr float kFrame = 1.f / 60;

class DirectorTest : public testsupport::RenderFixture {
protected:
    DirectorTest() {
        engine::Scene* scene = runEmptyScene();
        layer = engine::ColorLayer::create({0, 0, 80, 255}, 480, 320);
        scene->addChild(layer);
        sprite = engine::Sprite::create("box.png");
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        label = engine::Label::createWithTTF("still", "fonts/arial.ttf", 20);
        label->setPosition(240, 200);
        scene->addChild(label);
    }
    uint64_t drawn() const { return director()->getDrawnFrameCount(); }
    // Steps as the live frame loop does: a frame while something moves, else one step over the
    // whole wait the director allows. The steps taken until `seconds` have passed.
    int sleepThrough(double seconds) {
        int steps = 0;
        for (double passed = 0;;) {
            const double idle = director()->secondsUntilNextStep();
            const double dt = idle > 0 ? idle : kFrame;
            // The small tolerance lets a wait ending exactly at the limit still count despite
            // rounding.
            if (passed + dt > seconds + 1e-6) return steps;
            step(1, float(dt));
            passed += dt;
            ++steps;
        }
    }

    // Plain pointers into the tree: the scene holds the nodes, so a pointer may be used only while
    // its node is still attached.
    engine::ColorLayer* layer = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(DirectorTest, AStillSceneStopsDrawingAndEachChangeDrawsItAgain) {
    // The removal has to stay last, because the sprite pointer may not be used once the scene has
    // let go of the node.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a move", [&] { sprite->setPosition(120, 100); }},
        {"a turn", [&] { sprite->setRotation(30); }},
        {"another image", [&] { sprite->setTexture("small.png"); }},
        {"new text", [&] { label->setString("changed"); }},
        {"a colour",
         [&] {
             layer->setColor({200, 0, 0});
         }},
        {"a hidden node", [&] { label->setVisible(false); }},
        {"a new child", [&] { layer->addChild(engine::Sprite::create("tall.png")); }},
        {"a removed child", [&] { sprite->removeFromParent(); }},
    };
    // Draws the freshly built scene once, so that the first round starts from a still picture.
    step(1, kFrame);
    for (const auto& [what, change] : changes) {
        const uint64_t before = drawn();
        step(30, kFrame);
        EXPECT_EQ(drawn(), before) << "still frames before " << what;
        change();
        step(1, kFrame);
        // Exactly one more frame: the change is drawn at the next step without an explicit
        // request, and the 30 steps after it add none.
        EXPECT_EQ(drawn(), before + 1) << what;
        step(30, kFrame);
        EXPECT_EQ(drawn(), before + 1) << "still frames after " << what;
    }
}

TEST_F(DirectorTest, AnExposedWindowIsDrawnAgainThoughNothingChanged) {
    step(2, kFrame);
    const uint64_t before = drawn();
    director()->setNeedsRedraw();
    step(2, kFrame);
    // Two steps but one drawn frame, since the request is used up by the first.
    EXPECT_EQ(drawn(), before + 1);
}

TEST_F(DirectorTest, ADelayedCallComesOnTimeWhileTheFramesItWaitsThroughAreNotDrawn) {
    step(1, kFrame);
    const uint64_t before = drawn();
    // The clock has already moved during the first step, so the call is timed relative to this
    // moment.
    const double start = director()->getTotalTime();
    // Stays negative until the call runs, which lets the test tell an early call from none.
    double calledAt = -1;
    sprite->runAction(engine::Sequence::create({engine::Delay::create(2.0), engine::Call::create([&] {
                                                    calledAt = director()->getTotalTime() - start;
                                                    sprite->setPosition(300, 100);
                                                })}));
    // 119 frames take 1.983 s, just short of the delay; the next one reaches 2 s, runs the call
    // and draws the move it makes within the same step.
    step(119, kFrame);
    EXPECT_LT(calledAt, 0) << "the call came early";
    EXPECT_EQ(drawn(), before) << "waiting frames were drawn";
    step(1, kFrame);
    EXPECT_NEAR(calledAt, 2.0, 1e-4);
    EXPECT_EQ(drawn(), before + 1);
}

TEST_F(DirectorTest, TheSpinnerDrawsEachOfItsTurnsAtItsTimeAndNoFramesBetween) {
    step(1, kFrame);
    const uint64_t before = drawn();
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(0, 22.5f), engine::Delay::create(0.045)})));
    // 43 frames take 0.7167 s: sixteen turns of 0.045 s, each drawn once
    step(43, kFrame);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 360.f);
    // 43 steps draw 16 frames, one for each turn; the other 27 only use up delay time.
    EXPECT_EQ(drawn(), before + 16);
    step(1, kFrame);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 382.5f);
    EXPECT_EQ(drawn(), before + 17);
}

TEST_F(DirectorTest, AnAnimationDrawsWhenItsPictureChangesAtItsTimesAndNotWhileAPictureRepeats) {
    step(1, kFrame);
    const uint64_t before = drawn();
    // slots of 0.07 s: box, small (from 0.07 s, frame 5), small, small, tall (from 0.28 s, frame 17)
    sprite->runAction(engine::Animate::create({"box.png", "small.png", "small.png", "small.png", "tall.png"}, 0.07));
    step(4, kFrame);
    // Four frames take 0.067 s, still in the first slot, and the sprite already showed box.png, so
    // starting the animation draws nothing.
    EXPECT_EQ(drawn(), before);
    step(1, kFrame);
    EXPECT_EQ(sprite->getFileName(), "small.png");
    EXPECT_EQ(drawn(), before + 1);
    // Brings the total to 16 frames or 0.267 s, the last one before the picture changes at 0.28 s.
    // The slots at 0.14 and 0.21 s are passed on the way, but they name the same picture.
    step(11, kFrame);
    EXPECT_EQ(sprite->getFileName(), "small.png");
    EXPECT_EQ(drawn(), before + 1) << "a repeated picture was drawn again";
    step(1, kFrame);
    EXPECT_EQ(sprite->getFileName(), "tall.png");
    EXPECT_EQ(drawn(), before + 2);
}

TEST_F(DirectorTest, AStillSceneLetsTheLoopSleepUntilSomethingIsAskedOfIt) {
    step(1, kFrame);
    // With no action running and nothing left to draw there is no next moment to wake for, which
    // is reported as infinity rather than a large number.
    EXPECT_EQ(director()->secondsUntilNextStep(), std::numeric_limits<double>::infinity());
    sprite->setPosition(120, 100);
    director()->setNeedsRedraw();
    EXPECT_EQ(director()->secondsUntilNextStep(), 0);
    // Draws the requested frame first, so that the zero expected below can come only from the
    // running turn.
    step(1, kFrame);
    sprite->runAction(engine::RotateBy::create(1.0, 90));
    EXPECT_EQ(director()->secondsUntilNextStep(), 0) << "a turn moves every frame";
}

TEST_F(DirectorTest, ALoopThatSleepsThroughWaitsKeepsTheTimedBehavioursOnTime) {
    step(1, kFrame);
    double calledAt = -1;
    const double start = director()->getTotalTime();
    sprite->runAction(engine::Sequence::create(
        {engine::Delay::create(2.0), engine::Call::create([&] { calledAt = director()->getTotalTime() - start; })}));
    // The director allows the whole 2 s at once, so a single step covers the delay and runs the
    // call.
    EXPECT_EQ(sleepThrough(2.0), 1) << "the wait for the call took frames";
    EXPECT_NEAR(calledAt, 2.0, 1e-4);

    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(0, 22.5f), engine::Delay::create(0.045)})));
    // sixteen turns 0.045 s apart within 0.7 s, each a step of its own
    EXPECT_EQ(sleepThrough(0.7), 16);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 360.f);
    // A spinner left running would add its own wake-ups and drawn frames to the counts below.
    sprite->stopAllActions();

    const uint64_t before = drawn();
    sprite->runAction(engine::Animate::create({"box.png", "small.png", "small.png", "small.png", "tall.png"}, 0.07));
    // Five slots of 0.07 s make 0.35 s, the full length of the animation.
    sleepThrough(0.35);
    EXPECT_EQ(sprite->getFileName(), "tall.png");
    EXPECT_EQ(drawn(), before + 2) << "box to small, small to tall";
}

// A node that answers back requests as told, and logs being asked.
class BackTaker : public engine::Node {
public:
    // Keeps a reference to the caller's log, which must therefore exist whenever the node is
    // asked.
    BackTaker(std::vector<std::string>& asked, std::string name, bool takes)
        : m_asked(asked), m_name(std::move(name)), m_takes(takes) {}
    bool onBackRequested() override {
        m_asked.push_back(m_name);
        // Returning true takes the request and ends the search; false passes it on to the next
        // node.
        return m_takes;
    }

private:
    std::vector<std::string>& m_asked;
    std::string m_name;
    bool m_takes;
};

TEST_F(DirectorTest, ABackRequestIsOfferedTopmostFirstToVisibleNodesUntilOneTakesIt) {
    std::vector<std::string> asked;
    engine::Scene* scene = director()->getRunningScene();
    auto add = [&](const char* name, bool takes, int z) {
        auto* node = new BackTaker(asked, name, takes);
        // Hands the creating reference to the pool; the scene takes its own when the node is
        // added, which keeps the returned pointer usable.
        node->autorelease();
        scene->addChild(node, z);
        return node;
    };
    // Added out of order, so that the z value and not the order of adding must decide who is asked
    // first.
    add("bottom", true, 1);
    add("below it", true, 0);
    add("hidden", true, 2)->setVisible(false);
    add("top", false, 3);
    director()->requestBack();
    // The top node at z 3 refuses, the hidden one at 2 is skipped though it would accept, and the
    // one at 1 accepts, so the node at 0 is not asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"top", "bottom"}));
}

}  // namespace
