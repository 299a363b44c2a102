#pragma once
// The Zelkor attack director: sets the attack from the level and its stars,
// sends the three carts one after another towards the base, learns the
// spacing from the child's first three hits, adapts speed, defence and spacing
// to where carts are destroyed, launches the flying target at fixed counts,
// turns hits into explosions and decides when the level is won or lost.
#include <functional>

class Main;
class Physx;
class PhysxCart;
class FlyingTarget;

class AI {
public:
    static constexpr double BASE_LINE_X = 235;
    static constexpr int LAUNCH_POINTS = 40;

    AI(Main* app, PhysxCart* cart1, PhysxCart* cart2, PhysxCart* cart3, FlyingTarget* flyingTarget, Physx* physx,
       double cartY);

    void updateStartPositions();
    void setAIParams();
    // The parameters of level L (clamped to 0 .. 14) with s stars.
    void setAIParams(int level, int stars);
    void prepare();
    void startAttack();
    void runChecks();
    void stopAI();
    void cart1TargetHit();
    void cart2TargetHit();
    void cart3TargetHit();
    void gameOverLost(bool withBaseExplostion = true);
    void gameOverWon();
    void parkAllCarts();
    void updateParams(double x);

    bool mTarget1Hit = false, mTarget2Hit = false, mTarget3Hit = false;
    bool mFlyingTargetHit = false, mFlyingTargetHitTheBase = false;

    int mConfigNumberOfAttackingCarts = 20;
    double mMinimunCartSpeed = -2;
    double mConfigCartMaxSpeed = -5;
    int mMinimunCartDefence = 0;
    int mConfigCartMaxDefence = 5;
    double mConfigAgressionLevel = 40;
    bool mFlyingTargetLauchPoints[LAUNCH_POINTS] = {};
    int mCartsLaunched = 0, mCartsDestroyed = 0;
    double mCurrentCartSpeed = -2;
    int mCurrentDefence = 0;
    double mCartStartPosition = 1280 + 105;
    double mCartParkPosition1 = 5000, mCartParkPosition2 = 5400, mCartParkPosition3 = 5800;
    double mTargetCartX = 0, mAverageCartX = 0;
    bool mEvaluationCompleted = false;
    int mEvaluationCount = 0;
    double mEvaluatedDistance = 0;
    double mCartDistance = 150, mCartLaunchTriggerX = 0, mHighestCartX = 0;
    double mCart1CurrentPos = 0, mCart2CurrentPos = 0, mCart3CurrentPos = 0;
    unsigned mFramesLastCartEvent = 0;
    bool mCart1Running = false, mCart2Running = false, mCart3Running = false;
    double mCartY;

    // Uniform in [0, 1); tests replace it.
    std::function<double()> mRandom;

    PhysxCart* cart(int k) const;
    bool& running(int k);

private:
    Main* mApp;
    PhysxCart* mCart1;
    PhysxCart* mCart2;
    PhysxCart* mCart3;
    FlyingTarget* mFlyingTarget;
    Physx* mPhysx;

    double random() const;
    double parkPosition(int k) const;
    void launchCart(int k);
    void parkCart(int k);
    void parkWithResetCart(int k);
    void cartTargetHit(int k);
    void handleHit(int k, bool& flag);
    bool decreaseSpeed();
    bool increaseSpeed();
    bool decreaseDefence();
    bool increaseDefence();
    void explosionAt(double x, double y, bool base);
};
