/*
 * Runs the game frame by frame: updateWorld parks or relaunches the target, deletes queued birds,
 * steps the world, then moves the pictures and queues birds past the edges. Contacts reach the
 * sling during the step, when Box2D forbids moving or destroying bodies, so they only queue a bird
 * or raise mRemoveTarget for the next frame. A hit takes effect twice: the AI counts it at once,
 * while progress and the next crossing wait for the explosion to end. mSplitUseCount and the three
 * bird indexes tie a shot to its birds.
 */
#include "utils/physics/air_shot/PhysxAirShot.h"

#include <cmath>

#include "Main.h"
#include "platform/Random.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/GameSounds.h"
#include "utils/physics/ShotGame.h"
#include "views/GameView.h"

namespace {
// The target explosion of this game: its end counts the hit.
struct ExplosionTargetAirShot : Explosion {
    ExplosionTargetAirShot(double x, double y, std::function<void()> targetHit)
        : Explosion(x, y, ExplosionLook::Cart, std::move(targetHit)) {}
};
}  // namespace

// ---------------------------------------------------------------- host

PhysxAirShot::PhysxAirShot(Main* app, GameView* gameView)
    : SplitWheelHost(app, gameView), mWorld(std::make_unique<PhysicsWorld>(b2Vec2(0, 0))), mBirdPool(*mWorld) {
    auto picture = bodyPicture("ImgFlyingTarget");
    addChild(picture);
    mFlyingTarget = std::make_unique<AirShotFlyingTarget>(
        *mWorld, OBJECT_ID_TARGET, OBJECT_ID_BLOCKER, picture, [this] { return mBirdMinX - 40; },
        [] { return pf::random(); });
    mAI = std::make_unique<AirShotAI>(*mFlyingTarget, [] { return pf::random(); });
    mSling = std::make_unique<SlingAirShot>(*this);
    mWorld->setContactListener(mSling.get());
    // The floor sensor.
    b2BodyDef def;
    // createBox takes half sizes around this centre, so the sensor's top edge lies at y 780 and
    // its bottom at 900.
    def.position = toMetres(0, 780 + 60);
    BodyTag tag;
    tag.objectID = OBJECT_ID_FLOOR;
    mWorld->createBox(def, std::move(tag), 10000, 60, {.sensor = true});
    // Must come after mAI is made, since the override writes to it.
    setBirdLimits(0, 0, 1280);
}

// mWorld is declared first and so is destroyed after mSling, its contact listener; the pointer is
// cleared while the sling still exists.
PhysxAirShot::~PhysxAirShot() { mWorld->setContactListener(nullptr); }

SoundManager* PhysxAirShot::sounds() const { return gameSounds(mApp); }

void PhysxAirShot::setBirdLimits(double minY, double minX, double maxX) {
    SplitWheelHost::setBirdLimits(minY, minX, maxX);
    // Only the upper end of the launch heights follows the limits: minY 0 gives 100, while mMaxY
    // stays as it was.
    mAI->mMinY = minY + 100;
}

void PhysxAirShot::startPhysics() {
    newGame();
    // The ratio must be set before prepare derives the speeds from it, and prepare must run before
    // attack launches with them.
    mAI->setAIParams(mGameView ? int(mGameView->mCurrentGameLevel) : 0);
    mLastFiredBirdIndex = mLastSplitBirdIndex1 = mLastSplitBirdIndex2 = -1;
    mSplitUseCount = 0;
    mTimeStep = WORLD_STEP;
    mRemoveTarget = false;
    mAI->prepare();
    mAI->attack();
    mSling->showSling();
    startFrames();
}

void PhysxAirShot::stopPhysics() {
    stopFrames();
    mSling->deactivateSling();
    mAI->stopAI();
    mSling->reset();
    newGame();
}

void PhysxAirShot::targetHit() {
    if (!mGameView || !mGameView->mProgressBar) return;
    ProgressBar& bar = *mGameView->mProgressBar;
    if (bar.allTasksCompleted()) return;
    bar.questionAnswered();
    if (bar.allTasksCompleted())
        endLevel(mGameView, true);
    else
        mAI->attack();
}

unsigned PhysxAirShot::createBird(double x, double y, b2Vec2 velocity) {
    return mBirdPool.createBird(*this, OBJECT_ID_BIRD, b2Vec2(float(x), float(y)), velocity, mBirdWorldRadius, 1, 1, 0);
}

// Decides when a shot is over. Unsplit, it ends with the fired bird; after one split all three
// tracked birds must be gone. With slots 2, 5 and 6 tracked, removing 5 and 2 only sets their
// indexes to -1, and removing 6 hides the wheel. At other split counts nothing is done here.
void PhysxAirShot::birdRemoved(unsigned slot) {
    const int i = int(slot);
    if (mSplitUseCount == 0) {
        if (i == mLastFiredBirdIndex) {
            mLastFiredBirdIndex = -1;
            if (mGameView) mGameView->hideSplitBirdWheel(true);
        }
    } else if (mSplitUseCount == 1) {
        bool tracked = true;
        if (i == mLastFiredBirdIndex) mLastFiredBirdIndex = -1;
        else if (i == mLastSplitBirdIndex1) mLastSplitBirdIndex1 = -1;
        else if (i == mLastSplitBirdIndex2) mLastSplitBirdIndex2 = -1;
        else tracked = false;
        // Only the removal of the last tracked bird shows the next task, never a later one.
        if (tracked && mLastFiredBirdIndex == -1 && mLastSplitBirdIndex1 == -1 && mLastSplitBirdIndex2 == -1 &&
            mGameView)
            mGameView->hideSplitBirdWheel(true);
    }
}

void PhysxAirShot::updateWorld() {
    if (mRemoveTarget) {
        mRemoveTarget = false;
        // A hit target is only parked here; targetHit launches the next crossing later. Without
        // the else below, a target hit near the right edge would be relaunched at once.
        mFlyingTarget->park();
    } else if (mFlyingTarget->mTargetImage->x > mBirdMaxX + 38) {
        mFlyingTarget->park();
        mAI->attack();
    }
    // Comes before the step, so birds that touched the floor or the core last frame are gone
    // before new contacts are computed.
    mBirdPool.removeQueued(*this, [this](unsigned slot) { birdRemoved(slot); });
    mWorld->step(WORLD_STEP);
    mWorld->syncPictures();
    queueBirdsBeyondEdges();
}

b2Vec2 PhysxAirShot::splitVelocity(float s, int direction) const {
    // Directions run clockwise from 1, straight up, to 8, with y growing downwards; other values
    // would read outside the table. Each row is about 1.414 long, so s = 10 and direction 4 give
    // (10, 10), a speed of about 14.1.
    static const float table[8][2] = {{0, -1.414f}, {1, -1}, {1.414f, 0}, {1, 1},
                                      {0, 1.414f},  {-1, 1}, {-1.414f, 0}, {-1, -1}};
    return b2Vec2(table[direction - 1][0] * s, table[direction - 1][1] * s);
}

nlohmann::json PhysxAirShot::describePhysics() const {
    nlohmann::json out;
    out["running"] = running();
    const AirShotFlyingTarget& t = *mFlyingTarget;
    if (t.mLaunched) {
        b2Vec2 p = t.mTarget->GetPosition(), c = t.mTargetCore->GetPosition();
        out["target"] = {{"x", roundedForState(toUnits(p.x))},
                         {"y", roundedForState(toUnits(p.y))},
                         {"angle", roundedForState(t.mTarget->GetAngle() * PhysicsWorld::RAD_TO_DEG)},
                         {"coreX", roundedForState(toUnits(c.x))},
                         {"coreY", roundedForState(toUnits(c.y))},
                         {"speed", mAI->mCurrentSpeed},
                         {"spin", mAI->mCurrentRotationSpeed}};
    } else {
        out["target"] = nullptr;
    }
    nlohmann::json birds = nlohmann::json::array();
    for (b2Body* b : mBirdPool.mBirds) {
        if (!b) continue;
        b2Vec2 p = b->GetPosition();
        birds.push_back({{"x", roundedForState(toUnits(p.x))}, {"y", roundedForState(toUnits(p.y))}});
    }
    out["birds"] = birds;
    out["flying"] = birds.size();
    out["splitUses"] = mSplitUseCount;
    out["ratio"] = {{"wanted", mAI->mTargetLaunchToHitRatio}, {"measured", mAI->mCurrentLaunchToHitRatio}};
    const SlingAirShot& s = *mSling;
    out["sling"] = ringSlingState(s, s.mSlingX, s.mSlingY, s.mSlingMinR, s.mSlingR);
    return out;
}

// ---------------------------------------------------------------- sling

SlingAirShot::SlingAirShot(PhysxAirShot& host)
    : RingSling(host.world(), &host, host.gameView(), "mBirdInSling"), mHost(host) {}

void SlingAirShot::birdClick(double px, double py) {
    if (!startDrag(px, py)) return;
    // The next task stays hidden: it shows when this bird's shot is over.
    birdMove(px, py);
}

void SlingAirShot::birdMove(double px, double py) {
    if (dragging()) holdBird(clampedPosition(px + mDeltaX, py + mDeltaY));
}

void SlingAirShot::birdRelease() {
    if (!endDrag()) return;
    pf::Point at{mBirdInSling->x, mBirdInSling->y};
    // Dividing by 30 turns display units into metres: 640 becomes 21.33.
    unsigned slot = mHost.createBird(at.x / 30, at.y / 30, launchVelocity(at));
    mHost.mLastFiredBirdIndex = int(slot);
    birdLaunched();
    if (GameView* view = mHost.gameView()) view->showSplitBirdWheel();
    // A new shot starts unsplit, so birdRemoved watches only mLastFiredBirdIndex.
    mHost.mSplitUseCount = 0;
    if (SoundManager* s = mHost.sounds()) s->playWhoosh();
    mHost.mAI->onBirdLaunch();
}

void SlingAirShot::reset() {
    if (GameView* view = mHost.gameView()) view->hideSplitBirdWheel();
    mHost.mBirdPool.removeAll(mHost);
}

void SlingAirShot::BeginContact(b2Contact* contact) {
    auto [bird, other] = ContactTags(contact).with(PhysxAirShot::OBJECT_ID_BIRD);
    if (bird) birdContact(*bird, *other);
}

void SlingAirShot::birdContact(BodyTag& bird, BodyTag& other) {
    SoundManager* sounds = mHost.sounds();
    switch (other.objectID) {
        case PhysxAirShot::OBJECT_ID_FLOOR: {
            mHost.mBirdPool.queueRemoval(unsigned(bird.birdIndex));
            if (sounds) sounds->playBirdPoof();
            double x = bird.image ? bird.image->x : 0, y = bird.image ? bird.image->y : 0;
            addEffect<ExplosionPff>(mHost, x, y);
            break;
        }
        // Only the sound is made here; the bounce itself comes from the blocker's restitution of
        // 1.
        case PhysxAirShot::OBJECT_ID_BLOCKER:
            if (sounds) sounds->playPong();
            break;
        case PhysxAirShot::OBJECT_ID_TARGET: {
            mHost.mBirdPool.queueRemoval(unsigned(bird.birdIndex));
            AirShotFlyingTarget& t = *mHost.mFlyingTarget;
            // The bird goes in any case, but only the first touch counts: a second bird reaching
            // the core in the same step finds mRemoveTarget set.
            if (mHost.mRemoveTarget || !t.mLaunched) break;
            mHost.mRemoveTarget = true;
            if (sounds) sounds->playExplosion();
            PhysxAirShot* host = &mHost;
            addEffect<ExplosionTargetAirShot>(mHost, t.mTargetImage->x, t.mTargetImage->y,
                                              mHost.inThisGame([host] { host->targetHit(); }));
            mHost.mAI->onTargetHit();
            break;
        }
        default: break;
    }
}
