/*
 * Builds an attacker from three bodies at launch and deletes them at destroy, while the picture
 * lives on and is only shown or hidden. The blocker alone is given motion; the two light sensors
 * are welded to it and follow. A launch while bodies exist destroys them first, so one object
 * never holds two sets.
 */
#include "utils/physics/brivane/BrivaneFlyingTarget.h"

#include "utils/physics/brivane/PhysxBrivane.h"

BrivaneFlyingTarget::BrivaneFlyingTarget(PhysicsWorld& world, PhysxBrivane* physx, int targetNumber)
    : mTargetNumber(targetNumber), mWorld(world) {
    mTargetImage = bodyPicture("ImgFlyingTarget");
    mTargetImage->mouseEnabled = false;
    mTargetImage->visible = false;
    if (physx) physx->addChild(mTargetImage);
}

b2Body* BrivaneFlyingTarget::box(b2BodyType type, double x, double y, double w, double h, double density,
                                 double friction, double restitution, bool sensor, BodyTag tag) {
    b2BodyDef def;
    def.type = type;
    def.position = toMetres(x, y);
    return mWorld.createBox(def, std::move(tag), w / 2, h / 2,
                            {.density = density, .friction = friction, .restitution = restitution, .sensor = sensor});
}

void BrivaneFlyingTarget::launch(double x, double y, b2Vec2 velocity, double rotationSpeed) {
    if (mBlocker) destroy();
    BodyTag core;
    core.objectID = PhysxBrivane::OBJECT_ID_TARGET;
    core.targetNummber = mTargetNumber;
    // 37 is half the blocker's height plus half the core's, 33 + 4, which sets the core on the top
    // edge.
    mTargetCore = box(b2_dynamicBody, x, y - 37, TARGET_WIDTH, TARGET_HEIGHT, 0.01, 0, 0, true, core);
    BodyTag blocker;
    blocker.objectID = PhysxBrivane::OBJECT_ID_BLOCKER;
    blocker.image = mTargetImage;
    mBlocker = box(b2_kinematicBody, x, y, BLOCKER_WIDTH, BLOCKER_HEIGHT, 100, 0, 1, false, blocker);
    BodyTag inner;
    inner.objectID = PhysxBrivane::OBJECT_ID_BLOCKER_CORE;
    inner.targetNummber = mTargetNumber;
    // Inset by 2 units on each side. Being dynamic, it can touch static bodies, with which Box2D
    // gives the kinematic blocker no contact.
    mBlockerCore = box(b2_dynamicBody, x, y, BLOCKER_WIDTH - 4, BLOCKER_HEIGHT - 4, 0.01, 0, 0, true, inner);
    for (b2Body* sensor : {mTargetCore, mBlockerCore}) {
        b2WeldJointDef weld;
        weld.Initialize(mBlocker, sensor, mBlocker->GetPosition());
        mWorld.world().CreateJoint(&weld);
    }
    mBlocker->SetLinearVelocity(velocity);
    mBlocker->SetAngularVelocity(float(rotationSpeed));
    mTargetImage->x = float(x);
    mTargetImage->y = float(y);
    mTargetImage->rotation = 0;
    mTargetImage->visible = true;
}

void BrivaneFlyingTarget::destroy() {
    // Box2D deletes a body's joints with it, so the welds need no handling of their own; the null
    // pointers tell launch that nothing is left.
    for (b2Body** b : {&mTargetCore, &mBlockerCore, &mBlocker}) {
        mWorld.destroyBody(*b);
        *b = nullptr;
    }
    mTargetImage->visible = false;
}
