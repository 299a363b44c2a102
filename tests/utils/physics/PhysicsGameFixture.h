/*
 * Builds an engine and a practice screen on the virtual clock, switches on one of two physics
 * hosts and hands that host, with its own type, to the test. SetUp changes the settings before it
 * creates the engine and the view; TearDown destroys the view before the engine it points to, then
 * puts the settings back. A test calls start to set a task and activate a level, then moves time
 * with ticks. expectHeld stands apart from the fixture and checks a sling against a table of
 * pointer places.
 */
#pragma once
// A practice screen built without the root, in one physics play mode, with a
// task family that does nothing: what the game tests drive their host on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppSettings.h"
#include "games/ITaskManager.h"
#include "games/ITaskRenderer.h"
#include "platform/Time.h"
#include "utils/GameEngine.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHosts.h"
#include "views/GameView.h"
#include "VirtualClockTest.h"

struct QuietRenderer : ITaskRenderer {
    void step1Initialize() override {}
    void step2HideTask() override {}
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override {}
    void step5ShowTask() override {}
    void step6OnBoardPaint(double) override {}
    void step7PositionShiftableObjects() override {}
    void step8SetAnswerValue(const AnswerArray&, bool, bool) override {}
    void step9SetFinalPositionAndShowAnswer() override {}
    void step10HideIncorrectAnswer() override {}
};

struct QuietManager : ITaskManager {
    void step2Start(int, int) override {}
    void step3GenerateTask() override {}
    bool step4ProcessAnswer(const AnswerArray&) override { return false; }
    void resetDontRepeatArray() override {}
};

// A pointer place, where the sling holds the bird for it and the launch velocity from there.
struct HeldCase {
    double px, py, x, y, vx, vy;
};

template <class Sling>
void expectHeld(const Sling& s, std::initializer_list<HeldCase> cases, double placeTolerance) {
    for (const HeldCase& c : cases) {
        // The trace packs both coordinates into one number: pointer (200, 640) shows as 200640.
        SCOPED_TRACE(c.px * 1000 + c.py);
        pf::Point at = s.clampedPosition(c.px, c.py);
        EXPECT_NEAR(at.x, c.x, placeTolerance);
        EXPECT_NEAR(at.y, c.y, placeTolerance);
        // The velocity is computed from the clamped place, not from the pointer, so a wrong clamp
        // can fail both checks.
        b2Vec2 v = s.launchVelocity(at);
        EXPECT_NEAR(v.x, c.vx, 1e-3);
        EXPECT_NEAR(v.y, c.vy, 1e-3);
    }
}

// Host: the game host class; Index: its place in the host list.
template <class Host, int Index>
class PhysicsGameTest : public ::testing::Test {
protected:
    using S = AppSettings;
    std::unique_ptr<GameEngine> engine;
    std::unique_ptr<GameView> view;
    QuietManager manager;
    QuietRenderer renderer;
    Host* host = nullptr;
    std::string savedSuffix;

    void SetUp() override {
        savedSuffix = S::UNIQUE_SHARED_OBJECT_SUFFIX;
        S::UNIQUE_SHARED_OBJECT_SUFFIX = "_physicsGameTest";
        pf::Clock::instance().useVirtual(true);
        // Every play mode is cleared first, so that just one is on when the view is built. Any
        // Index other than ZELKOR selects Brivane.
        S::USE_MATH_TRAINER = S::USE_ZELKOR = S::USE_BRIVANE = S::USE_MATH_GRAVITY = S::USE_MATH_TRICK_SHOT = false;
        S::USE_MATH_AIR_SHOT = false;
        (Index == play_hosts::ZELKOR ? S::USE_ZELKOR : S::USE_BRIVANE) = true;
        S::USE_MULTI_BOARD_INPUT = false;
        engine = std::make_unique<GameEngine>(nullptr);
        engine->resetGameProgress(false);
        // Tests run in parallel on one store folder: no first-time flag of another test's game.
        engine->mFirstBirdLaunched = engine->mFirstGravityCompleted = engine->mFirstTrickShotCompleted = false;
        view = std::make_unique<GameView>(nullptr);
        view->useGameEngine(engine.get());
        // The view gets plain addresses of fixture members, which outlive it because TearDown
        // resets the view first.
        view->mTaskManager = &manager;
        view->mTaskRenderer = &renderer;
        // The cast gives null when Host and Index don't belong together. The assertion then skips
        // the test body, while TearDown still runs.
        host = dynamic_cast<Host*>(view->host(Index));
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override {
        view.reset();
        engine.reset();
        S::USE_ZELKOR = S::USE_BRIVANE = false;
        S::USE_MATH_TRAINER = true;
        S::UNIQUE_SHARED_OBJECT_SUFFIX = savedSuffix;
        pf::Clock::instance().useVirtual(false);
    }
    static void ticks(int n) { tickFrames(n); }
    void start(unsigned level = 0) {
        view->setNextTask();
        view->activate(level);
    }
    // Makes a tag without a body, so that contact rules can be called directly. The default bird
    // index -1 names no pool slot.
    static BodyTag tag(int id, double x = 0, double y = 0, int birdIndex = -1, int number = 0) {
        BodyTag t;
        t.objectID = id;
        t.image = std::make_shared<pf::Sprite>();
        t.image->x = float(x);
        t.image->y = float(y);
        t.birdIndex = birdIndex;
        t.targetNummber = number;
        return t;
    }
};
