#pragma once
// The air-shot director: launches each crossing of the flying target at a
// random height and adapts its speed and spin so that the child's hits per
// shot approach the wanted ratio of the level.
#include <array>
#include <functional>

// What the director moves: the flying target.
class AirShotTargetControl {
public:
    virtual ~AirShotTargetControl() = default;
    virtual void park() = 0;
    virtual void launch(double speed, double rotation, double y) = 0;
};

class AirShotAI {
public:
    // Uniform reals in [0, 1).
    using Random = std::function<double()>;
    AirShotAI(AirShotTargetControl& target, Random random);

    // The wanted hits per shot of a level (0 to 14); another level keeps the ratio.
    void setAIParams(int level);
    void prepare();
    void attack();
    void onBirdLaunch();
    void onTargetHit();
    void stopAI();

    double mMinSpeed = 1, mMaxSpeed = 14;
    double mMinRotationSpeed = 0.5, mMaxRotationSpeed = 5;
    double mMinY = 100;
    double mMaxY = 350;
    double mCurrentSpeed = 0, mCurrentRotationSpeed = 0;
    double mCurrentY = 0;
    double mNumLaunches = 0, mNumHits = 0;
    double mTargetLaunchToHitRatio = 0.67;
    double mCurrentLaunchToHitRatio = 0;
    // Hits credited to each of the last ten shots, the latest last.
    std::array<double, 10> mLaunch{};

private:
    void adapt();

    AirShotTargetControl& mTarget;
    Random mRandom;
};
