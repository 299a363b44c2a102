// The gravity-shot and trick-shot hosts without a practice screen: the pull of
// the atmospheres, the fade at a border, the bounded flight, one count for a
// bird that meets a core and the target together, late end calls and the bars.
#include <gtest/gtest.h>

#include <cmath>

#include "utils/physics/PhysxGravity.h"
#include "utils/physics/PhysxTrickShot.h"
#include "VirtualClockTest.h"
#include "SlingGrab.h"

namespace {

class ShotGame : public VirtualClockTest {};

gravity_levels::Level onePlanet(double x, double y, double r, double a, double tx, double ty) {
    gravity_levels::Level level;
    level.planets.push_back({x, y, r, a, 0x808080});
    level.target = {tx, ty, 0};
    return level;
}

b2Body* restingBird(PhysicsWorld& world, double x, double y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(float(x / 30), float(y / 30));
    BodyTag tag;
    tag.objectID = PhysxGravity::OBJECT_ID_BIRD;
    b2Body* bird = world.createBody(def, tag);
    b2CircleShape c;
    c.m_radius = 0.3f;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 0.1f;
    bird->CreateFixture(&fd);
    return bird;
}

// The velocity a resting bird takes in one step from the pull at its place.
b2Vec2 pullOn(const gravity_levels::Level& level, double x, double y) {
    PhysicsWorld world(b2Vec2(0, 0));
    std::vector<b2Body*> planets;
    PhysxGravity::buildBodies(world, level, planets, nullptr);
    b2Body* bird = restingBird(world, x, y);
    PhysxGravity::pull(bird, planets);
    world.step(1.0 / 60);
    return bird->GetLinearVelocity();
}

// Angles equal up to whole turns.
void expectSameAngle(double a, double b) {
    EXPECT_NEAR(std::cos(a), std::cos(b), 1e-5);
    EXPECT_NEAR(std::sin(a), std::sin(b), 1e-5);
}

}  // namespace

TEST(ShotGamePull, AtmospherePullsToTheCentreUpToItsEdge) {
    // Planet at (600, 300), core 60, atmosphere 180: the pull reaches 240 units (8 m).
    auto level = onePlanet(600, 300, 60, 180, 1200, 700);
    const double mass = 0.1 * M_PI * 0.09;
    b2Vec2 v = pullOn(level, 840, 300);  // exactly at the edge: pulled
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.y, 0, 1e-6);
    // |F| = r / (|dx| + |dy|) = 2 / 8 N
    EXPECT_NEAR(-v.x, 0.25 / mass / 60, 1e-4);
    b2Vec2 beyond = pullOn(level, 841, 300);
    EXPECT_EQ(beyond.x, 0);
    // Two atmospheres add up.
    auto two = level;
    two.planets.push_back({1000, 300, 60, 180, 0x808080});
    b2Vec2 between = pullOn(two, 800, 300);
    EXPECT_NEAR(between.x, 0, 1e-6);
    b2Vec2 diagonal = pullOn(level, 700, 400);
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6);
    EXPECT_LT(diagonal.x, 0);
}

TEST_F(ShotGame, BorderFadeTakesTwentyFramesAndCountsOneMiss) {
    PhysxGravity host(nullptr, nullptr);
    host.createFirstLevel();
    host.createLevel();
    host.shotSling().createBird(1275 / 30.0, 400 / 30.0, b2Vec2(6, 0));
    host.mFadeOutCurrentBird = false;
    int frames = 0;
    while (!host.mFadeOutCurrentBird && frames < 60) {
        host.updateWorld();
        ++frames;
    }
    ASSERT_TRUE(host.mFadeOutCurrentBird);
    auto picture = PhysicsWorld::tagOf(host.mBird)->image;
    for (int k = 1; k < 20; ++k) {
        host.updateWorld();
        EXPECT_FLOAT_EQ(picture->alpha, (20 - k) / 20.f) << k;
    }
    EXPECT_EQ(host.mNumberOfMissesSinceLevelCreated, 0);
    host.updateWorld();
    EXPECT_EQ(host.mBird, nullptr);
    EXPECT_EQ(host.mNumberOfMissesSinceLevelCreated, 1);
}

TEST_F(ShotGame, AFlightThatNeverEndsIsLostAsAMiss) {
    PhysxGravity host(nullptr, nullptr);
    host.createFirstLevel();
    host.createLevel();
    // A bird at rest far from every planet and border.
    host.shotSling().createBird(100 / 30.0, 100 / 30.0, b2Vec2(0, 0));
    for (int n = 0; n < ShotGameHost::MAX_FLIGHT_FRAMES + ShotGameHost::FADE_FRAMES + 2 && host.mBird; ++n)
        host.updateWorld();
    EXPECT_EQ(host.mBird, nullptr);
    EXPECT_EQ(host.mNumberOfMissesSinceLevelCreated, 1);
}

TEST_F(ShotGame, CoreAndTargetInOneStepCountOnceAndLateEndCallsChangeNothing) {
    PhysxGravity host(nullptr, nullptr);
    host.createFirstLevel();
    host.createLevel();
    // The target laid onto the planet's core edge; a bird dropped onto both at once.
    const auto& p = host.mLevel.planets[0];
    double x = p.x + p.r, y = p.y;
    host.mTarget->SetTransform(b2Vec2(float(x / 30), float(y / 30)), 0);
    size_t before = host.numChildren();
    host.shotSling().createBird(x / 30, y / 30, b2Vec2(0, 0));
    host.updateWorld();
    EXPECT_TRUE(host.mRemoveBird);
    // One animation only: the puff or the explosion, never both.
    EXPECT_EQ(host.numChildren(), before + 2);  // the bird's picture and one animation
    int misses = host.mNumberOfMissesSinceLevelCreated;
    bool targetHit = host.mRemoveTarget;
    // The game stops before the animation ends: its end call changes nothing.
    host.stopPhysics();
    EXPECT_EQ(host.mBird, nullptr);
    EXPECT_EQ(host.mTarget, nullptr);
    ticks(30);
    EXPECT_EQ(host.mNumberOfMissesSinceLevelCreated, misses);
    EXPECT_FALSE(host.mLevelCreated);
    EXPECT_FALSE(host.shotSling().loaded());
    (void)targetHit;
}

TEST_F(ShotGame, BarsTurnWithTheFingerAndBackPicturesFollowAtALaunch) {
    PhysxTrickShot host(nullptr, nullptr);  // no progress store: past the tutorial
    host.createFirstLevel();
    host.createLevel();
    host.activateBarsInteractivity();
    host.activateBarsInteractivity();
    ASSERT_GE(host.mNumActiveBars, 2);
    auto& bar = host.mBars[0];
    b2Vec2 c = bar.body->GetPosition();
    double cx = c.x * 30, cy = c.y * 30, a0 = bar.body->GetAngle();
    // Grab at the bar's end and go a quarter turn round: the bar turns with the finger.
    host.barMouseDown(0, cx + 60 * std::cos(a0), cy + 60 * std::sin(a0));
    host.rotateBar(cx + 60 * std::cos(a0 + M_PI / 2), cy + 60 * std::sin(a0 + M_PI / 2));
    expectSameAngle(bar.body->GetAngle(), a0 + M_PI / 2);
    // A second press on another bar takes the turn over; the first keeps its angle.
    auto& other = host.mBars[1];
    b2Vec2 c2 = other.body->GetPosition();
    double b0 = other.body->GetAngle();
    host.barMouseDown(1, c2.x * 30 + 60, c2.y * 30);
    host.rotateBar(c2.x * 30, c2.y * 30 + 60);
    expectSameAngle(bar.body->GetAngle(), a0 + M_PI / 2);
    expectSameAngle(other.body->GetAngle(), b0 + M_PI / 2);
    host.stopBarRotation();
    EXPECT_EQ(host.mSelectedBody, nullptr);
    host.updateBackBars();
    EXPECT_NEAR(bar.back->rotation, bar.body->GetAngle() * PhysicsWorld::RAD_TO_DEG, 1e-3);
    // Destroying the level ends every turn and forgets the bars.
    host.barMouseDown(0, cx, cy + 60);
    host.destroyCurrentLevel();
    EXPECT_EQ(host.mSelectedBody, nullptr);
    EXPECT_EQ(host.mNumActiveBars, 0);
    EXPECT_EQ(host.mBars[0].body, nullptr);
}

TEST_F(ShotGame, GrabOnlyWhenLoaded) {
    PhysxGravity gravity(nullptr, nullptr);
    gravity.createFirstLevel();
    gravity.createLevel();
    expectGrabOnlyWhenLoaded(gravity.shotSling());
    PhysxTrickShot trick(nullptr, nullptr);
    trick.createFirstLevel();
    trick.createLevel();
    expectGrabOnlyWhenLoaded(trick.shotSling());
}
