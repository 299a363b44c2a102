#pragma once
// The Brivane sling at the bottom centre, whose picture is also the base, and
// the contact listener of the Brivane world. The child drags the bird within
// a ring of 30 to 145 around (640, 625) while nine dots preview the straight
// shot; the grab shows the next task with its input open, the release launches
// the bird and shows the split wheel.
#include <box2d/box2d.h>

#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/SlingPointer.h"

class Main;
class PhysxBrivane;
class GameView;
class BrivaneAI;

class SlingBrivane : public b2ContactListener, public SlingPointer {
public:
    SlingBrivane(PhysicsWorld& world, Main* app, PhysxBrivane* physx, GameView* gameView, BrivaneAI* ai);

    double mSlingX = 640, mSlingY = 625, mSlingR = 145, mSlingMinR = 30;
    double mBirdInSlingStartX = 640, mBirdInSlingStartY = 655;
    double mDotHalfWidth = 2, mDotHalfHeight = 2;
    double mSlingVelocity = -0.1;
    double mWorldScale = PhysicsWorld::WORLD_SCALE, mTimeStep = 1.0 / 60;
    pf::BitmapPtr mImgSling;

    void setupSling() override;
    void reloadBird() override;
    void showSling();
    void hideSling();
    void deactivateSling();
    void reset();
    void birdClick(double px, double py) override;
    void birdMove(double px, double py) override;
    void birdRelease() override;
    void BeginContact(b2Contact* contact) override;
    void onContact(BodyTag& first, BodyTag& second);

    pf::Point clampedPosition(double px, double py) const;
    b2Vec2 launchVelocity(pf::Point at) const;
    // The dot pictures' top-left corners, and dot k's.
    std::array<SlingPoint, shot_sling::NUM_DOTS> dotPositions(pf::Point at) const;
    pf::Point dotPosition(int k, pf::Point at) const;

private:
    PhysicsWorld& mWorld;
    Main* mApp;
    PhysxBrivane* mPhysx;
    GameView* mGameView;
    BrivaneAI* mAI;
    bool live(int number) const;
};
