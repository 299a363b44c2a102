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
#include "utils/physics/RingSling.h"

class Main;
class PhysxBrivane;
class GameView;
class BrivaneAI;

class SlingBrivane : public b2ContactListener, public RingSling {
public:
    SlingBrivane(PhysicsWorld& world, Main* app, PhysxBrivane* physx, GameView* gameView, BrivaneAI* ai);

    double mWorldScale = PhysicsWorld::WORLD_SCALE;

    void reset();
    void birdClick(double px, double py) override;
    void birdMove(double px, double py) override;
    void birdRelease() override;
    void BeginContact(b2Contact* contact) override;
    void onContact(BodyTag& first, BodyTag& second);

    // The held place for a pointer at (px, py) with the grab offset.
    pf::Point clampedPosition(double px, double py) const;

private:
    Main* mApp;
    PhysxBrivane* mPhysx;
    GameView* mGameView;
    BrivaneAI* mAI;
    bool live(int number) const;
};
