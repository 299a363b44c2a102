#pragma once
// The Zelkor sling and the contact listener of the Zelkor world. A right
// answer loads one bird; the child grabs it (the next task shows, input
// closed), pulls it back inside a circle of 100 around (160, 650) while nine
// dots preview the flight, and releases it (the input opens). The sling keeps
// the birds in flight, turns contacts into requests on the host and the
// director, and splits the last fired bird into three on request.
#include <box2d/box2d.h>

#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/physics/BirdPool.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/SlingPointer.h"

class Main;
class Physx;
class AI;
class GameView;

class Sling : public b2ContactListener, public SlingPointer {
public:
    static constexpr double VELOCITY_FACTOR = -0.19;  // m/s per design unit of pull
    static constexpr double BIRD_DENSITY = 0.01, BIRD_RESTITUTION = 0.5, BIRD_FRICTION = 0.5;

    Sling(PhysicsWorld& world, Main* app, Physx* physx, AI* ai, GameView* gameView);
    ~Sling() override;

    double mSlingX = 160, mSlingY = 650, mSlingR = 100, mBirdMaxX = 150, mBirdRadius = 9;
    double mBirdWorldRadius = 0.3;
    double mPositionAngle = 0.7853981633974483, mVelocityAngle = 0.17453292519943295;
    double mTimeStep = 1.0 / 60;
    BirdPool mBirdPool;
    unsigned mLastFiredBirdIndex = 0;
    int mBirdsLaunchedSinceSplit = 0;

    void setupSling() override;
    void reloadBird() override;
    void deactivateSling();
    void reset();
    void BeginContact(b2Contact* contact) override;
    // The contact rules for the tags of a contact's first and second body.
    void onContact(BodyTag& first, BodyTag& second);
    unsigned createBird(double x, double y, b2Vec2 velocity);
    void cloneLastFiredBird();

    // The pointer handlers, in design units of the host layer.
    void birdClick(double px, double py) override;
    void birdMove(double px, double py) override;
    void birdRelease() override;
    // The bird-in-sling's place for a pointer at (px, py) with the grab offset, and the launch
    // velocity from a place.
    pf::Point clampedPosition(double px, double py) const;
    b2Vec2 launchVelocity(pf::Point at) const;
    // The dots of a flight from `at`, and dot k (0 .. 8) of them.
    std::array<SlingPoint, shot_sling::NUM_DOTS> dotPositions(pf::Point at) const;
    pf::Point dotPosition(int k, pf::Point at) const;

private:
    PhysicsWorld& mWorld;
    Main* mApp;
    Physx* mPhysx;
    AI* mAI;
    GameView* mGameView;
};
