/*
 * Runs one shot from grab to impact and keeps the launched birds in a pool. A reload arms the
 * picture, a press starts the drag, each move clamps the bird and redraws the dots, and the
 * release creates a physics body and parks the picture again. Contacts then arrive from the world
 * and are turned into flags and explosion places on the director and the host, while spent birds
 * are only queued for removal. Pulls are in design units and bodies in world units, so places are
 * divided by WORLD_SCALE on the way in.
 */
#include "utils/physics/Sling.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "utils/AI.h"
#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"
#include "utils/GameEngine.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/GameSounds.h"
#include "utils/physics/Physx.h"
#include "views/GameView.h"

Sling::Sling(PhysicsWorld& world, Main* app, Physx* physx, AI* ai, GameView* gameView)
    : SlingPointer(physx, "BirdInSling", "mBirdInSling"), mBirdPool(world), mWorld(world), mApp(app), mPhysx(physx),
      mAI(ai), mGameView(gameView) {
    for (auto& dot : mDots) {
        dot = std::make_shared<BitmapSprite>(AssetFactory::getImage("BirdTrjectory"), true, 0, false);
        dot->visible = false;
        dot->mouseEnabled = false;
        if (mPhysx) mPhysx->addChild(dot);
    }
}

Sling::~Sling() = default;

void Sling::setupSling() {
    // Must precede the first launch or split, since both read the world radius; 9 units become 0.3
    // when the scale is 30.
    mBirdWorldRadius = mBirdRadius / PhysicsWorld::WORLD_SCALE;
    parkBird(mBirdMaxX, mSlingY);
    if (mGameView) mGameView->addChild(mBirdInSling);
}

void Sling::reloadBird() {
    mBirdInSling->visible = true;
    arm();
    GameEngine* engine = mGameView ? mGameView->gameEngine() : nullptr;
    if (mGameView && engine && !engine->mFirstBirdLaunched) mGameView->showHint();
}

// Also breaks off a drag in progress: the listeners go and nothing is launched, because
// birdRelease is not called.
void Sling::deactivateSling() {
    stopListening();
    parkBird(mBirdMaxX, mSlingY);
    hideDots();
}

void Sling::reset() {
    mLastFiredBirdIndex = 0;
    mBirdsLaunchedSinceSplit = 0;
    if (mGameView) mGameView->hideSplitBirdButton();
    // Birds can only be taken out through the host, so without one the pool keeps its contents.
    if (mPhysx) mBirdPool.removeAll(*mPhysx);
}

void Sling::birdClick(double px, double py) {
    if (!startDrag(px, py)) return;
    if (mGameView) mGameView->showTask(false);
    // Running the move at once clamps the bird and shows the dots on the press, before the pointer
    // has moved.
    birdMove(px, py);
}

pf::Point Sling::clampedPosition(double px, double py) const {
    double x = px + mDeltaX, y = py + mDeltaY;
    // A pointer event without a number never reaches the world.
    if (!std::isfinite(x) || !std::isfinite(y)) x = mBirdMaxX, y = mSlingY;
    // The cap keeps the bird at least 10 units left of the centre, so a launch always has a
    // rightward speed of 1.9 or more.
    x = std::min(x, mBirdMaxX);
    const double dx = x - mSlingX, dy = y - mSlingY;
    if (dx * dx + dy * dy > mSlingR * mSlingR) {
        const double a = std::atan2(dy, dx);
        // Capped again because shortening a steep pull moves x back to the right: (150, 850)
        // shortens to about (155, 750) and ends at x = 150. A level pull to (0, 650) becomes (60,
        // 650) and launches at (19, 0).
        x = std::min(mSlingX + mSlingR * std::cos(a), mBirdMaxX);
        y = mSlingY + mSlingR * std::sin(a);
    }
    return {float(x), float(y)};
}

b2Vec2 Sling::launchVelocity(pf::Point at) const {
    return b2Vec2(float(VELOCITY_FACTOR * (at.x - mSlingX)), float(VELOCITY_FACTOR * (at.y - mSlingY)));
}

std::array<SlingPoint, shot_sling::NUM_DOTS> Sling::dotPositions(pf::Point at) const {
    const b2Vec2 v = launchVelocity(at);
    // Steps 20, 30 and so on to 100, about 0.33 to 1.67 seconds of flight. Gravity is read from
    // the live world so the preview follows it, and the zero half sizes leave the points
    // unshifted.
    return shot_sling::flightDots(at.x, at.y, v.x, v.y, mWorld.world().GetGravity().y, mTimeStep, 20, 10, 0, 0);
}

// k indexes the array unchecked and must be 0 to 8; every call computes all nine dots.
pf::Point Sling::dotPosition(int k, pf::Point at) const {
    const SlingPoint d = dotPositions(at)[size_t(k)];
    return {float(d.x), float(d.y)};
}

void Sling::birdMove(double px, double py) {
    if (!dragging()) return;
    const pf::Point at = clampedPosition(px, py);
    mBirdInSling->x = at.x;
    mBirdInSling->y = at.y;
    showDots(dotPositions(at));
    GameEngine* engine = mGameView ? mGameView->gameEngine() : nullptr;
    // Since birdClick calls this method, the hint goes and the engine is told on the first grab,
    // not on the release.
    if (engine && !engine->mFirstBirdLaunched) {
        engine->firstBirdLaunched();
        if (mGameView) mGameView->hideHint();
    }
}

void Sling::birdRelease() {
    if (!endDrag()) return;
    // Taken before parkBird below overwrites the picture's place; the launch uses the place last
    // shown, not the pointer's place at release.
    const pf::Point at{mBirdInSling->x, mBirdInSling->y};
    mLastFiredBirdIndex = createBird(at.x / PhysicsWorld::WORLD_SCALE, at.y / PhysicsWorld::WORLD_SCALE,
                                     launchVelocity(at));
    parkBird(mBirdMaxX, mSlingY);
    hideDots();
    if (mGameView) mGameView->enableAnswerInput();
    ++mBirdsLaunchedSinceSplit;
    // Splitting is offered from the second launch after a reset.
    if (mBirdsLaunchedSinceSplit > 1 && mGameView) mGameView->showSplitBirdButton();
    if (SoundManager* s = gameSounds(mApp)) s->playWhoosh();
}

// Needs a host, as mPhysx is dereferenced here. The returned index is how the pool finds the bird
// again.
unsigned Sling::createBird(double x, double y, b2Vec2 velocity) {
    return mBirdPool.createBird(*mPhysx, Physx::OBJECT_ID_BIRD, b2Vec2(float(x), float(y)), velocity,
                                mBirdWorldRadius, BIRD_DENSITY, BIRD_RESTITUTION, BIRD_FRICTION);
}

void Sling::cloneLastFiredBird() {
    b2Body* bird = mBirdPool.bird(long(mLastFiredBirdIndex));
    // The last fired bird may already have left the pool. The copies made below do not change
    // mLastFiredBirdIndex, so a further call splits the same bird again.
    if (!bird) return;
    splitOff(bird->GetPosition(), bird->GetLinearVelocity(), mBirdWorldRadius, mPositionAngle, mVelocityAngle,
             [this](double x, double y, b2Vec2 v) { return createBird(x, y, v); });
}

void Sling::BeginContact(b2Contact* contact) {
    ContactTags tags(contact);
    if (tags.valid()) onContact(*tags.a, *tags.b);
}

void Sling::onContact(BodyTag& first, BodyTag& second) {
    ContactTags tags;
    tags.a = &first;
    tags.b = &second;
    if (!mPhysx) return;
    // Birds are looked for first, so a bird striking the flying target is settled here and never
    // reaches the second rule. Contacts with another bird or the base leave the bird flying.
    if (auto [bird, other] = tags.with(Physx::OBJECT_ID_BIRD); bird) {
        const int id = other->objectID;
        if (id == Physx::OBJECT_ID_BIRD || id == Physx::OBJECT_ID_BASE) return;
        // Box2D locks the world during contact callbacks, so the body cannot be destroyed here and
        // is queued instead.
        mBirdPool.queueRemoval(unsigned(bird->birdIndex));
        auto picture = [](BodyTag* t) { return t->image ? pf::Point{t->image->x, t->image->y} : pf::Point{}; };
        if (id >= Physx::OBJECT_ID_TARGET_1 && id <= Physx::OBJECT_ID_TARGET_3) {
            const pf::Point at = picture(other);
            if (id == Physx::OBJECT_ID_TARGET_1) {
                mAI->mTarget1Hit = true;
                mPhysx->mCart1ExplosionX = at.x, mPhysx->mCart1ExplosionY = at.y;
            } else if (id == Physx::OBJECT_ID_TARGET_2) {
                mAI->mTarget2Hit = true;
                mPhysx->mCart2ExplosionX = at.x, mPhysx->mCart2ExplosionY = at.y;
            } else {
                mAI->mTarget3Hit = true;
                mPhysx->mCart3ExplosionX = at.x, mPhysx->mCart3ExplosionY = at.y;
            }
        } else if (id == Physx::OBJECT_ID_FLYING_TARGET) {
            const pf::Point at = picture(other);
            mAI->mFlyingTargetHit = true;
            mPhysx->mFlyingTargetExplosionX = at.x, mPhysx->mFlyingTargetExplosionY = at.y;
        } else {
            if (SoundManager* s = gameSounds(mApp)) s->playBirdPoof();
            const pf::Point at = picture(bird);
            addEffect<ExplosionPff>(*mPhysx, at.x, at.y);
        }
        return;
    }
    // Without a bird, the flying target counts as hit when it meets the floor but sets a separate
    // flag when it meets the base; other contacts change nothing. Without a picture the stored
    // explosion place stays as it was.
    if (auto [target, other] = tags.with(Physx::OBJECT_ID_FLYING_TARGET); target) {
        if (other->objectID == Physx::OBJECT_ID_FLOOR)
            mAI->mFlyingTargetHit = true;
        else if (other->objectID == Physx::OBJECT_ID_BASE)
            mAI->mFlyingTargetHitTheBase = true;
        else
            return;
        if (target->image) {
            mPhysx->mFlyingTargetExplosionX = target->image->x;
            mPhysx->mFlyingTargetExplosionY = target->image->y;
        }
    }
}
