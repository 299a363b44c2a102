#pragma once
// One Zelkor cart: a body on two motor-driven wheels carrying a target, and
// in front of it a defence board of a level from 0 (none) to 10. The director
// moves, turns and stops the cart body; the wheels, target and board are moved
// along with it and woken, so that a parked or relaunched cart arrives whole.
#include "utils/physics/PhysicsWorld.h"

class Main;
class Physx;

class PhysxCart {
public:
    static constexpr double CART_HALF_WIDTH = 55;
    static constexpr double TARGET_SIZE = 54;
    static constexpr int MAX_DEFENCE = 10;

    PhysxCart(PhysicsWorld& world, Main* app, Physx* physx);
    void create(int cartID, double x, double y, int targetID);
    void setMotorSpeed(double speed);
    void resetWheelAngle();
    void setDefence(int level);
    void removeDefence();
    double getXPosition() const;
    double getYPosition() const;
    void setXPosition(double x);
    void setYPosition(double y);
    void setAngle(double angle);

    b2Body* mCartBody = nullptr;
    b2Body* mRightWheel = nullptr;
    b2Body* mLeftWheel = nullptr;
    b2Body* mTarget = nullptr;
    b2Body* mDefence = nullptr;
    b2RevoluteJoint* mRightRevoluteJoint = nullptr;
    b2RevoluteJoint* mLeftRevoluteJoint = nullptr;
    b2Joint* mDefenceJoint = nullptr;
    bool mDefenceSet = false;
    int mCurrentDefenceLevel = 0;
    double mCartHeight = 12, mWheelDiameter = 20;
    double mCartHalfWidth, mCartHalfHeight, mWheelRadius;

private:
    PhysicsWorld& mWorld;
    Main* mApp;
    Physx* mPhysx;
    b2Body* part(b2BodyType type, b2Vec2 at, const b2Shape& shape, double density, double friction,
                 double restitution, BodyTag tag);
    // Puts the parts at their places on the cart body's present transform.
    void placeParts();
};
