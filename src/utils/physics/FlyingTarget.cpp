/*
 * Reuses one target body for all launches. Parking disables it and moves it to the start point of
 * the coming launch type; launching enables it with that type's speed and gravity, then advances
 * the type for the next park. A second launch without a park between is ignored.
 */
#include "utils/physics/FlyingTarget.h"

#include "platform/Random.h"
#include "utils/physics/Physx.h"

// Park points are in design units but speeds in metres per second, so -2 is 60 units per second
// leftwards.
const FlyingTarget::LaunchType FlyingTarget::TYPES[3] = {
    {1470 + 145, 440, -2, -0.8, 0.01},
    {1470 + 145, 70, -2, 0, 0.0078},
    {1470 + 145, 540, -2, -2.9, 0.026},
};

FlyingTarget::FlyingTarget(PhysicsWorld& world, Physx* physx, int targetID) {
    BodyTag tag;
    tag.objectID = targetID;
    tag.image = bodyPicture("ImgTarget");
    tag.image->mouseEnabled = false;
    tag.image->x = 1200;
    tag.image->y = 400;
    if (physx) physx->addChild(tag.image);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(1200, 400);
    def.enabled = false;
    mTarget = world.createBox(def, std::move(tag), TARGET_SIZE / 2, TARGET_SIZE / 2,
                              {.density = 1000, .friction = 0.5, .restitution = 0.5, .sensor = true});
}

void FlyingTarget::initialize() {
    const double r = mRandom ? mRandom() : pf::random();
    // The first type is 1 or 2: a draw of 0.7 gives 1, 0.3 gives 2.
    mLaunchType = r > 0.5 ? 1 : 2;
    park();
}

void FlyingTarget::park() {
    mLaunched = false;
    const LaunchType& t = TYPES[mLaunchType - 1];
    mTarget->SetEnabled(false);
    mTarget->SetTransform(toMetres(t.parkX, t.parkY), 0);
}

void FlyingTarget::launch() {
    if (mLaunched) return;
    mLaunched = true;
    const LaunchType& t = TYPES[mLaunchType - 1];
    mTarget->SetEnabled(true);
    mTarget->SetAwake(true);
    mTarget->SetLinearVelocity(b2Vec2(float(t.vx), float(t.vy)));
    mTarget->SetAngularVelocity(0.8f);
    mTarget->SetGravityScale(float(t.gravityScale));
    // Advanced only after the entry has been used; 3 % 3 + 1 leads back to 1.
    mLaunchType = mLaunchType % 3 + 1;
}
