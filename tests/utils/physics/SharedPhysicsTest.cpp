// What every game host shares: body tags, the bird pool's removal queue, the
// explosion and puff animations and the game generation that guards their end calls.
#include <gtest/gtest.h>

#include "utils/physics/BirdPool.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHost.h"
#include "VirtualClockTest.h"

namespace {

class VirtualClock : public VirtualClockTest {};

// Starting and stopping both begin a new game generation, so a callback wrapped by inThisGame
// before either call is out of date after it.
struct TestHost : PlayHost {
    void startPhysics() override { newGame(); }
    void stopPhysics() override { newGame(); }
};

}  // namespace

TEST(BirdPoolTest, SlotsAreReusedAndQueuedDuplicatesRemoveOnce) {
    PhysicsWorld world(b2Vec2(0, 0));
    pf::Sprite layer;
    BirdPool pool(world);
    // Each call returns the slot the new bird took. Without gravity or launch velocity the birds
    // have no motion of their own.
    auto make = [&] { return pool.createBird(layer, 2, b2Vec2(1, 1), b2Vec2(0, 0), 0.3, 1, 1, 0); };
    EXPECT_EQ(make(), 0u);
    EXPECT_EQ(make(), 1u);
    EXPECT_EQ(make(), 2u);
    EXPECT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(PhysicsWorld::tagOf(pool.bird(1))->birdIndex, 1);

    std::vector<unsigned> removed;
    // Slot 1 is queued twice and slot 7 doesn't exist, yet the callback must run once, for slot 1
    // alone.
    pool.queueRemoval(1);
    pool.queueRemoval(1);
    pool.queueRemoval(7);  // beyond the pool
    pool.removeQueued(layer, [&](unsigned slot) { removed.push_back(slot); });
    EXPECT_EQ(removed, std::vector<unsigned>{1});
    EXPECT_TRUE(pool.mBirdsToRemove.empty());
    EXPECT_EQ(pool.bird(1), nullptr);
    EXPECT_EQ(pool.bird(-1), nullptr);
    EXPECT_EQ(layer.numChildren(), 2);
    EXPECT_EQ(world.bodyCount(), 2u);

    // The lowest empty slot first; the pool never shrinks.
    EXPECT_EQ(make(), 1u);
    EXPECT_EQ(make(), 3u);
    // removeAll has to empty the queue as well: a leftover entry for slot 0 would remove whichever
    // bird took that slot next.
    pool.queueRemoval(0);
    pool.removeAll(layer);
    // Slots 0 to 3 stay in the list as empty places, so its size is 4 while no bird is flying.
    EXPECT_EQ(pool.mBirds.size(), 4u);
    EXPECT_EQ(pool.flying(), 0u);
    EXPECT_TRUE(pool.mBirdsToRemove.empty());
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsWorldTest, ContactTagsMatchEitherOrderAndPicturesFollowBodies) {
    PhysicsWorld world(b2Vec2(0, 0));
    BodyTag t;
    t.objectID = 4;
    t.image = std::make_shared<pf::Sprite>();
    b2BodyDef def;
    def.position.Set(2, 3);
    def.angle = 0.5f;
    b2Body* body = world.createBody(def, t);
    world.syncPictures();
    // Pictures use 30 units per metre and degrees: (2, 3) m becomes (60, 90), and 0.5 rad becomes
    // 0.5 * 180 / pi = 28.6479.
    EXPECT_FLOAT_EQ(PhysicsWorld::tagOf(body)->image->x, 60);
    EXPECT_FLOAT_EQ(PhysicsWorld::tagOf(body)->image->y, 90);
    EXPECT_NEAR(PhysicsWorld::tagOf(body)->image->rotation, 28.6479, 1e-3);

    BodyTag a, b;
    a.objectID = 2;
    b.objectID = 5;
    ContactTags ab, ba;
    ab.a = &a, ab.b = &b;
    ba.a = &b, ba.b = &a;
    // Whichever side holds the wanted ID, its tag comes first in the pair. An ID that neither side
    // has gives a null first.
    for (const ContactTags* c : {&ab, &ba}) {
        auto [bird, other] = c->with(2);
        ASSERT_EQ(bird, &a);
        EXPECT_EQ(other, &b);
        EXPECT_EQ(c->with(9).first, nullptr);
    }
}

TEST_F(VirtualClock, ExplosionLayersFollowTheirTableAndTheEndCallComesLast) {
    auto layer = std::make_shared<pf::Sprite>();
    int ended = 0;
    auto e = addEffect<Explosion>(*layer, 100, 200, ExplosionLook::Cart, [&] {
        ++ended;
        EXPECT_EQ(layer->numChildren(), 0);  // removed before the call
    });
    EXPECT_EQ(e->x, 100);
    EXPECT_TRUE(e->mFire->visible);
    EXPECT_FALSE(e->mSpark->visible);
    EXPECT_FALSE(e->mCloud->visible);
    struct Row { int tick; bool fire, spark, cloud; double fireScale, sparkScale, cloudScale; };
    // Scales move by 0.1 a tick. The fire shrinks from 1.0 at tick 6 to 0.4 at tick 12; the spark
    // peaks at tick 12 and the cloud at tick 18. The rows sit on both sides of each change of
    // visibility.
    const Row rows[] = {
        {6, true, false, false, 1.0, 0.4, 0.4},  {7, true, true, false, 0.9, 0.5, 0.4},
        {12, true, true, false, 0.4, 1.0, 0.4},  {13, false, true, true, 0.4, 0.9, 0.5},
        {18, false, true, true, 0.4, 0.4, 1.0},  {19, false, false, true, 0.4, 0.4, 0.9},
        {26, false, false, true, 0.4, 0.4, 0.2},
    };
    int done = 0;
    for (const Row& r : rows) {
        // Rows hold ticks counted from the start, so only the difference is advanced: 6, then 1,
        // then 5.
        ticks(r.tick - done);
        done = r.tick;
        SCOPED_TRACE(r.tick);
        EXPECT_EQ(e->mFire->visible, r.fire);
        EXPECT_EQ(e->mSpark->visible, r.spark);
        EXPECT_EQ(e->mCloud->visible, r.cloud);
        EXPECT_NEAR(e->mFire->scaleX, r.fireScale, 1e-4);
        EXPECT_NEAR(e->mSpark->scaleX, r.sparkScale, 1e-4);
        EXPECT_NEAR(e->mCloud->scaleX, r.cloudScale, 1e-4);
        // Centred on the event after every change of scale.
        pf::Rectangle b = e->mCloud->getBounds(e.get());
        EXPECT_NEAR(b.x + b.width / 2, 0, 0.5);
        EXPECT_EQ(layer->numChildren(), 1);
    }
    EXPECT_EQ(ended, 0);
    ticks(1);  // the 27th
    EXPECT_EQ(ended, 1);
    // More ticks after the end show that the timer has stopped and the end call doesn't repeat.
    ticks(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(VirtualClock, PuffGrowsForNineTicksAndGoesOnTheTenth) {
    auto layer = std::make_shared<pf::Sprite>();
    bool ended = false;
    auto p = addEffect<ExplosionPff>(*layer, 10, 20, [&] { ended = true; });
    EXPECT_FLOAT_EQ(p->scaleX, 0.5f);
    ticks(9);
    // Nine steps of 0.05 from 0.5 give 0.95.
    EXPECT_NEAR(p->scaleX, 0.95, 1e-5);
    EXPECT_FALSE(ended);
    // The test drops its own handle before the last tick; the puff must still finish, make its end
    // call and leave the layer.
    p.reset();
    ticks(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(VirtualClock, EndCallsOfAStoppedOrRestartedGameChangeNothing) {
    TestHost host;
    host.startPhysics();
    int calls = 0;
    auto layer = std::make_shared<pf::Sprite>();
    addEffect<ExplosionBaseBrivane>(*layer, 0, 0, host.inThisGame([&] { ++calls; }));
    addEffect<ExplosionPff>(*layer, 0, 0, host.inThisGame([&] { ++calls; }));
    ticks(10);
    EXPECT_EQ(calls, 1);  // the puff, in its own game
    // The first base explosion is still running here, so two of them are pending when the game
    // stops.
    addEffect<ExplosionBaseBrivane>(*layer, 0, 0, host.inThisGame([&] { ++calls; }));
    host.stopPhysics();
    // The host is running again when the old end calls fall due, so a check for a running game
    // alone would let them through; the generation has to differ.
    host.startPhysics();
    ticks(40);
    EXPECT_EQ(calls, 1);
    // The guard holds back only the callbacks: the outdated animations still play out and leave
    // the layer.
    EXPECT_EQ(layer->numChildren(), 0);
}
