#pragma once
// The Brivane attack director: the level table, the waves of three targets
// aimed at the base, and the descent speed and spin of the next wave adapted
// to how close to the base the child destroyed the last one.
#include <functional>

class Main;
class PhysxBrivane;

class BrivaneAI {
public:
    struct Level { int attacks; double targetDistance, minYSpeed, maxYSpeed, maxRotationSpeed; };
    static const Level LEVELS[15];

    BrivaneAI(Main* app, PhysxBrivane* physx);
    void setBaseCoordinates(double x, double y);
    void setAIParams();
    // The row of a level, clamped to 0 .. 14.
    void setAIParams(int level);
    void prepare();
    void attack();
    void updateCurrentDistance(double x, double y);
    void updateParams();
    void stopAI();

    int mNumberOfAttacksToComplete = 7;
    int mCurrentAttackNumber = 0;
    double mTargetDistance = 410;
    double mCurrentTargetDistance = 10000;
    double mCurrentYSpeed = 0.3, mMinYSpeed = 0.3, mMaxYSpeed = 2;
    double mCurrentRotationSpeed = 0.3, mMinRotationSpeed = 0.3, mMaxRotationSpeed = 1.1;
    double mBaseX = 640, mBaseY = 645;
    // Uniform in [0, 1); tests replace it.
    std::function<double()> mRandom;

private:
    Main* mApp;
    PhysxBrivane* mPhysx;
    double random() const;
};
