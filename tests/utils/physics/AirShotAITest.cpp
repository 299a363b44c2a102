/*
 * Checks how AirShotAI sets crossing speed, spin and height for a level, then adjusts them as hits
 * per shot move away from the level's wanted ratio. The fake target records what the director
 * orders, and a queue of fixed draws replaces chance. A test fills the queue just before the call
 * that consumes it, since an empty queue yields 0, which is itself a valid draw.
 */
#include <gtest/gtest.h>

#include <deque>

#include "utils/physics/air_shot/AirShotAI.h"

namespace {
struct FakeTarget : AirShotTargetControl {
    int parks = 0;
    double speed = 0, rotation = 0, y = 0;
    int launches = 0;
    void park() override { ++parks; }
    void launch(double s, double r, double h) override {
        speed = s;
        rotation = r;
        y = h;
        ++launches;
    }
};

// Hands out the queued draws, then 0.
struct Draws {
    std::deque<double> queue;
    AirShotAI::Random source() {
        // Captures this, so the Draws object must stay at its address for as long as the director
        // may draw.
        return [this] {
            if (queue.empty()) return 0.0;
            double r = queue.front();
            queue.pop_front();
            return r;
        };
    }
};
// A director on the fake target and the queued draws, prepared for a level.
struct PreparedAI {
    FakeTarget target;
    Draws draws;
    // Declared after target and draws because its initializer uses both; members are built in
    // declaration order.
    AirShotAI ai{target, draws.source()};
    explicit PreparedAI(int level) {
        ai.setAIParams(level);
        ai.prepare();
    }
};
}  // namespace

TEST(AirShotAI, StartSpeedAndSpinFollowTheLevel) {
    FakeTarget target;
    Draws draws;
    AirShotAI ai(target, draws.source());
    struct Case {
        // Levels 15 and -1, outside the table, get the values of level 14.
        int level;
        double ratio, speed, spin;
    } cases[] = {{0, 0.67, 2.69, 1.085}, {14, 0.25, 8.15, 2.975}, {15, 0.25, 8.15, 2.975}, {-1, 0.25, 8.15, 2.975}};
    for (const Case& c : cases) {
        ai.setAIParams(c.level);
        ai.prepare();
        EXPECT_NEAR(ai.mTargetLaunchToHitRatio, c.ratio, 1e-12) << c.level;
        EXPECT_NEAR(ai.mCurrentSpeed, c.speed, 1e-12) << c.level;
        EXPECT_NEAR(ai.mCurrentRotationSpeed, c.spin, 1e-12) << c.level;
    }
    EXPECT_EQ(target.parks, 4);
}

TEST(AirShotAI, AttackCrossesAtARandomHeightOfTheBand) {
    PreparedAI prepared(0);
    // Bound by reference: a copy's director would still act on the original's target and draws.
    auto& [target, draws, ai] = prepared;
    ai.mMinY = 60;  // a letterboxed screen: the visible top at -40
    // One draw per attack: 0 gives the top of the band, 0.999999 gives 60 + 0.999999 * 290 =
    // 349.9997, so 350 itself is never reached.
    draws.queue = {0.0, 0.999999};
    ai.attack();
    EXPECT_EQ(target.y, 60);
    EXPECT_NEAR(target.speed, 2.69, 1e-12);
    ai.attack();
    EXPECT_LT(target.y, 350);
    EXPECT_GT(target.y, 349.99);
}

TEST(AirShotAI, AdaptsTowardsTheWantedRatio) {
    PreparedAI prepared(0);
    auto& [target, draws, ai] = prepared;
    // A first shot without a hit: ratio 0, easier; r < 0.33 slows the crossing.
    draws.queue = {0.1};
    ai.onBirdLaunch();
    EXPECT_EQ(ai.mCurrentLaunchToHitRatio, 0);
    EXPECT_NEAR(ai.mCurrentSpeed, 2.69 * 0.9, 1e-12);
    EXPECT_NEAR(ai.mCurrentRotationSpeed, 1.085, 1e-12);
    // A hit right after: ratio 1, harder; 0.33 <= r < 0.66 spins faster.
    draws.queue = {0.5};
    ai.onTargetHit();
    EXPECT_EQ(ai.mCurrentLaunchToHitRatio, 1);
    EXPECT_NEAR(ai.mCurrentSpeed, 2.69 * 0.9, 1e-12);
    EXPECT_NEAR(ai.mCurrentRotationSpeed, 1.085 * 1.1, 1e-12);
    // Two hits of one shot (split birds) are both credited to it.
    draws.queue = {0.9};
    ai.onTargetHit();
    EXPECT_EQ(ai.mLaunch.back(), 2);
    EXPECT_EQ(ai.mCurrentLaunchToHitRatio, 2);
    EXPECT_NEAR(ai.mCurrentSpeed, 2.69 * 0.9 * 1.1, 1e-12);
}

TEST(AirShotAI, FromTheEleventhShotTheLastTenWeighMost) {
    PreparedAI prepared(0);
    auto& [target, draws, ai] = prepared;
    for (int i = 0; i < 10; ++i) {
        ai.onBirdLaunch();
        if (i < 5) ai.onTargetHit();
    }
    EXPECT_NEAR(ai.mCurrentLaunchToHitRatio, 0.5, 1e-12);
    // The first shot's slot drops out with its hit, leaving 4 hits in the last ten, while the
    // overall part still counts 5 in 11: 0.32 + 0.091 = 0.411.
    ai.onBirdLaunch();  // 11 shots: slots hold hits 2 to 5 of the first five, then misses
    EXPECT_NEAR(ai.mCurrentLaunchToHitRatio, 0.8 * 4 / 10 + 0.2 * 5 / 11, 1e-12);
}

TEST(AirShotAI, SpeedAndSpinStayWithinTheirBounds) {
    PreparedAI prepared(0);
    auto& [target, draws, ai] = prepared;
    for (int i = 0; i < 60; ++i) {
        draws.queue = {0.9};  // both slowed
        ai.onBirdLaunch();
    }
    EXPECT_EQ(ai.mCurrentSpeed, 1);
    EXPECT_EQ(ai.mCurrentRotationSpeed, 0.5);
    // No new shots here, so the first hits still find a ratio below 0.67 and leave both values at
    // their floors; the climb starts after that, hence the generous 200 rounds.
    for (int i = 0; i < 200; ++i) {
        draws.queue = {0.9};
        ai.onTargetHit();
    }
    EXPECT_EQ(ai.mCurrentSpeed, 14);
    EXPECT_EQ(ai.mCurrentRotationSpeed, 5);
}

TEST(AirShotAI, HitBeforeAnyShotOnlyCounts) {
    PreparedAI prepared(3);
    auto& [target, draws, ai] = prepared;
    double speed = ai.mCurrentSpeed;
    // With no shot there is no slot to credit and nothing to divide by, so the ratio stays 0 and
    // no adaptation runs.
    ai.onTargetHit();
    EXPECT_EQ(ai.mNumHits, 1);
    EXPECT_EQ(ai.mCurrentSpeed, speed);
    EXPECT_EQ(ai.mCurrentLaunchToHitRatio, 0);
}
