#pragma once
// The Zelkor flying target: a sensor box that waits parked beyond the right
// edge and, launched by the director, drifts under a little gravity towards
// the base. Three launch types take turns (1 -> 2 -> 3 -> 1).
#include <functional>

#include "utils/physics/PhysicsWorld.h"

class Physx;

class FlyingTarget {
public:
    static constexpr double TARGET_SIZE = 54;
    struct LaunchType { double parkX, parkY, vx, vy, gravityScale; };
    static const LaunchType TYPES[3];

    FlyingTarget(PhysicsWorld& world, Physx* physx, int targetID);
    void initialize();
    void park();
    void launch();

    b2Body* mTarget = nullptr;
    int mLaunchType = 1;
    bool mLaunched = true;
    // The draw of the first launch type; the director's random source.
    std::function<double()> mRandom;
};
