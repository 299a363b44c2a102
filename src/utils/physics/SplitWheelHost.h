#pragma once
// What the hosts with a split wheel (air shot, Brivane) share: the wheel's first
// turn sends the bird last fired in the wheel's direction and splits it into
// three, its second turn sends and splits each of those three again; birds that
// pass the visible edges go.
#include <box2d/box2d.h>

#include "utils/physics/BirdPool.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHost.h"

class SplitWheelHost : public PlayHost {
public:
    static constexpr double BIRD_RADIUS = 9;

    int mLastFiredBirdIndex = -1;
    // The two birds the first turn added.
    int mLastSplitBirdIndex1 = -1, mLastSplitBirdIndex2 = -1;
    // Turns of the wheel since the last launch (0 to 2).
    int mSplitUseCount = 0;
    // The visible left, right and top edges, 20 units out.
    double mBirdMinX = -20, mBirdMaxX = 1280 + 20, mBirdMinY = -20;

    void onSplitWheelButtonClick(int direction) override { splitWheel(direction + 1); }
    void setBirdLimits(double minY, double minX, double maxX) override;
    virtual unsigned createBird(double x, double y, b2Vec2 velocity) = 0;
    // The bird in `index` sent in wheel direction 1 (north) to 8 (north-west) at its speed, and
    // two more beside it.
    void splitSelectedBird(int index, int direction);

protected:
    SplitWheelHost(Main* app, GameView* gameView) : PlayHost(app, gameView) {}

    double mBirdWorldRadius = BIRD_RADIUS / PhysicsWorld::WORLD_SCALE;
    double mPositionAngle = 0.7853981633974483, mVelocityAngle = 0.17453292519943295;

    virtual BirdPool& birdPool() = 0;
    // The velocity of wheel direction 1 to 8 at `speed`.
    virtual b2Vec2 splitVelocity(float speed, int direction) const = 0;
    void splitWheel(int direction);
    // Birds past the edges go in the next frame.
    void queueBirdsBeyondEdges() { birdPool().queueBeyond(mBirdMinX, mBirdMaxX, mBirdMinY); }
};
