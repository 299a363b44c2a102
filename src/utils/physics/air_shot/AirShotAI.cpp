/*
 * Steers the difficulty by feedback: prepare derives a starting speed and spin from the wanted
 * ratio, then shots and hits remeasure hits per shot and nudge those values by a tenth. New values
 * reach the target only at the next attack, so a crossing under way keeps its motion. Call
 * setAIParams before prepare, and prepare before the first attack.
 */
#include "utils/physics/air_shot/AirShotAI.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "utils/DebugTrace.h"

AirShotAI::AirShotAI(AirShotTargetControl& target, Random random) : mTarget(target), mRandom(std::move(random)) {}

void AirShotAI::setAIParams(int level) {
    if (level < 0 || level > 14) return;
    mTargetLaunchToHitRatio = 0.67 - 0.03 * level;
}

void AirShotAI::prepare() {
    mTarget.park();
    // Level 0 wants 0.67, which gives a speed of 1 + 13 * 0.13 = 2.69; level 14 wants 0.25 and
    // starts at 8.15.
    mCurrentSpeed = 1 + 13 * (0.8 - mTargetLaunchToHitRatio);
    mCurrentRotationSpeed = 0.5 + 4.5 * (0.8 - mTargetLaunchToHitRatio);
    mNumLaunches = mNumHits = mCurrentLaunchToHitRatio = 0;
    mLaunch.fill(0);
}

void AirShotAI::attack() {
    mCurrentY = mMinY + mRandom() * (mMaxY - mMinY);
    mTarget.launch(mCurrentSpeed, mCurrentRotationSpeed, mCurrentY);
}

void AirShotAI::onBirdLaunch() {
    mNumLaunches += 1;
    // Drops the oldest shot's count and opens a zero for the new one, so a shot weighs as a miss
    // until a hit is credited to it.
    std::rotate(mLaunch.begin(), mLaunch.begin() + 1, mLaunch.end());
    mLaunch.back() = 0;
    adapt();
}

void AirShotAI::onTargetHit() {
    mNumHits += 1;
    mLaunch.back() += 1;  // credited to the latest shot, whichever bird made it
    if (mNumLaunches != 0) adapt();
}

void AirShotAI::stopAI() { mTarget.park(); }

void AirShotAI::adapt() {
    double r = mRandom();
    // Past ten shots the last ten weigh 0.8 and the whole game 0.2: 4 hits in the last ten and 10
    // in 20 overall give 0.32 + 0.1 = 0.42.
    if (mNumLaunches > 10)
        mCurrentLaunchToHitRatio = 0.8 * std::accumulate(mLaunch.begin(), mLaunch.end(), 0.0) / 10 +
                                   0.2 * mNumHits / mNumLaunches;
    else
        mCurrentLaunchToHitRatio = mNumHits / mNumLaunches;
    bool easier = mCurrentLaunchToHitRatio < mTargetLaunchToHitRatio;
    double factor = easier ? 0.9 : 1.1;
    if (r < 0.33) {
        mCurrentSpeed *= factor;
    } else if (r < 0.66) {
        mCurrentRotationSpeed *= factor;
    } else {
        mCurrentSpeed *= factor;
        mCurrentRotationSpeed *= factor;
    }
    mCurrentSpeed = std::clamp(mCurrentSpeed, mMinSpeed, mMaxSpeed);
    mCurrentRotationSpeed = std::clamp(mCurrentRotationSpeed, mMinRotationSpeed, mMaxRotationSpeed);
    std::ostringstream log;
    if (easier)
        log << "Make game easier " << mCurrentLaunchToHitRatio << "<" << mTargetLaunchToHitRatio;
    else
        log << "Make game harder" << mCurrentLaunchToHitRatio << ">" << mTargetLaunchToHitRatio;
    debugTrace(log.str());
}
