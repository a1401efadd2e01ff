/*
 * Checks how actions share out the time of a frame: sequences, delays, repeats and picture
 * animations are attached to nodes, and the fixture's step function then advances the director by
 * a known amount. Nothing moves when an action is attached; effects show only after a step, so the
 * tests count calls or read rotation and picture names between steps. Later cases change the set
 * of running actions while it is being stepped, or between two steps, and check which of them
 * still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::RefPtr;

constexpr float kFrame = 1.f / 60;

class ActionsTest : public testsupport::EngineFixture {
protected:
    // Writes 32 small pictures, Sm_ran_01.png to Sm_ran_32.png, before a test can load them; the
    // two-digit number must match the names spelled out below.
    ActionsTest() {
        for (int i = 1; i <= 32; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Sm_ran_%02d.png", i);
            testsupport::writePng(resources.file(name), 4, 4);
            frames.emplace_back(name);
        }
    }
    std::vector<std::string> frames;
};

TEST_F(ActionsTest, TheRunningCharacterShowsFortyFourFramesOfSeventyMillisecondsInALoop) {
    // Pictures 1 to 31 are shown once and picture 32 fills 13 slots, so 31 + 13 = 44 slots of 0.07
    // s make a loop of 3.08 s.
    std::vector<std::string> animation(frames.begin(), frames.begin() + 31);
    animation.insert(animation.end(), 13, "Sm_ran_32.png");
    ASSERT_EQ(animation.size(), 44u);
    RefPtr<engine::Sprite> character = engine::Sprite::create("Sm_ran_01.png");
    character->runAction(engine::RepeatForever::create(engine::Animate::create(animation, 0.07)));

    // after each frame, the picture is the one whose 0.07 s slot holds the time reached
    double time = 0;
    // 400 frames last about 6.67 s, so the loop wraps twice and the return to the first picture is
    // covered.
    for (int frame = 0; frame < 400; ++frame) {
        step(1, kFrame);
        // Adds the same float step the engine is given, widened to double, so the two clocks do
        // not drift apart by the rounding of 1/60.
        time += double(kFrame);
        // Frame 5 reaches 0.0833 s, which is slot 1.19, so index 1 and Sm_ran_02.png are expected.
        // Frame 21 reaches about 0.35 s, the boundary between slots 4 and 5.
        const double slot = std::fmod(time, 3.08) / 0.07;
        // a frame right at a slot boundary may fall either side of it
        if (std::fabs(slot - std::round(slot)) < 1e-6) continue;
        EXPECT_EQ(character->getFileName(), animation[size_t(slot)]) << "at " << time << " s";
    }
}

TEST_F(ActionsTest, TheSpinnerTurnsSixteenStepsOfTwentyTwoAndAHalfDegreesEveryPointSevenTwoSeconds) {
    RefPtr<engine::Node> spinner = engine::Node::create();
    // The turn has no duration and is applied whole in one step; the delay alone spaces the turns,
    // so turn n falls at (n - 1) * 0.045 s.
    spinner->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(0, 22.5f), engine::Delay::create(0.045)})));
    step(1, kFrame);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 22.5f) << "the first turn comes at once";
    // 43 frames take 0.7167 s: sixteen turns; one frame more passes 0.72 s and starts the next
    step(42, kFrame);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 360.f);
    step(1, kFrame);
    // The angle is not wrapped at a full circle: 17 * 22.5 = 382.5.
    EXPECT_FLOAT_EQ(spinner->getRotation(), 382.5f);
}

TEST_F(ActionsTest, ASequenceHandsLeftoverTimeToItsNextStep) {
    std::vector<double> calledAt;
    RefPtr<engine::Node> node = engine::Node::create();
    node->runAction(engine::Sequence::create({
        engine::Delay::create(0.1),
        engine::Call::create([&] { calledAt.push_back(director()->getTotalTime()); }),
        engine::Delay::create(0.1),
        engine::Call::create([&] { calledAt.push_back(director()->getTotalTime()); }),
    }));
    step(1, 0.15f);  // passes the first delay and half of the second
    ASSERT_EQ(calledAt.size(), 1u);
    // The second delay has already used 0.05 s, so 0.06 s more completes it. Had the leftover been
    // dropped, it would stand at 0.06 of 0.1 s and the second call would be missing.
    step(1, 0.06f);
    EXPECT_EQ(calledAt.size(), 2u) << "0.05 s were left of the first frame for the second delay";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a finished sequence is removed";
}

TEST_F(ActionsTest, ADelayOfZeroThenACallRunsAtTheNextStep) {
    int calls = 0;
    RefPtr<engine::Node> node = engine::Node::create();
    node->runAction(engine::Sequence::create({engine::Delay::create(0), engine::Call::create([&] { ++calls; })}));
    // Attaching the sequence must not run it, even though its delay is zero.
    EXPECT_EQ(calls, 0);
    // One step passes both the empty delay and the call; the five steps after it show that the
    // finished sequence does not start over.
    step(1);
    EXPECT_EQ(calls, 1);
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, RepeatingSomethingThatTakesNoTimeRunsItOnceAFrame) {
    int calls = 0;
    RefPtr<engine::Node> node = engine::Node::create();
    // The repeated action uses up no time, so leftover time cannot end the repetition within a
    // step; it has to stop after one round per frame.
    node->runAction(engine::RepeatForever::create(engine::Call::create([&] { ++calls; })));
    step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, ACallThatRemovesItsOwnTargetEndsTheSequenceSafely) {
    int later = 0;
    RefPtr<engine::Node> parent = engine::Node::create();
    // A raw pointer, since a RefPtr here would be a second reference and the child would outlive
    // its removal from the parent.
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    child->runAction(engine::Sequence::create({
        engine::Call::create([&] { child->removeFromParent(); }),
        engine::Call::create([&] { ++later; }),
    }));
    engine::AutoreleasePool::shared().drain();  // the parent holds the child's only reference
    step(2);
    EXPECT_EQ(later, 0) << "cleanup stopped the rest of the sequence";
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, WhatAStepStartsWaitsForTheNextFrameAndWhatItStopsStepsNoMore) {
    RefPtr<engine::Node> first = engine::Node::create(), later = engine::Node::create(),
                         started = engine::Node::create();
    // This action is attached before the one on the later node, so it has its turn first in the
    // frame; the expectations below depend on that order.
    first->runAction(engine::Call::create([&] {
        later->stopAllActions();
        started->runAction(engine::RotateBy::create(1, 60));
    }));
    later->runAction(engine::RotateBy::create(1, 60));
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(later->getRotation(), 0) << "stopped before its turn in the frame";
    EXPECT_FLOAT_EQ(started->getRotation(), 0) << "started during the frame";
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(started->getNumberOfRunningActions(), 1u);
    step(1, 0.5f);
    // Only the second step counts: 0.5 s of a 60 degree turn lasting 1 s gives 30. Had the action
    // also run in the frame that started it, this would be 60.
    EXPECT_FLOAT_EQ(started->getRotation(), 30);
}

TEST_F(ActionsTest, ListsDroppedAndBuiltAgainBetweenTwoFramesLeaveOnlyTheLastOnesActionsRunning) {
    constexpr int kBuilds = 5, kRows = 100;
    std::vector<int> steps(kBuilds * kRows);  // how often each row's actions stepped
    std::vector<RefPtr<engine::Node>> rows;
    for (int build = 0; build < kBuilds; ++build) {
        // Actions are stopped explicitly before the references are dropped, so no action of a
        // discarded build may step later.
        for (const RefPtr<engine::Node>& row : rows) row->stopAllActions();
        rows.clear();
        for (int i = 0; i < kRows; ++i) {
            // The calls keep a reference to this element, which stays valid because the vector is
            // sized once and never grows.
            int& stepped = steps[size_t(build * kRows + i)];
            rows.emplace_back(engine::Node::create());
            // Even rows get one action and odd rows two, so a mix-up between rows shows in the
            // counts.
            for (int action = 0; action < 1 + i % 2; ++action) {
                rows.back()->runAction(engine::RepeatForever::create(engine::Call::create([&stepped] { ++stepped; })));
            }
        }
    }
    step(1);
    for (size_t i = 0; i < steps.size(); ++i) {
        // The last build starts at index 4 * 100 = 400. Index 401 is its row 1 and expects 2
        // steps, while index 301 belongs to a dropped build and expects 0.
        const bool last = i >= size_t((kBuilds - 1) * kRows);
        EXPECT_EQ(steps[i], last ? 1 + int(i % 2) : 0) << "row " << i % kRows << " of build " << i / kRows;
    }
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(rows[size_t(i)]->getNumberOfRunningActions(), size_t(1 + i % 2));
}

TEST_F(ActionsTest, StoppedFramesRunNoActions) {
    RefPtr<engine::Node> node = engine::Node::create();
    node->runAction(engine::RotateBy::create(1, 90));
    director()->stopAnimation();
    step(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    director()->startAnimation();
    step(30);
    // Half of the one-second turn is done. The 30 steps taken while stopped add nothing; had they
    // been caught up, the angle would be 90.
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
}

}  // namespace
