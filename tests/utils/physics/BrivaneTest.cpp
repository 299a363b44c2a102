// The Brivane game on a practice screen built without the root: the sling's
// ring and dots, the contact rules in both orders, the waves and their
// adaptation with a stubbed random source, and the host's frame order.
#include "utils/physics/brivane/PhysxBrivane.h"
#include "PhysicsGameFixture.h"
#include "SlingGrab.h"

namespace {
class BrivaneTest : public PhysicsGameTest<PhysxBrivane, play_hosts::BRIVANE> {
protected:
    PhysxBrivane* b = nullptr;
    double draw = 0.5;
    void SetUp() override {
        PhysicsGameTest::SetUp();
        b = host;
        b->mAI->mRandom = [this] { return draw; };
    }
    static BodyTag tag(int id, int number = 0, int birdIndex = -1) {
        return PhysicsGameTest::tag(id, 0, 0, birdIndex, number);
    }
    bool wheelShown() const { return view->getChildByName("mBtnSplitBirdN")->visible; }
};
}  // namespace

TEST_F(BrivaneTest, DragStaysInTheRingAtWholeUnitsAndTheDotsRunFromTheCentre) {
    SlingBrivane& s = *b->mSling;
    expectHeld(s,
               {
                   {640, 655, 640, 655, 0, -3},       // a tap: the start lies on the inner ring
                   {640, 625, 670, 625, -3, 0},       // on the centre: right of it, never NaN
                   {640, 770, 640, 770, 0, -14.5},    // straight down on the outer ring
                   {640, 1000, 640, 770, 0, -14.5},   // beyond it
                   {900, 900, 740, 730, -10, -10.5},  // beyond it at an angle: whole units
                   {700, 700, 700, 700, -6, -7.5},    // inside the ring: kept as it is
                   {NAN, 3, 640, 655, 0, -3},
               },
               1e-3);
    // No gravity: dot k lies 0.4 (k + 1) |d| from the centre against the pull, less half a dot.
    for (int k : {0, 4, 8}) {
        pf::Point d = s.dotPosition(k, {640, 770});
        EXPECT_NEAR(d.x, 640 - 2, 1e-3);
        EXPECT_NEAR(d.y, 625 - 0.4 * (k + 1) * 145 - 2, 1e-2);
    }
}

TEST_F(BrivaneTest, ContactRulesHoldInBothOrders) {
    start();
    SlingBrivane& s = *b->mSling;
    for (bool birdFirst : {true, false}) {
        SCOPED_TRACE(birdFirst);
        auto contact = [&](BodyTag& x, BodyTag& y) { birdFirst ? s.onContact(x, y) : s.onContact(y, x); };
        b->mBirdPool.mBirdsToRemove.clear();
        b->mRemoveTarget1 = b->mRemoveTarget2 = b->mRemoveTarget3 = false;
        BodyTag bird = tag(PhysxBrivane::OBJECT_ID_BIRD, 0, 4);
        BodyTag floor = tag(PhysxBrivane::OBJECT_ID_FLOOR), blocker = tag(PhysxBrivane::OBJECT_ID_BLOCKER, 0);
        BodyTag base = tag(PhysxBrivane::OBJECT_ID_BASE), core2 = tag(PhysxBrivane::OBJECT_ID_TARGET, 2);
        BodyTag inner3 = tag(PhysxBrivane::OBJECT_ID_BLOCKER_CORE, 3), other = tag(PhysxBrivane::OBJECT_ID_BIRD, 0, 5);
        const int children = b->numChildren();
        contact(bird, floor);  // queued, with a puff
        EXPECT_EQ(b->mBirdPool.mBirdsToRemove, std::vector<unsigned>{4});
        EXPECT_EQ(b->numChildren(), children + 1);
        contact(bird, blocker);  // a bounce only
        contact(bird, other);
        contact(bird, base);
        contact(bird, inner3);
        EXPECT_EQ(b->mBirdPool.mBirdsToRemove.size(), 1u);
        contact(bird, core2);  // a hit on a live target
        EXPECT_EQ(b->mBirdPool.mBirdsToRemove.size(), 2u);
        EXPECT_TRUE(b->mRemoveTarget2);
        EXPECT_FALSE(b->mRemoveTarget1);
        const double closest = b->mAI->mCurrentTargetDistance;
        EXPECT_LT(closest, 10000);
        contact(bird, core2);  // flagged already: the bird goes, nothing else
        EXPECT_EQ(b->mBirdPool.mBirdsToRemove.size(), 3u);
        EXPECT_DOUBLE_EQ(b->mAI->mCurrentTargetDistance, closest);
        // A flagged target on the base loses nothing; a live one's core loses the game.
        contact(base, core2);
        EXPECT_FALSE(b->mGameOverLost);
        contact(base, inner3);
        EXPECT_TRUE(b->mGameOverLost);
        EXPECT_TRUE(b->mRemoveTarget1 && b->mRemoveTarget3);
        EXPECT_FALSE(s.mImgSling->visible);
        b->mGameOverLost = false;
        s.showSling();
        b->mRemoveTarget1 = b->mRemoveTarget2 = b->mRemoveTarget3 = false;
        b->mAI->mCurrentTargetDistance = 10000;
    }
}

TEST_F(BrivaneTest, LevelTableAndWaveAdaptation) {
    BrivaneAI& ai = *b->mAI;
    struct Row { int level, attacks; double distance, minSpeed, maxSpeed, maxSpin; };
    const Row rows[] = {{0, 7, 410, 0.30, 2.0, 1.1}, {11, 11, 330, 0.42, 2.85, 1.65}, {13, 12, 310, 0.44, 2.95, 1.75},
                        {14, 14, 300, 0.45, 3.0, 1.8}, {20, 14, 300, 0.45, 3.0, 1.8}, {-1, 7, 410, 0.30, 2.0, 1.1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        ai.setAIParams(r.level);
        EXPECT_EQ(ai.mNumberOfAttacksToComplete, r.attacks);
        EXPECT_DOUBLE_EQ(ai.mTargetDistance, r.distance);
        EXPECT_DOUBLE_EQ(ai.mMinYSpeed, r.minSpeed);
        EXPECT_DOUBLE_EQ(ai.mMaxYSpeed, r.maxSpeed);
        EXPECT_DOUBLE_EQ(ai.mMaxRotationSpeed, r.maxSpin);
    }
    ai.setAIParams(0);
    ai.prepare();
    EXPECT_DOUBLE_EQ(ai.mCurrentYSpeed, 0.3);
    EXPECT_DOUBLE_EQ(ai.mCurrentRotationSpeed, 0.3);
    // The closest hit at the reference distance keeps the speed; at half of it halves it (not below
    // the minimum); a wave without a hit goes to the maximum. The spin is drawn afresh.
    ai.mCurrentYSpeed = 1.0;
    ai.mCurrentTargetDistance = 410;
    draw = 0.25;
    ai.updateParams();
    EXPECT_DOUBLE_EQ(ai.mCurrentYSpeed, 1.0);
    EXPECT_DOUBLE_EQ(ai.mCurrentRotationSpeed, 0.3 + 0.8 * 0.25);
    EXPECT_DOUBLE_EQ(ai.mCurrentTargetDistance, 10000);
    ai.updateCurrentDistance(640, 645 - 205);
    ai.updateCurrentDistance(640, 645 - 300);
    ai.updateParams();
    EXPECT_DOUBLE_EQ(ai.mCurrentYSpeed, 0.5);
    ai.mCurrentTargetDistance = 10;
    ai.updateParams();
    EXPECT_DOUBLE_EQ(ai.mCurrentYSpeed, 0.3);
    ai.updateParams();
    EXPECT_DOUBLE_EQ(ai.mCurrentYSpeed, 2.0);

    // A wave along one line through the base point, 120 apart in height, from 40 above mBirdMinY.
    b->setBirdLimits(-50, 0, 1280);
    draw = 0;  // x1 = -100
    ai.prepare();
    ai.attack();
    auto centre = [](BrivaneFlyingTarget* t) {
        return std::pair{toUnits(t->mBlocker->GetPosition().x), toUnits(t->mBlocker->GetPosition().y)};
    };
    const double h = 645 - (-110), s = (-100 - 640) * 120 / h;
    EXPECT_NEAR(centre(b->mFlyingTarget1.get()).first, -100, 1e-3);
    EXPECT_NEAR(centre(b->mFlyingTarget1.get()).second, -110, 1e-3);
    EXPECT_NEAR(centre(b->mFlyingTarget2.get()).first, -100 + s, 1e-3);
    EXPECT_NEAR(centre(b->mFlyingTarget3.get()).second, -350, 1e-3);
    const b2Vec2 v = b->mFlyingTarget3->mBlocker->GetLinearVelocity();
    EXPECT_NEAR(v.y, 0.3, 1e-6);
    EXPECT_NEAR(v.x, 740 * 0.3 / h, 1e-6);
    EXPECT_TRUE(b->mTarget1Launched && b->mTarget2Launched && b->mTarget3Launched);
    ai.stopAI();
    EXPECT_FALSE(b->mTarget1Launched || b->mTarget2Launched || b->mTarget3Launched);
    EXPECT_EQ(b->mFlyingTarget1->mBlocker, nullptr);
}

TEST_F(BrivaneTest, WavesFollowInTheFrameTheLastTargetGoesAndTheSeventhWins) {
    start();
    ASSERT_TRUE(b->running());
    for (int wave = 0; wave < 7; ++wave) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(b->mAI->mCurrentAttackNumber, wave);
        b->mRemoveTarget1 = b->mRemoveTarget2 = b->mRemoveTarget3 = true;
        b->updateWorld();
        if (wave < 6) {
            EXPECT_TRUE(b->mTarget1Launched);  // the next wave, before this frame's step
            EXPECT_TRUE(b->running());
        }
    }
    EXPECT_EQ(b->mAI->mCurrentAttackNumber, 7);
    EXPECT_FALSE(b->running());  // won and stopped in that same frame

    // After a base hit no wave starts, even with every target gone.
    start();
    BodyTag base = tag(PhysxBrivane::OBJECT_ID_BASE), core = tag(PhysxBrivane::OBJECT_ID_TARGET, 1);
    b->mSling->onContact(base, core);
    b->updateWorld();
    EXPECT_FALSE(b->mTarget1Launched || b->mTarget2Launched || b->mTarget3Launched);
    EXPECT_EQ(b->mAI->mCurrentAttackNumber, 0);
    b->updateWorld();
    EXPECT_EQ(b->mAI->mCurrentAttackNumber, 0);
    EXPECT_TRUE(b->running());
    b->onGameLost();
    EXPECT_FALSE(b->running());
}

TEST_F(BrivaneTest, SplitWheelBookkeepingAndBirdsBeyondTheEdges) {
    start();
    view->showSplitBirdWheel();
    // A bird never split: its removal hides the wheel.
    b->mLastFiredBirdIndex = int(b->createBird(20, 10, b2Vec2(0, -3)));
    b->mBirdPool.queueRemoval(unsigned(b->mLastFiredBirdIndex));
    b->updateWorld();
    EXPECT_FALSE(wheelShown());

    // One use: three birds; the wheel stays while any of them flies.
    view->showSplitBirdWheel();
    b->mSplitUseCount = 0;
    b->mLastFiredBirdIndex = int(b->createBird(20, 10, b2Vec2(3, 0)));
    b->onSplitWheelOButtonClick();
    EXPECT_EQ(b->mBirdPool.flying(), 3u);
    b2Vec2 turned = b->mBirdPool.bird(b->mLastFiredBirdIndex)->GetLinearVelocity();
    EXPECT_NEAR(turned.x, 1.414 * 3, 1e-4);
    b->mBirdPool.queueRemoval(unsigned(b->mLastFiredBirdIndex));
    b->updateWorld();
    EXPECT_TRUE(wheelShown());
    // The second use after the launched bird is gone splits the two that fly: six birds.
    b->onSplitWheelNButtonClick();
    EXPECT_EQ(b->mBirdPool.flying(), 6u);
    b->onSplitWheelSButtonClick();  // no third use
    EXPECT_EQ(b->mBirdPool.flying(), 6u);

    // A bird 21 units left of the visible edge goes in the following frame.
    b->mBirdPool.removeAll(*b);
    b->setBirdLimits(0, 0, 1280);
    const unsigned out = b->createBird(toMetres(-21), toMetres(400), b2Vec2(0, 0));
    b->updateWorld();
    EXPECT_NE(b->mBirdPool.bird(out), nullptr);
    b->updateWorld();
    EXPECT_EQ(b->mBirdPool.bird(out), nullptr);
}

TEST_F(BrivaneTest, TimeWarpEndsOnItsFrame1201) {
    start();
    pf::Event click("x");
    view->onClockButtonClick(click);
    for (int i = 0; i < 1200; ++i) b->updateWorld();
    EXPECT_TRUE(view->mTimeWarpActive);
    b->updateWorld();
    EXPECT_FALSE(view->mTimeWarpActive);
    EXPECT_DOUBLE_EQ(b->mTimeStep, 1.0 / 60);
}

TEST_F(BrivaneTest, GrabOnlyWhenLoaded) {
    start();
    expectGrabOnlyWhenLoaded(*b->mSling);
}
