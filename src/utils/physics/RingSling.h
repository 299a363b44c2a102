#pragma once
// The sling at the bottom centre of air shot and Brivane: its picture (in
// Brivane also the base), the bird held in a ring around the centre and
// launched against the pull, and nine dots along the shot from the centre.
#include <box2d/box2d.h>

#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/SlingPointer.h"

class GameView;

class RingSling : public SlingPointer {
public:
    double mSlingX = 640, mSlingY = 625, mSlingR = 145, mSlingMinR = 30;
    double mBirdInSlingStartX = 640, mBirdInSlingStartY = 655;
    double mDotHalfWidth = 2, mDotHalfHeight = 2;
    double mSlingVelocity = -0.1;
    double mTimeStep = 1.0 / 60;
    pf::BitmapPtr mImgSling;

    void setupSling() override;
    void reloadBird() override;
    void showSling();
    void hideSling();
    void deactivateSling();
    b2Vec2 launchVelocity(pf::Point at) const;
    // The dot pictures' top-left corners for a bird held at `at`, and dot k's.
    std::array<SlingPoint, shot_sling::NUM_DOTS> dotPositions(pf::Point at) const;
    pf::Point dotPosition(int k, pf::Point at) const;

protected:
    // layer: the host layer, which gets the sling picture and the dots; view: the practice
    // screen, which gets the bird in the sling (none in tests).
    RingSling(PhysicsWorld& world, pf::DisplayObjectContainer* layer, GameView* view, const char* birdName);
    // A place held into the ring, on whole units where it moved; a place on the centre itself
    // goes right of it.
    pf::Point ringPosition(double x, double y) const;
    // The bird held at `at` with the dots of its shot.
    void holdBird(pf::Point at);
    // The bird launched: back, hidden, at its start; the dots hidden.
    void birdLaunched();

private:
    PhysicsWorld& mWorld;
    GameView* mView;
};
