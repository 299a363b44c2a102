/*
 * Assembles a cart from separate Box2D bodies and keeps them together: wheels turn on motorised
 * revolute joints, while the target and the defence board are welded to the cart body. create must
 * run first, because the position setters and the board need mCartBody. The same offsets serve for
 * building the joints and for placing parts by hand, so a moved part lands where its joint expects
 * it. Callers pass design units, which are converted to metres for Box2D.
 */
#include "utils/physics/PhysxCart.h"

#include <algorithm>
#include <string>

#include "utils/physics/Physx.h"

namespace {
// Offsets from the cart body's centre, design units.
constexpr double WHEEL_DX = 40, WHEEL_DY = 6;
constexpr double TARGET_ANCHOR_Y = -34, TARGET_DX = 15;
constexpr double DEFENCE_DX = -45;
// Y grows downwards, so the board's centre rises with its level while its lower edge stays 7 above
// the cart's centre. Level 3 gives -22 with a half height of 15, so the board spans -37 to -7.
double defenceAnchorY(int level) { return -5.0 * level - 7; }
}  // namespace

PhysxCart::PhysxCart(PhysicsWorld& world, Main* app, Physx* physx) : mWorld(world), mApp(app), mPhysx(physx) {
    mCartHalfWidth = CART_HALF_WIDTH;
    mCartHalfHeight = mCartHeight / 2;
    mWheelRadius = mWheelDiameter / 2;
}

b2Body* PhysxCart::part(b2BodyType type, b2Vec2 at, const b2Shape& shape, double density, double friction,
                        double restitution, BodyTag tag) {
    // The picture is placed and added before the tag is moved into the world, since the tag cannot
    // be used here afterwards.
    if (tag.image) {
        tag.image->mouseEnabled = false;
        tag.image->x = float(toUnits(at.x));
        tag.image->y = float(toUnits(at.y));
        if (mPhysx) mPhysx->addChild(tag.image);
    }
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = mWorld.createBody(def, std::move(tag));
    b2FixtureDef fd;
    // Box2D clones the shape when the fixture is created, so callers may pass a shape from their
    // own stack.
    fd.shape = &shape;
    fd.density = float(density);
    fd.friction = float(friction);
    fd.restitution = float(restitution);
    body->CreateFixture(&fd);
    return body;
}

void PhysxCart::create(int cartID, double x, double y, int targetID) {
    BodyTag tag;
    tag.objectID = cartID;
    tag.image = bodyPicture("ImgPhysicsBrick110x12", -1);
    b2PolygonShape box;
    box.SetAsBox(float(toMetres(mCartHalfWidth)), float(toMetres(mCartHalfHeight)));
    mCartBody = part(b2_dynamicBody, toMetres(x, y), box, 200, 0.5, 0.5, tag);

    b2CircleShape wheel;
    wheel.m_radius = float(toMetres(mWheelRadius));
    for (double side : {1.0, -1.0}) {
        BodyTag w;
        w.objectID = Physx::OBJECT_ID_WHEEL;
        w.image = bodyPicture("ImgPhysicsWheel20");
        b2Body* body = part(b2_dynamicBody, toMetres(x + side * WHEEL_DX, y + WHEEL_DY), wheel, 5, 0.5, 0.5, w);
        (side > 0 ? mRightWheel : mLeftWheel) = body;
    }
    for (b2Body* w : {mRightWheel, mLeftWheel}) {
        b2RevoluteJointDef jd;
        jd.bodyA = mCartBody;
        jd.bodyB = w;
        jd.localAnchorA = toMetres(w == mRightWheel ? WHEEL_DX : -WHEEL_DX, WHEEL_DY);
        jd.localAnchorB.SetZero();
        jd.enableMotor = true;
        // At speed 0 the motor works as a brake, holding the wheel against the cart with up to
        // this torque until setMotorSpeed changes the speed.
        jd.maxMotorTorque = 200;
        jd.motorSpeed = 0;
        auto* joint = static_cast<b2RevoluteJoint*>(mWorld.world().CreateJoint(&jd));
        (w == mRightWheel ? mRightRevoluteJoint : mLeftRevoluteJoint) = joint;
    }

    BodyTag t;
    t.objectID = targetID;
    t.image = bodyPicture("ImgTarget");
    b2PolygonShape target;
    target.SetAsBox(float(toMetres(TARGET_SIZE / 2)), float(toMetres(TARGET_SIZE / 2)));
    mTarget = part(b2_dynamicBody, toMetres(x + TARGET_DX, y + TARGET_ANCHOR_Y), target, 0.1, 1, 1, t);
    b2WeldJointDef weld;
    weld.bodyA = mCartBody;
    weld.bodyB = mTarget;
    // Both anchors must name the same world point or the weld would drag the bodies together. The
    // target's centre is at x + 15, and its anchor 15 to the left lies on the cart's centre line,
    // as this one does.
    weld.localAnchorA = toMetres(0, TARGET_ANCHOR_Y);
    weld.localAnchorB = toMetres(-TARGET_DX, 0);
    weld.referenceAngle = 0;
    mWorld.world().CreateJoint(&weld);
}

void PhysxCart::setMotorSpeed(double speed) {
    for (b2RevoluteJoint* j : {mRightRevoluteJoint, mLeftRevoluteJoint}) {
        if (!j) continue;
        j->SetMotorSpeed(float(speed));
        // A sleeping body is not simulated, so a parked cart needs both ends of the joint awake to
        // react to the new speed.
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

// The joint holds each wheel at its own centre, so setting the angle to 0 does not strain it.
void PhysxCart::resetWheelAngle() {
    for (b2Body* w : {mRightWheel, mLeftWheel})
        if (w) w->SetTransform(w->GetPosition(), 0);
}

void PhysxCart::removeDefence() {
    if (!mDefenceSet) return;
    if (BodyTag* tag = PhysicsWorld::tagOf(mDefence); tag && tag->image && mPhysx) mPhysx->removeChild(tag->image);
    // Box2D destroys a body's joints along with the body, so the joint goes first, while its
    // pointer is still valid.
    if (mDefenceJoint) mWorld.world().DestroyJoint(mDefenceJoint);
    mDefenceJoint = nullptr;
    mWorld.destroyBody(mDefence);
    mDefence = nullptr;
    mDefenceSet = false;
    mCurrentDefenceLevel = 0;
}

void PhysxCart::setDefence(int level) {
    // The old board goes first, so a cart never carries two and level 0 simply leaves it bare.
    removeDefence();
    // Boards exist for levels 1 to 10.
    level = std::clamp(level, 0, MAX_DEFENCE);
    mCurrentDefenceLevel = level;
    if (level == 0 || !mCartBody) return;
    mDefenceSet = true;
    BodyTag tag;
    tag.objectID = Physx::OBJECT_ID_DEFENCE;
    tag.image = bodyPicture(("ImgDefence" + std::to_string(level)).c_str());
    b2PolygonShape box;
    box.SetAsBox(float(toMetres(6)), float(toMetres(5.0 * level)));
    const b2Vec2 at = mCartBody->GetWorldPoint(toMetres(DEFENCE_DX, defenceAnchorY(level)));
    mDefence = part(b2_dynamicBody, at, box, 0.1, 1, 1, tag);
    // part creates bodies unrotated. The board takes the cart's angle before welding, because the
    // reference angle of 0 demands equal angles.
    mDefence->SetTransform(at, mCartBody->GetAngle());
    b2WeldJointDef weld;
    weld.bodyA = mCartBody;
    weld.bodyB = mDefence;
    weld.localAnchorA = toMetres(0, defenceAnchorY(level));
    weld.localAnchorB = toMetres(-DEFENCE_DX, 0);
    weld.referenceAngle = 0;
    mDefenceJoint = mWorld.world().CreateJoint(&weld);
}

double PhysxCart::getXPosition() const { return mCartBody ? toUnits(mCartBody->GetPosition().x) : 0; }
double PhysxCart::getYPosition() const { return mCartBody ? toUnits(mCartBody->GetPosition().y) : 0; }

// SetTransform moves one body and leaves jointed ones behind, so each part is put at its offset
// turned by the cart's angle. At a quarter turn the target's offset (15, -34) becomes (34, 15).
// Parts also take the cart's velocity, so the joints have no difference in speed to correct.
void PhysxCart::placeParts() {
    const float angle = mCartBody->GetAngle();
    const b2Vec2 v = mCartBody->GetLinearVelocity();
    auto put = [&](b2Body* b, double dx, double dy, bool keepAngle) {
        if (!b) return;
        b->SetTransform(mCartBody->GetWorldPoint(toMetres(dx, dy)), keepAngle ? b->GetAngle() : angle);
        b->SetLinearVelocity(v);
        b->SetAwake(true);
    };
    put(mRightWheel, WHEEL_DX, WHEEL_DY, true);
    put(mLeftWheel, -WHEEL_DX, WHEEL_DY, true);
    put(mTarget, TARGET_DX, TARGET_ANCHOR_Y, false);
    if (mDefenceSet) put(mDefence, DEFENCE_DX, defenceAnchorY(mCurrentDefenceLevel), false);
    mCartBody->SetAwake(true);
}

void PhysxCart::setXPosition(double x) {
    if (!mCartBody) return;
    mCartBody->SetTransform(b2Vec2(float(toMetres(x)), mCartBody->GetPosition().y), mCartBody->GetAngle());
    placeParts();
}

void PhysxCart::setYPosition(double y) {
    if (!mCartBody) return;
    mCartBody->SetTransform(b2Vec2(mCartBody->GetPosition().x, float(toMetres(y))), mCartBody->GetAngle());
    placeParts();
}

// The angle is in radians, and the parts swing round the cart's centre with it.
void PhysxCart::setAngle(double angle) {
    if (!mCartBody) return;
    mCartBody->SetTransform(mCartBody->GetPosition(), float(angle));
    placeParts();
}
