/*
 * Moves one welded pair of bodies between two states, parked and in flight, without rebuilding
 * them. park stops, disables and hides the pair, and launch puts it at the entry and switches it
 * on with the given speed and spin. The turn drawn in park carries over into the next launch. Both
 * calls move and enable bodies, which Box2D allows only outside a world step.
 */
#include "utils/physics/air_shot/AirShotFlyingTarget.h"

AirShotFlyingTarget::AirShotFlyingTarget(PhysicsWorld& world, int targetId, int blockerId,
                                         pf::DisplayObjectPtr picture, std::function<double()> parkX,
                                         std::function<double()> random)
    : mTargetImage(std::move(picture)), mParkX(std::move(parkX)), mRandom(std::move(random)) {
    const double x = 300, y = 150;
    const double coreOffset = BLOCKER_HEIGHT / 2 + TARGET_HEIGHT / 2;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(x, y - coreOffset);
    BodyTag core;
    core.objectID = targetId;
    // The core is a very light sensor, so it reports birds without deflecting them; it is dynamic
    // because a weld can move only a dynamic body.
    mTargetCore = world.createBox(def, std::move(core), TARGET_WIDTH / 2, TARGET_HEIGHT / 2,
                                  {.density = 0.01, .friction = 0, .sensor = true});
    def.type = b2_kinematicBody;
    def.position = toMetres(x, y);
    BodyTag blocker;
    blocker.objectID = blockerId;
    blocker.image = mTargetImage;
    // Kinematic, so bouncing birds never change its path; the zero threshold lets slow birds
    // rebound too.
    mTarget = world.createBox(def, std::move(blocker), BLOCKER_WIDTH / 2, BLOCKER_HEIGHT / 2,
                              {.density = 100, .friction = 0, .restitution = 1, .restitutionThreshold = 0});
    b2WeldJointDef weld;
    weld.Initialize(mTarget, mTargetCore, mTarget->GetPosition());
    world.world().CreateJoint(&weld);
    if (mTargetImage) mTargetImage->visible = false;
}

void AirShotFlyingTarget::place(b2Vec2 at, float angle) {
    mTarget->SetTransform(at, angle);
    // The core goes with the blocker: the weld would pull it back only while both are enabled.
    b2Vec2 core = mTarget->GetWorldPoint(b2Vec2(0, float(-toMetres(BLOCKER_HEIGHT / 2 + TARGET_HEIGHT / 2))));
    mTargetCore->SetTransform(core, angle);
}

void AirShotFlyingTarget::park() {
    const double angle = 6 * mRandom();
    place(toMetres(mParkX(), 100), float(angle));
    mTarget->SetLinearVelocity(b2Vec2(0, 0));
    mTarget->SetAngularVelocity(0);
    mTargetCore->SetLinearVelocity(b2Vec2(0, 0));
    mTargetCore->SetAngularVelocity(0);
    mTarget->SetEnabled(false);
    mTargetCore->SetEnabled(false);
    if (mTargetImage) mTargetImage->visible = false;
    mLaunched = false;
}

void AirShotFlyingTarget::launch(double speed, double rotation, double y) {
    const float angle = mTarget->GetAngle();
    place(toMetres(mParkX(), y), angle);
    mTarget->SetEnabled(true);
    mTargetCore->SetEnabled(true);
    mTarget->SetLinearVelocity(b2Vec2(float(speed), 0));
    mTarget->SetAngularVelocity(float(rotation));
    mTargetCore->SetLinearVelocity(b2Vec2(float(speed), 0));
    mTarget->SetAwake(true);
    mTargetCore->SetAwake(true);
    if (mTargetImage) {
        // The picture is placed here too, so that it appears at the entry and not where the last
        // crossing left it.
        mTargetImage->x = float(mParkX());
        mTargetImage->y = float(y);
        mTargetImage->rotation = float(angle * PhysicsWorld::RAD_TO_DEG);
        mTargetImage->visible = true;
    }
    mLaunched = true;
}
