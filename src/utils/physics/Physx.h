#pragma once
// The Zelkor game host: a layer of the practice screen that owns one world
// with the floor, the base beside the sling, three carts, the flying target,
// the attack director and the sling. While a level runs it steps the world
// once per frame, moves the pictures onto their bodies, lets the director
// judge the hits and turns its verdict into the end of the game.
#include <memory>

#include "utils/AI.h"
#include "utils/physics/FlyingTarget.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PhysxCart.h"
#include "utils/physics/PhysxFloor.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/Sling.h"

class Main;
class GameView;

class Physx : public PlayHost {
public:
    static constexpr int OBJECT_ID_FLOOR = 1;
    static constexpr int OBJECT_ID_CART1 = 2, OBJECT_ID_CART2 = 3, OBJECT_ID_CART3 = 4;
    static constexpr int OBJECT_ID_WHEEL = 5;
    static constexpr int OBJECT_ID_DEFENCE = 6;
    static constexpr int OBJECT_ID_BIRD = 10;
    static constexpr int OBJECT_ID_TARGET_1 = 11, OBJECT_ID_TARGET_2 = 12, OBJECT_ID_TARGET_3 = 13;
    static constexpr int OBJECT_ID_FLYING_TARGET = 14;
    static constexpr int OBJECT_ID_BASE = 15;
    static constexpr double FLOOR_HEIGHT = 20;
    static constexpr double CART_Y = 773;  // GAME_HEIGHT - floor height - 7

    Physx(Main* app, GameView* gameView);
    ~Physx() override;

    double mWorldScale = PhysicsWorld::WORLD_SCALE;
    double mFloorHeight = FLOOR_HEIGHT;
    double mRadToDeg = PhysicsWorld::RAD_TO_DEG;
    bool mGameOverLost = false, mGameOverWon = false;
    double mCart1ExplosionX = 0, mCart1ExplosionY = 0, mCart2ExplosionX = 0, mCart2ExplosionY = 0;
    double mCart3ExplosionX = 0, mCart3ExplosionY = 0, mFlyingTargetExplosionX = 0, mFlyingTargetExplosionY = 0;

    std::unique_ptr<PhysxCart> mCart1, mCart2, mCart3;
    std::unique_ptr<FlyingTarget> mFlyingTarget;
    std::unique_ptr<AI> mAI;
    std::unique_ptr<Sling> mSling;
    pf::DisplayObjectPtr mImgSling, mImgSlingFront;

    PlaySling* sling() override { return mSling.get(); }
    void startPhysics() override;
    void stopPhysics() override;
    void onSplitBirdButtonClick() override;
    void updateStartPositions() override;
    nlohmann::json describePhysics() const override;
    void showSling();
    void hideSling();
    // One frame of the running game (the per-frame handler).
    void updateWorld();

    PhysicsWorld& world() { return *mWorld; }

protected:
    void frame() override { updateWorld(); }

private:
    std::unique_ptr<PhysicsWorld> mWorld;
    std::unique_ptr<PhysxFloor> mFloor;
};
