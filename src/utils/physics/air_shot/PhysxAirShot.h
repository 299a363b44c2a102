#pragma once
// The air-shot game: one spinning, shielded target crosses the sky from left
// to right, again and again; each right answer loads one bird into the sling
// at the bottom centre, and the child may turn and split the flying bird twice
// with the split wheel. Every hit advances the progress bar; the level is won
// when the bar is full and cannot be lost.
#include <memory>

#include <box2d/box2d.h>

#include "utils/physics/BirdPool.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/SplitWheelHost.h"
#include "utils/physics/RingSling.h"
#include "utils/physics/air_shot/AirShotAI.h"
#include "utils/physics/air_shot/AirShotFlyingTarget.h"

class Main;
class GameView;
class PhysxAirShot;
class SoundManager;

class SlingAirShot : public b2ContactListener, public RingSling {
public:
    explicit SlingAirShot(PhysxAirShot& host);

    void reset();
    void birdClick(double px, double py) override;
    void birdMove(double px, double py) override;
    void birdRelease() override;
    void BeginContact(b2Contact* contact) override;

    // The held place for a pointer place (the grab offset added).
    pf::Point clampedPosition(double x, double y) const { return ringPosition(x, y); }

private:
    PhysxAirShot& mHost;
    void birdContact(BodyTag& bird, BodyTag& other);
};

class PhysxAirShot : public SplitWheelHost {
    std::unique_ptr<PhysicsWorld> mWorld;

public:
    static constexpr int OBJECT_ID_FLOOR = 1, OBJECT_ID_BIRD = 2, OBJECT_ID_TARGET = 3, OBJECT_ID_BLOCKER = 4;

    PhysxAirShot(Main* app, GameView* gameView);
    ~PhysxAirShot() override;

    double mWorldScale = PhysicsWorld::WORLD_SCALE;
    std::unique_ptr<AirShotFlyingTarget> mFlyingTarget;
    std::unique_ptr<AirShotAI> mAI;
    std::unique_ptr<SlingAirShot> mSling;
    BirdPool mBirdPool;
    bool mRemoveTarget = false;

    PlaySling* sling() override { return mSling.get(); }
    void startPhysics() override;
    void stopPhysics() override;
    void setBirdLimits(double minY, double minX, double maxX) override;
    nlohmann::json describePhysics() const override;
    // The end of the target explosion.
    void targetHit();
    unsigned createBird(double x, double y, b2Vec2 velocity) override;
    void updateWorld();

    PhysicsWorld& world() { return *mWorld; }
    SoundManager* sounds() const;

protected:
    void frame() override { updateWorld(); }
    BirdPool& birdPool() override { return mBirdPool; }
    b2Vec2 splitVelocity(float speed, int direction) const override;

private:
    void birdRemoved(unsigned slot);
};
