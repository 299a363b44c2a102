/*
 * Runs the wave game: each frame removes hit targets, sends the next wave or marks the win,
 * deletes queued birds, steps the world and updates the pictures. Flags carry news between these
 * phases: a remove flag asks the next frame to destroy a target, the launched flags tell whether a
 * wave is still alive, and mGameOverLost holds back new waves until onGameLost clears it.
 */
#include "utils/physics/brivane/PhysxBrivane.h"

#include <cmath>

#include "views/GameView.h"

PhysxBrivane::PhysxBrivane(Main* app, GameView* gameView)
    : SplitWheelHost(app, gameView), mWorld(std::make_unique<PhysicsWorld>(b2Vec2(0, 0))), mBirdPool(*mWorld) {
    mFlyingTarget1 = std::make_unique<BrivaneFlyingTarget>(*mWorld, this, 1);
    mFlyingTarget2 = std::make_unique<BrivaneFlyingTarget>(*mWorld, this, 2);
    mFlyingTarget3 = std::make_unique<BrivaneFlyingTarget>(*mWorld, this, 3);
    mAI = std::make_unique<BrivaneAI>(app, this);
    mSling = std::make_unique<SlingBrivane>(*mWorld, app, this, gameView, mAI.get());
    mWorld->setContactListener(mSling.get());
    // Must follow the making of the sling, whose picture gives the base its place and size.
    createBaseAndWalls();
    BodyTag floor;
    floor.objectID = OBJECT_ID_FLOOR;
    createStaticCollisionBox(-10000, 780, 20000, 120, floor);
}

PhysxBrivane::~PhysxBrivane() {
    stopFrames();
    // Cleared while the sling still exists, so the world cannot call a destroyed listener during
    // teardown.
    mWorld->setContactListener(nullptr);
}

// Takes a top left corner and full size, and converts them to the centre and half sizes that
// createBox needs: the floor at (-10000, 780), 20000 by 120, gets its centre at (0, 840).
b2Body* PhysxBrivane::createStaticCollisionBox(double x, double y, double width, double height, BodyTag tag) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(x + width / 2, y + height / 2);
    return mWorld->createBox(def, std::move(tag), width / 2, height / 2, {.sensor = true});
}

void PhysxBrivane::createBaseAndWalls() {
    BodyTag base;
    base.objectID = OBJECT_ID_BASE;
    const auto& img = mSling->mImgSling;
    createStaticCollisionBox(img->x, img->y, img->width(), img->height() - 4, base);
}

void PhysxBrivane::startPhysics() {
    newGame();
    mAI->setAIParams();
    mGameOverLost = mGameOverWon = false;
    mLastFiredBirdIndex = mLastSplitBirdIndex1 = mLastSplitBirdIndex2 = -1;
    mSplitUseCount = 0;
    mTimeStep = WORLD_STEP;
    // Targets of a game that ended without stopAI (never the case from the practice screen).
    for (int n = 1; n <= 3; ++n)
        if (launchedFlag(n)) flyingTarget(n)->destroy();
    // Reset only now, since the loop above reads the launched flags to find leftover bodies.
    mRemoveTarget1 = mRemoveTarget2 = mRemoveTarget3 = false;
    mTarget1Launched = mTarget2Launched = mTarget3Launched = false;
    mAI->prepare();
    mAI->attack();
    showSling();
    startFrames();
}

void PhysxBrivane::stopPhysics() {
    if (running()) newGame();
    stopFrames();
    mSling->deactivateSling();
    mAI->stopAI();
    mSling->reset();
}

void PhysxBrivane::showSling() { mSling->showSling(); }
void PhysxBrivane::hideSling() { mSling->hideSling(); }

void PhysxBrivane::onGameLost() {
    mGameOverLost = false;
    endLevel(mGameView, false);
}

unsigned PhysxBrivane::createBird(double x, double y, b2Vec2 velocity) {
    return mBirdPool.createBird(*this, OBJECT_ID_BIRD, b2Vec2(float(x), float(y)), velocity, mBirdWorldRadius, 1, 1,
                                0);
}

// An unsplit shot ends with the fired bird; after one split it ends when all three indexes are -1,
// in whatever order the birds go. Other split counts are not handled here.
void PhysxBrivane::birdRemoved(unsigned slot) {
    const int i = int(slot);
    if (mSplitUseCount == 0) {
        if (i == mLastFiredBirdIndex && mGameView) mGameView->hideSplitBirdWheel();
    } else if (mSplitUseCount == 1) {
        if (i == mLastFiredBirdIndex)
            mLastFiredBirdIndex = -1;
        else if (i == mLastSplitBirdIndex1)
            mLastSplitBirdIndex1 = -1;
        else if (i == mLastSplitBirdIndex2)
            mLastSplitBirdIndex2 = -1;
        if (mLastFiredBirdIndex == -1 && mLastSplitBirdIndex1 == -1 && mLastSplitBirdIndex2 == -1 && mGameView)
            mGameView->hideSplitBirdWheel();
    }
}

void PhysxBrivane::updateWorld() {
    // 1. targets hit in the last step
    for (int n = 1; n <= 3; ++n) {
        if (!removeFlag(n)) continue;
        removeFlag(n) = false;
        // Lowered in the same frame as the removal, so the check below sees a cleared wave at
        // once.
        launchedFlag(n) = false;
        flyingTarget(n)->destroy();
    }
    // 2. a cleared wave: the next one, or the win
    if (!mGameOverLost && !mTarget1Launched && !mTarget2Launched && !mTarget3Launched) {
        // Counts cleared waves: with 7 to complete, the first six launch another wave and the
        // seventh sets mGameOverWon, which ends the level only after the step and picture update
        // below.
        ++mAI->mCurrentAttackNumber;
        if (mAI->mCurrentAttackNumber >= mAI->mNumberOfAttacksToComplete) {
            mGameOverWon = true;
        } else {
            // Comes first, as attack launches with the speeds set here.
            mAI->updateParams();
            mAI->attack();
        }
    }
    // 3. and 4.
    mBirdPool.removeQueued(*this, [this](unsigned slot) { birdRemoved(slot); });
    mWorld->step(mTimeStep);
    // 5.
    mWorld->syncPictures();
    // 6. birds beyond the visible edges go in the next frame
    queueBirdsBeyondEdges();
    // 7.
    if (mGameOverWon) {
        mGameOverWon = false;
        endLevel(mGameView, true);
    } else {
        countTimeWarpFrame(mGameView);
    }
}

b2Vec2 PhysxBrivane::splitVelocity(float speed, int direction) const {
    const double s = speed;
    // Indexed by a direction of 1 to 8, clockwise from straight up. The factor 1.414 makes the
    // straight rows about as long as the diagonals, so speed 5 and direction 3 give (7.07, 0).
    static constexpr double dirs[8][2] = {{0, -1.414}, {1, -1}, {1.414, 0}, {1, 1},
                                          {0, 1.414},  {-1, 1}, {-1.414, 0}, {-1, -1}};
    return b2Vec2(float(dirs[direction - 1][0] * s), float(dirs[direction - 1][1] * s));
}

nlohmann::json PhysxBrivane::describePhysics() const {
    nlohmann::json targets = nlohmann::json::array();
    for (int n = 1; n <= 3; ++n) {
        const BrivaneFlyingTarget* t = flyingTarget(n);
        const bool launched = n == 1 ? mTarget1Launched : n == 2 ? mTarget2Launched : mTarget3Launched;
        const bool removing = n == 1 ? mRemoveTarget1 : n == 2 ? mRemoveTarget2 : mRemoveTarget3;
        // A flagged hit makes live false at once, while launched stays true until the next frame
        // destroys the bodies.
        nlohmann::json j = {{"number", n}, {"launched", launched}, {"live", launched && !removing}};
        if (launched && t->mBlocker && t->mTargetCore) {
            j["x"] = toUnits(t->mBlocker->GetPosition().x);
            j["y"] = toUnits(t->mBlocker->GetPosition().y);
            j["core"] = {toUnits(t->mTargetCore->GetPosition().x), toUnits(t->mTargetCore->GetPosition().y)};
        }
        targets.push_back(j);
    }
    nlohmann::json out = slingBirdsState(*mSling, mSling->mSlingX, mSling->mSlingY, mBirdPool);
    out.update({{"targets", targets},
                {"lostPending", mGameOverLost},
                {"wave", mAI->mCurrentAttackNumber},
                {"waves", mAI->mNumberOfAttacksToComplete}});
    return out;
}
