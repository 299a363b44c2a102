#pragma once
// The Brivane game host: a layer of the practice screen that owns one world
// without gravity, where waves of three spinning, shielded targets descend on
// the sling, which is the base. It decides when a wave ends and when the level
// is won, removes birds that leave the screen, applies the split wheel and
// counts the frames of a time warp; the sling's contacts decide a loss.
#include <memory>

#include "utils/physics/BirdPool.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/SplitWheelHost.h"
#include "utils/physics/brivane/BrivaneAI.h"
#include "utils/physics/brivane/BrivaneFlyingTarget.h"
#include "utils/physics/brivane/SlingBrivane.h"

class Main;
class GameView;

class PhysxBrivane : public SplitWheelHost {
    // First, so that it exists before the bird pool that refers to it.
    std::unique_ptr<PhysicsWorld> mWorld;

public:
    static constexpr int OBJECT_ID_FLOOR = 1, OBJECT_ID_BIRD = 2, OBJECT_ID_BASE = 3, OBJECT_ID_BLOCKER = 4,
                         OBJECT_ID_TARGET = 5, OBJECT_ID_BLOCKER_CORE = 6;

    PhysxBrivane(Main* app, GameView* gameView);
    ~PhysxBrivane() override;

    double mWorldScale = PhysicsWorld::WORLD_SCALE;
    std::unique_ptr<BrivaneFlyingTarget> mFlyingTarget1, mFlyingTarget2, mFlyingTarget3;
    std::unique_ptr<BrivaneAI> mAI;
    std::unique_ptr<SlingBrivane> mSling;
    bool mGameOverLost = false, mGameOverWon = false;
    bool mRemoveTarget1 = false, mRemoveTarget2 = false, mRemoveTarget3 = false;
    bool mTarget1Launched = false, mTarget2Launched = false, mTarget3Launched = false;
    BirdPool mBirdPool;

    PlaySling* sling() override { return mSling.get(); }
    void startPhysics() override;
    void stopPhysics() override;
    nlohmann::json describePhysics() const override;
    void onSplitWheelNButtonClick() { splitWheel(1); }
    void onSplitWheelNOButtonClick() { splitWheel(2); }
    void onSplitWheelOButtonClick() { splitWheel(3); }
    void onSplitWheelSOButtonClick() { splitWheel(4); }
    void onSplitWheelSButtonClick() { splitWheel(5); }
    void onSplitWheelSWButtonClick() { splitWheel(6); }
    void onSplitWheelWButtonClick() { splitWheel(7); }
    void onSplitWheelNWButtonClick() { splitWheel(8); }
    unsigned createBird(double x, double y, b2Vec2 velocity) override;
    void onGameLost();
    void showSling();
    void hideSling();
    void updateWorld();

    bool& removeFlag(int n) { return n == 1 ? mRemoveTarget1 : n == 2 ? mRemoveTarget2 : mRemoveTarget3; }
    bool& launchedFlag(int n) { return n == 1 ? mTarget1Launched : n == 2 ? mTarget2Launched : mTarget3Launched; }
    BrivaneFlyingTarget* flyingTarget(int n) const {
        return n == 1 ? mFlyingTarget1.get() : n == 2 ? mFlyingTarget2.get() : mFlyingTarget3.get();
    }
    PhysicsWorld& world() { return *mWorld; }
    int lastSplitBirdIndex(int k) const { return k == 1 ? mLastSplitBirdIndex1 : mLastSplitBirdIndex2; }

protected:
    void frame() override { updateWorld(); }
    BirdPool& birdPool() override { return mBirdPool; }
    b2Vec2 splitVelocity(float speed, int direction) const override;

private:
    void createBaseAndWalls();
    b2Body* createStaticCollisionBox(double x, double y, double width, double height, BodyTag tag);
    void birdRemoved(unsigned slot);
};
