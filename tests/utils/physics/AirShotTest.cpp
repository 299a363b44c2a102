// The air-shot host on a practice screen: when the split wheel shows the next
// task, the hit counted only when its explosion ends, and nothing after leaving.
#include <gtest/gtest.h>

#include "PhysicsGameFixture.h"
#include "SlingGrab.h"
#include "utils/ProgressBar.h"
#include "utils/physics/air_shot/PhysxAirShot.h"

namespace {

struct CountingRenderer : QuietRenderer {
    int shown = 0;
    void step5ShowTask() override { ++shown; }
};

class AirShotTest : public PhysicsGameTest<PhysxAirShot, play_hosts::AIR_SHOT> {
protected:
    CountingRenderer counting;
    void SetUp() override {
        PhysicsGameTest::SetUp();
        S::USE_BRIVANE = false;
        S::USE_MATH_AIR_SHOT = true;
        view->mTaskRenderer = &counting;
    }
    void TearDown() override {
        S::USE_MATH_AIR_SHOT = false;
        PhysicsGameTest::TearDown();
    }
    // One right answer's bird, pulled straight down and released: it flies straight up.
    unsigned launch() {
        SlingAirShot& s = *host->mSling;
        s.reloadBird();
        s.birdClick(640, 655);
        s.birdMove(640, 770);
        s.birdRelease();
        return unsigned(host->mLastFiredBirdIndex);
    }
    void removeNow(int slot) {
        host->mBirdPool.queueRemoval(unsigned(slot));
        host->updateWorld();
    }
};

}  // namespace

TEST_F(AirShotTest, NextTaskOnlyWhenTheLastTrackedBirdGoes) {
    start();
    int before = counting.shown;
    // A bird of an earlier shot still flies, untracked.
    unsigned old = host->createBird(5, 5, b2Vec2(0, 0));
    launch();
    host->onSplitWheelButtonClick(2);  // east: the fired bird and two split-offs are tracked
    EXPECT_EQ(host->mBirdPool.flying(), 4u);
    removeNow(host->mLastSplitBirdIndex1);
    removeNow(host->mLastFiredBirdIndex);
    EXPECT_EQ(counting.shown, before);
    removeNow(host->mLastSplitBirdIndex2);
    EXPECT_EQ(counting.shown, before + 1);
    // The untracked bird's removal shows nothing again.
    removeNow(int(old));
    EXPECT_EQ(counting.shown, before + 1);
}

TEST_F(AirShotTest, UnsplitBirdShowsTheTaskOnceWhenItGoes) {
    start();
    int before = counting.shown;
    unsigned fired = launch();
    removeNow(int(fired));
    EXPECT_EQ(counting.shown, before + 1);
    unsigned other = host->createBird(5, 5, b2Vec2(0, 0));
    removeNow(int(other));
    EXPECT_EQ(counting.shown, before + 1);
}

TEST_F(AirShotTest, HitCountsWhenTheExplosionEndsAndNotAfterLeaving) {
    start();
    auto& target = *host->mFlyingTarget;
    ASSERT_TRUE(target.mLaunched);
    // A bird dropped onto the core.
    b2Vec2 core = target.mTargetCore->GetPosition();
    host->createBird(core.x, core.y, b2Vec2(0, 0));
    host->updateWorld();
    EXPECT_TRUE(host->mRemoveTarget);
    EXPECT_EQ(host->mAI->mNumHits, 1);
    host->updateWorld();
    EXPECT_FALSE(target.mLaunched);  // parked while the explosion plays
    EXPECT_EQ(view->mProgressBar->mProgress, 0);
    ticks(28);
    EXPECT_EQ(view->mProgressBar->mProgress, 1);
    EXPECT_TRUE(target.mLaunched);  // the next crossing
    // A second hit, then the game stops before its explosion ends: nothing more is counted.
    core = target.mTargetCore->GetPosition();
    host->createBird(core.x, core.y, b2Vec2(0, 0));
    host->updateWorld();
    ASSERT_TRUE(host->mRemoveTarget);
    view->stopGame();
    ticks(30);
    EXPECT_EQ(view->mProgressBar->mProgress, 1);
    EXPECT_FALSE(target.mLaunched);
}

TEST_F(AirShotTest, GrabOnlyWhenLoaded) {
    start();
    expectGrabOnlyWhenLoaded(*host->mSling);
}
