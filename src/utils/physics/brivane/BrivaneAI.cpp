/*
 * Sends waves of three targets down straight lines to the base and tunes each wave from the last.
 * updateCurrentDistance keeps the smallest distance reported during a wave, and updateParams turns
 * it into the next descent speed before attack launches. setAIParams must come before prepare,
 * which starts from the minimum speeds. The launched flags live in PhysxBrivane; attack raises
 * them and stopAI clears them.
 */
#include "utils/physics/brivane/BrivaneAI.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "utils/physics/brivane/PhysxBrivane.h"
#include "views/GameView.h"

const BrivaneAI::Level BrivaneAI::LEVELS[15] = {
    {7, 410, 0.30, 2.0, 1.1},   {7, 400, 0.31, 2.1, 1.15},  {8, 395, 0.32, 2.2, 1.2},   {8, 385, 0.33, 2.3, 1.25},
    {9, 380, 0.34, 2.4, 1.3},   {9, 370, 0.35, 2.5, 1.35},  {9, 365, 0.36, 2.6, 1.4},   {10, 360, 0.37, 2.65, 1.45},
    {10, 355, 0.38, 2.7, 1.5},  {10, 350, 0.39, 2.75, 1.55}, {11, 340, 0.40, 2.8, 1.6}, {11, 330, 0.42, 2.85, 1.65},
    {12, 320, 0.43, 2.9, 1.7},  {12, 310, 0.44, 2.95, 1.75}, {14, 300, 0.45, 3.0, 1.8},
};

BrivaneAI::BrivaneAI(Main* app, PhysxBrivane* physx) : mApp(app), mPhysx(physx) {}

double BrivaneAI::random() const { return mRandom ? mRandom() : pf::random(); }

void BrivaneAI::setBaseCoordinates(double x, double y) {
    mBaseX = x;
    mBaseY = y;
}

void BrivaneAI::setAIParams() {
    GameView* view = mPhysx ? mPhysx->gameView() : nullptr;
    setAIParams(view ? int(view->mCurrentGameLevel) : 0);
}

void BrivaneAI::setAIParams(int level) {
    const Level& l = LEVELS[std::clamp(level, 0, 14)];
    mNumberOfAttacksToComplete = l.attacks;
    mTargetDistance = l.targetDistance;
    mMinYSpeed = l.minYSpeed;
    mMaxYSpeed = l.maxYSpeed;
    mMinRotationSpeed = 0.3;
    mMaxRotationSpeed = l.maxRotationSpeed;
}

void BrivaneAI::prepare() {
    mCurrentAttackNumber = 0;
    // 10000 means no distance yet, so the first smaller one reported replaces it.
    mCurrentTargetDistance = 10000;
    mCurrentRotationSpeed = mMinRotationSpeed;
    mCurrentYSpeed = mMinYSpeed;
}

void BrivaneAI::attack() {
    if (!mPhysx) return;
    const double x1 = 1480 * random() - 100;
    const double y1 = mPhysx->mBirdMinY - 40;
    const double h = mBaseY - y1;
    const double vy = mCurrentYSpeed;
    // Both axes cover their way in the same time, so the path leads to the base. With mBirdMinY 0,
    // the default base (640, 645) and x1 = -45, h is 685 and vx equals vy; s is -120, so the
    // targets start at (-45, -40), (-165, -160) and (-285, -280), all on one line.
    const double vx = (mBaseX - x1) * vy / h;
    const double s = (x1 - mBaseX) * 120 / h;
    const b2Vec2 v{float(vx), float(vy)};
    mPhysx->mFlyingTarget1->launch(x1, y1, v, mCurrentRotationSpeed);
    mPhysx->mFlyingTarget2->launch(x1 + s, y1 - 120, v, mCurrentRotationSpeed);
    mPhysx->mFlyingTarget3->launch(x1 + 2 * s, y1 - 240, v, mCurrentRotationSpeed);
    mPhysx->mTarget1Launched = mPhysx->mTarget2Launched = mPhysx->mTarget3Launched = true;
}

void BrivaneAI::updateCurrentDistance(double x, double y) {
    const double d = std::sqrt((mBaseY - y) * (mBaseY - y) + (x - mBaseX) * (x - mBaseX));
    if (d < mCurrentTargetDistance) mCurrentTargetDistance = d;
}

void BrivaneAI::updateParams() {
    // Scales the speed by how far out the wave was stopped: at level 0, which wants 410, a
    // smallest distance of 205 halves it. If none was reported, 10000 drives it to the maximum.
    double vy = mCurrentYSpeed * mCurrentTargetDistance / mTargetDistance;
    if (vy < mMinYSpeed) vy = mMinYSpeed;
    if (vy > mMaxYSpeed) vy = mMaxYSpeed;
    mCurrentYSpeed = vy;
    mCurrentRotationSpeed = mMinRotationSpeed + (mMaxRotationSpeed - mMinRotationSpeed) * random();
    mCurrentTargetDistance = 10000;
}

void BrivaneAI::stopAI() {
    if (!mPhysx) return;
    if (mPhysx->mTarget1Launched) mPhysx->mFlyingTarget1->destroy();
    if (mPhysx->mTarget2Launched) mPhysx->mFlyingTarget2->destroy();
    if (mPhysx->mTarget3Launched) mPhysx->mFlyingTarget3->destroy();
    mPhysx->mTarget1Launched = mPhysx->mTarget2Launched = mPhysx->mTarget3Launched = false;
}
