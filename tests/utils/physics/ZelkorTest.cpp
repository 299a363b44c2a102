// The Zelkor game on a practice screen built without the root: the sling's
// drag and dots, the contact rules in both orders, the director's tables and
// adaptation with a stubbed random source, and the host's frame order.
#include <cmath>

#include "utils/AI.h"
#include "utils/physics/Physx.h"
#include "PhysicsGameFixture.h"
#include "SlingGrab.h"

namespace {
using ZelkorTest = PhysicsGameTest<Physx, play_hosts::ZELKOR>;
}  // namespace

TEST_F(ZelkorTest, DragIsClampedToTheCircleAndLeftOfTheRestingPlace) {
    Sling& s = *host->mSling;
    expectHeld(s,
               {
                   {200, 640, 150, 640, 1.9, 1.9},         // right of 150
                   {160, 900, 150, 749.92, 1.9, -18.985},  // straight down: on the circle, x limited
                   {60, 650, 60, 650, 19, 0},              // fully left
                   {-500, 650, 60, 650, 19, 0},            // far left, back onto the circle
                   {160, 650, 150, 650, 1.9, 0},           // no pull at all: a valid place, no NaN
                   {NAN, NAN, 150, 650, 1.9, 0},
               },
               1e-2);
    // The ninth dot is 100 steps of 1/60 s ahead, under gravity, from the bird itself.
    pf::Point d8 = s.dotPosition(8, {60, 650});
    EXPECT_NEAR(d8.x, (2 + 100.0 / 60 * 19) * 30, 1e-2);
    EXPECT_NEAR(d8.y, (650.0 / 30 + 5050.0 / 3600 * 9.81) * 30, 1e-2);
    pf::Point d0 = s.dotPosition(0, {60, 650});
    EXPECT_NEAR(d0.x, (2 + 20.0 / 60 * 19) * 30, 1e-2);
}

TEST_F(ZelkorTest, ContactRulesHoldInBothOrders) {
    start();
    Sling& s = *host->mSling;
    AI& ai = *host->mAI;
    struct Case { int other; bool queued; bool* flag; double* hitX; };
    const Case cases[] = {
        {Physx::OBJECT_ID_BIRD, false, nullptr, nullptr},
        {Physx::OBJECT_ID_BASE, false, nullptr, nullptr},
        {Physx::OBJECT_ID_TARGET_1, true, &ai.mTarget1Hit, &host->mCart1ExplosionX},
        {Physx::OBJECT_ID_TARGET_2, true, &ai.mTarget2Hit, &host->mCart2ExplosionX},
        {Physx::OBJECT_ID_TARGET_3, true, &ai.mTarget3Hit, &host->mCart3ExplosionX},
        {Physx::OBJECT_ID_FLYING_TARGET, true, &ai.mFlyingTargetHit, &host->mFlyingTargetExplosionX},
        {Physx::OBJECT_ID_FLOOR, true, nullptr, nullptr},
        {Physx::OBJECT_ID_CART2, true, nullptr, nullptr},
        {Physx::OBJECT_ID_WHEEL, true, nullptr, nullptr},
        {Physx::OBJECT_ID_DEFENCE, true, nullptr, nullptr},
    };
    for (bool birdFirst : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.other + 100 * birdFirst);
            s.mBirdPool.mBirdsToRemove.clear();
            ai.mTarget1Hit = ai.mTarget2Hit = ai.mTarget3Hit = ai.mFlyingTargetHit = false;
            const int effects = host->numChildren();
            BodyTag bird = tag(Physx::OBJECT_ID_BIRD, 10, 20, 3), other = tag(c.other, 400, 700);
            birdFirst ? s.onContact(bird, other) : s.onContact(other, bird);
            EXPECT_EQ(s.mBirdPool.mBirdsToRemove.size(), c.queued ? 1u : 0u);
            if (c.flag) {
                EXPECT_TRUE(*c.flag);
            }
            if (c.hitX) {
                EXPECT_EQ(*c.hitX, 400);
            }
            // A puff where the bird was, for what is neither a target nor a bird nor the base.
            EXPECT_EQ(host->numChildren() - effects, c.queued && !c.flag ? 1 : 0);
        }
        // The flying target on the floor and on the base.
        ai.mFlyingTargetHit = ai.mFlyingTargetHitTheBase = false;
        BodyTag target = tag(Physx::OBJECT_ID_FLYING_TARGET, 333, 444), floor = tag(Physx::OBJECT_ID_FLOOR),
                base = tag(Physx::OBJECT_ID_BASE), cart = tag(Physx::OBJECT_ID_CART1);
        birdFirst ? s.onContact(target, floor) : s.onContact(floor, target);
        EXPECT_TRUE(ai.mFlyingTargetHit);
        EXPECT_EQ(host->mFlyingTargetExplosionX, 333);
        birdFirst ? s.onContact(target, base) : s.onContact(base, target);
        EXPECT_TRUE(ai.mFlyingTargetHitTheBase);
        ai.mFlyingTargetHit = false;
        birdFirst ? s.onContact(target, cart) : s.onContact(cart, target);
        EXPECT_FALSE(ai.mFlyingTargetHit);
    }
}

TEST_F(ZelkorTest, DirectorTablesAndClampedLevels) {
    AI& ai = *host->mAI;
    ai.mRandom = [] { return 0.7; };
    struct Row { int level, stars, carts; double slowest, fastest; int lowBoard, highBoard; double aggression;
                 std::vector<int> points; };
    const Row rows[] = {
        {0, 0, 20, -1.8, -5, 0, 5, 40, {11}},
        {1, 3, 24, -2.1, -5.5, 1, 5, 43, {11}},
        {3, 2, 25, -2.0, -5.625, 1, 5, 45, {9, 16}},
        {10, 0, 30, -1.8, -6.25, 2, 7, 50, {9, 16, 22}},
        {13, 3, 36, -2.1, -7, 4, 7, 55, {9, 16, 22}},
        {13, 7, 36, -2.1, -7, 4, 7, 55, {9, 16, 22}},  // more than 3 stars count as 3
        {14, 0, 36, -3, -7, 4, 8, 55, {5, 10, 15, 20, 25, 30}},
        {99, 1, 36, -3, -7, 4, 8, 55, {5, 10, 15, 20, 25, 30}},  // clamped to the star level
        {-4, 0, 20, -1.8, -5, 0, 5, 40, {11}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level * 10 + r.stars);
        ai.setAIParams(r.level, r.stars);
        EXPECT_EQ(ai.mConfigNumberOfAttackingCarts, r.carts);
        EXPECT_DOUBLE_EQ(ai.mMinimunCartSpeed, r.slowest);
        EXPECT_DOUBLE_EQ(ai.mConfigCartMaxSpeed, r.fastest);
        EXPECT_EQ(ai.mMinimunCartDefence, r.lowBoard);
        EXPECT_EQ(ai.mConfigCartMaxDefence, r.highBoard);
        EXPECT_DOUBLE_EQ(ai.mConfigAgressionLevel, r.aggression);
        std::vector<int> points;
        for (int k = 0; k < AI::LAUNCH_POINTS; ++k)
            if (ai.mFlyingTargetLauchPoints[k]) points.push_back(k);
        EXPECT_EQ(points, r.points);
    }
    ai.mRandom = [] { return 0.2; };
    ai.setAIParams(0, 0);
    EXPECT_TRUE(ai.mFlyingTargetLauchPoints[13]);
    EXPECT_FALSE(ai.mFlyingTargetLauchPoints[11]);
    // Before any scaling the start lies 105 beyond the canvas; the target x follows the aggression.
    ai.prepare();
    EXPECT_DOUBLE_EQ(ai.mCartStartPosition, 1385);
    EXPECT_DOUBLE_EQ(ai.mTargetCartX, 925);
}

TEST_F(ZelkorTest, AdaptationAfterTheEvaluation) {
    AI& ai = *host->mAI;
    double coin = 0.1;  // coin 0
    ai.mRandom = [&] { return coin; };
    ai.setAIParams(0, 0);
    ai.prepare();
    ai.startAttack();
    // Three hits during the evaluation set the spacing from their mean distance, at least 150.
    for (int i = 0; i < 3; ++i) {
        ai.cart(1)->setXPosition(1385 - 100);
        ai.cart1TargetHit();
    }
    EXPECT_TRUE(ai.mEvaluationCompleted);
    EXPECT_DOUBLE_EQ(ai.mCartDistance, 150);
    EXPECT_DOUBLE_EQ(ai.mCartLaunchTriggerX, 1385 - 150);
    EXPECT_EQ(ai.mCartsLaunched, 4);
    EXPECT_TRUE(ai.mCart1Running);
    // Destroyed far from the base: harder (coin 0: faster first), spacing stays at its floor.
    ai.updateParams(1200);
    EXPECT_DOUBLE_EQ(ai.mCurrentCartSpeed, -2.3);
    EXPECT_EQ(ai.mCurrentDefence, 0);
    coin = 0.9;  // coin 1: the board first
    ai.updateParams(1200);
    EXPECT_EQ(ai.mCurrentDefence, 1);
    // Near the base: easier. -2.3 is below -1.8 - 0.4, so the speed eases by 0.8 to -1.5.
    coin = 0.1;
    ai.mAverageCartX = 300;
    ai.updateParams(300);
    EXPECT_DOUBLE_EQ(ai.mCurrentCartSpeed, -1.5);
    EXPECT_DOUBLE_EQ(ai.mCartDistance, 160);
    // At -1.5 the speed cannot ease: the board goes down instead.
    ai.updateParams(300);
    EXPECT_DOUBLE_EQ(ai.mCurrentCartSpeed, -1.5);
    EXPECT_EQ(ai.mCurrentDefence, 0);
}

TEST_F(ZelkorTest, CartPartsMoveWithTheCartAndWake) {
    PhysxCart& c = *host->mCart2;
    c.setDefence(3);
    for (b2Body* b : {c.mCartBody, c.mLeftWheel, c.mRightWheel, c.mTarget, c.mDefence}) b->SetAwake(false);
    c.setXPosition(3000);
    const double cx = c.getXPosition(), cy = c.getYPosition();
    EXPECT_DOUBLE_EQ(cx, 3000);
    auto at = [](b2Body* b) { return std::pair{toUnits(b->GetPosition().x), toUnits(b->GetPosition().y)}; };
    EXPECT_NEAR(at(c.mRightWheel).first, cx + 40, 1e-3);
    EXPECT_NEAR(at(c.mLeftWheel).first, cx - 40, 1e-3);
    EXPECT_NEAR(at(c.mTarget).first, cx + 15, 1e-3);
    EXPECT_NEAR(at(c.mTarget).second, cy - 34, 1e-3);
    // A level-3 board: 12 x 30, its centre 45 left of the cart's and 22 above it.
    EXPECT_NEAR(at(c.mDefence).first, cx - 45, 1e-3);
    EXPECT_NEAR(at(c.mDefence).second, cy - 22, 1e-3);
    for (b2Body* b : {c.mCartBody, c.mLeftWheel, c.mRightWheel, c.mTarget, c.mDefence}) EXPECT_TRUE(b->IsAwake());
    c.setDefence(0);
    EXPECT_FALSE(c.mDefenceSet);
    EXPECT_EQ(c.mDefence, nullptr);
}

TEST_F(ZelkorTest, VerdictIsActedOnInTheNextFrameAndTheWarpEndsOnFrame1201) {
    start();
    ASSERT_TRUE(host->running());
    // A won verdict raised by the checks ends the game in the next frame, after one more step.
    host->mAI->mCartsDestroyed = host->mAI->mConfigNumberOfAttackingCarts;
    host->updateWorld();
    EXPECT_TRUE(host->mGameOverWon);
    EXPECT_TRUE(host->running());
    host->updateWorld();
    EXPECT_FALSE(host->mGameOverWon);
    EXPECT_FALSE(host->running());

    start();
    EXPECT_FALSE(host->mGameOverWon);
    pf::Event click("x");
    view->onClockButtonClick(click);
    EXPECT_TRUE(view->mTimeWarpActive);
    EXPECT_DOUBLE_EQ(host->mTimeStep, 1.0 / 240);
    for (int i = 0; i < 1200; ++i) host->updateWorld();
    EXPECT_TRUE(view->mTimeWarpActive);
    EXPECT_EQ(host->mTimeWarpFrameCount, 1200u);
    host->updateWorld();
    EXPECT_FALSE(view->mTimeWarpActive);
    EXPECT_DOUBLE_EQ(host->mTimeStep, 1.0 / 60);

    // A warp that ends while the notepad is open keeps the notepad's slow step.
    pf::Event e("x");
    view->onClockButtonClick(e);
    view->onShowNotepadClick(e);
    view->autoEndTimeWarp();
    EXPECT_DOUBLE_EQ(host->mTimeStep, 1.0 / 240);
    view->onHideNotepadClick(e);
    EXPECT_DOUBLE_EQ(host->mTimeStep, 1.0 / 60);
}

TEST_F(ZelkorTest, QueuedBirdsGoOnceAndOnlyTheLastFiredHidesTheSplitButton) {
    start();
    Sling& s = *host->mSling;
    const unsigned a = s.createBird(5, 5, b2Vec2(1, 0));
    const unsigned b = s.createBird(6, 5, b2Vec2(1, 0));
    s.mLastFiredBirdIndex = a;
    view->showSplitBirdButton();
    s.mBirdPool.queueRemoval(b);
    s.mBirdPool.queueRemoval(b);
    host->updateWorld();
    EXPECT_EQ(s.mBirdPool.flying(), 1u);
    EXPECT_TRUE(view->getChildByName("mBtnSplitBird")->visible);
    s.mBirdPool.queueRemoval(a);
    host->updateWorld();
    EXPECT_FALSE(view->getChildByName("mBtnSplitBird")->visible);
    // stopPhysics during a drag: no shot and no bird left; a second stop changes nothing.
    s.reloadBird();
    s.birdClick(150, 650);
    s.birdMove(80, 700);
    view->stopGame();
    s.birdRelease();
    EXPECT_EQ(s.mBirdPool.flying(), 0u);
    EXPECT_FALSE(s.mBirdInSling->visible);
    host->stopPhysics();
    EXPECT_FALSE(host->running());
}

TEST_F(ZelkorTest, SplitButtonFromTheSecondLaunchAndTheSplitGeometry) {
    start();
    Sling& s = *host->mSling;
    auto split = view->getChildByName("mBtnSplitBird");
    auto launch = [&] {
        s.reloadBird();
        s.birdClick(150, 650);
        s.birdMove(60, 650);  // fully left: (19, 0) m/s
        s.birdRelease();
    };
    // The hint shows at every reload until the first grab ever, and goes at that grab (the flag
    // is kept in the settings store, so an earlier run may have set it).
    engine->mFirstBirdLaunched = false;
    s.reloadBird();
    EXPECT_TRUE(view->mImgHint->visible);
    launch();
    EXPECT_FALSE(view->mImgHint->visible);
    EXPECT_TRUE(engine->mFirstBirdLaunched);
    EXPECT_FALSE(split->visible);  // the first launch of a game offers no split
    launch();
    EXPECT_TRUE(split->visible);
    const unsigned fired = s.mLastFiredBirdIndex;
    const b2Vec2 p = s.mBirdPool.bird(fired)->GetPosition();
    host->onSplitBirdButtonClick();
    EXPECT_FALSE(split->visible);
    EXPECT_EQ(s.mBirdsLaunchedSinceSplit, 0);
    EXPECT_EQ(s.mBirdPool.flying(), 4u);
    EXPECT_EQ(s.mLastFiredBirdIndex, fired);
    // Flying right: the first new bird 27 units ahead and below, turned 10 degrees down.
    b2Body* first = nullptr;
    for (b2Body* b : s.mBirdPool.mBirds)
        if (b && b->GetPosition().y > p.y + 0.1f) first = b;
    ASSERT_NE(first, nullptr);
    const b2Vec2 d = first->GetPosition() - p;
    EXPECT_NEAR(d.Length() * 30, 27, 1e-3);
    EXPECT_NEAR(std::atan2(d.y, d.x), 0.7853981633974483, 1e-4);
    const b2Vec2 v = first->GetLinearVelocity();
    EXPECT_NEAR(std::atan2(v.y, v.x), 0.17453292519943295, 1e-4);
    EXPECT_NEAR(v.Length(), 19, 1e-3);
    // After a split, again only from the second launch.
    launch();
    EXPECT_FALSE(split->visible);
}

TEST_F(ZelkorTest, GrabOnlyWhenLoaded) {
    start();
    expectGrabOnlyWhenLoaded(*host->mSling);
}
