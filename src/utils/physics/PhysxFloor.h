#pragma once
// The Zelkor floor, a static box whose top edge lies at y 780, and the base
// sensor over the sling, which only the flying target cares about.
#include "utils/physics/PhysicsWorld.h"

class Main;
class Physx;

class PhysxFloor {
public:
    PhysxFloor(PhysicsWorld& world, Main* app, Physx* physx);
    void create();
    void createBase();
    // A box `width` wide and `height` + 60 tall whose top edge lies at y (design units).
    b2Body* createStaticBox(double x, double y, double width, double height, BodyTag tag);
    b2Body* createStaticCollisionBox(double x, double y, double width, double height, BodyTag tag);

private:
    PhysicsWorld& mWorld;
    Main* mApp;
    Physx* mPhysx;
    b2Body* box(double x, double y, double width, double height, BodyTag tag, bool sensor);
};
