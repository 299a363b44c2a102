#pragma once
// One Brivane attacker: a spinning kinematic shield (the blocker) off which
// birds bounce, carrying on its top edge the target core that a bird must hit
// and holding inside it the blocker core. Its bodies exist only between
// launch and destroy.
#include "utils/physics/PhysicsWorld.h"

class PhysxBrivane;

class BrivaneFlyingTarget {
public:
    static constexpr double TARGET_WIDTH = 54, TARGET_HEIGHT = 8, BLOCKER_WIDTH = 94, BLOCKER_HEIGHT = 66;

    BrivaneFlyingTarget(PhysicsWorld& world, PhysxBrivane* physx, int targetNumber);
    // (targetX, targetY) is the blocker's centre in design units; velocity in m/s, spin in rad/s.
    void launch(double targetX, double targetY, b2Vec2 velocity, double rotationSpeed);
    void destroy();

    int mTargetNumber;
    pf::DisplayObjectPtr mTargetImage;
    b2Body* mBlocker = nullptr;
    b2Body* mTargetCore = nullptr;
    b2Body* mBlockerCore = nullptr;
    double mWorldScale = PhysicsWorld::WORLD_SCALE;

private:
    PhysicsWorld& mWorld;
    b2Body* box(b2BodyType type, double x, double y, double w, double h, double density, double friction,
                double restitution, bool sensor, BodyTag tag);
};
