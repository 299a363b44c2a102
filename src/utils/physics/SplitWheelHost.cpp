/*
 * Spends up to two wheel turns per launch, with mSplitUseCount choosing the birds: first the last
 * fired one, then that bird and the two it gained. Further turns do nothing.
 */
#include "utils/physics/SplitWheelHost.h"

void SplitWheelHost::setBirdLimits(double minY, double minX, double maxX) {
    mBirdMinY = minY - 20;
    mBirdMinX = minX - 20;
    mBirdMaxX = maxX + 20;
}

void SplitWheelHost::splitWheel(int direction) {
    if (mSplitUseCount == 0) {
        if (mLastFiredBirdIndex == -1) return;
        splitSelectedBird(mLastFiredBirdIndex, direction);
        mSplitUseCount = 1;
    } else if (mSplitUseCount == 1) {
        // Raised before the loop because splitSelectedBird records new indices only while the
        // count is 0; the three indices being walked thus stay those of the first turn, which
        // raises it afterwards.
        mSplitUseCount = 2;
        for (int index : {mLastSplitBirdIndex1, mLastFiredBirdIndex, mLastSplitBirdIndex2})
            if (index != -1) splitSelectedBird(index, direction);
    }
}

void SplitWheelHost::splitSelectedBird(int index, int direction) {
    b2Body* bird = birdPool().bird(index);
    if (!bird || direction < 1 || direction > 8) return;
    const b2Vec2 v = splitVelocity(bird->GetLinearVelocity().Length(), direction);
    bird->SetLinearVelocity(v);
    const auto slots = splitOff(bird->GetPosition(), v, mBirdWorldRadius, mPositionAngle, mVelocityAngle,
                                [this](double x, double y, b2Vec2 turned) { return createBird(x, y, turned); });
    if (mSplitUseCount == 0) mLastSplitBirdIndex1 = int(slots[0]), mLastSplitBirdIndex2 = int(slots[1]);
}
