/*
 * Turns pointer input into a bird launch and contact events into hits and the loss of the game. A
 * grab, its moves and the release share the drag state of RingSling, and the release hands the
 * bird to the host. A contact destroys no body: it queues a bird or sets a flag in the host,
 * because Box2D keeps the world locked during its callbacks. Those flags also decide which targets
 * still count in later contacts.
 */
#include "utils/physics/brivane/SlingBrivane.h"

#include <cmath>

#include "utils/physics/Explosions.h"
#include "utils/physics/GameSounds.h"
#include "utils/physics/brivane/BrivaneAI.h"
#include "utils/physics/brivane/PhysxBrivane.h"
#include "views/GameView.h"

SlingBrivane::SlingBrivane(PhysicsWorld& world, Main* app, PhysxBrivane* physx, GameView* gameView, BrivaneAI* ai)
    : RingSling(world, physx, gameView, "mBirdInSlingBrivane"), mApp(app), mPhysx(physx), mGameView(gameView),
      mAI(ai) {
    if (mAI) mAI->setBaseCoordinates(mImgSling->x + mImgSling->width() / 2, mImgSling->y);
}

void SlingBrivane::reset() {
    if (mGameView) mGameView->hideSplitBirdWheel();
    if (mPhysx) mPhysx->mBirdPool.removeAll(*mPhysx);
}

void SlingBrivane::birdClick(double px, double py) {
    if (!startDrag(px, py)) return;
    if (mGameView) mGameView->showTask(true);
    birdMove(px, py);
}

pf::Point SlingBrivane::clampedPosition(double px, double py) const {
    double x = px + mDeltaX, y = py + mDeltaY;
    // A NaN or infinite coordinate would carry on into the held place and the launch velocity, so
    // one bad axis sends both back to the start place.
    if (!std::isfinite(x) || !std::isfinite(y)) x = mBirdInSlingStartX, y = mBirdInSlingStartY;
    return ringPosition(x, y);
}

void SlingBrivane::birdMove(double px, double py) {
    if (dragging()) holdBird(clampedPosition(px, py));
}

void SlingBrivane::birdRelease() {
    // A release without a running drag ends here, so a stray pointer event launches no bird.
    if (!endDrag()) return;
    const pf::Point at{mBirdInSling->x, mBirdInSling->y};
    if (mPhysx)
        mPhysx->mLastFiredBirdIndex =
            int(mPhysx->createBird(at.x / mWorldScale, at.y / mWorldScale, launchVelocity(at)));
    birdLaunched();
    if (mGameView) mGameView->showSplitBirdWheel();
    if (mPhysx) mPhysx->mSplitUseCount = 0;
    if (SoundManager* s = gameSounds(mApp)) s->playWhoosh();
}

// Launched and not yet marked for removal. Any number but 1 and 2 reads target 3, as in the host's
// flag getters. The caller must have checked mPhysx.
bool SlingBrivane::live(int number) const {
    const PhysxBrivane& p = *mPhysx;
    if (number == 1) return p.mTarget1Launched && !p.mRemoveTarget1;
    if (number == 2) return p.mTarget2Launched && !p.mRemoveTarget2;
    return p.mTarget3Launched && !p.mRemoveTarget3;
}

void SlingBrivane::BeginContact(b2Contact* contact) {
    ContactTags tags(contact);
    if (tags.valid()) onContact(*tags.a, *tags.b);
}

void SlingBrivane::onContact(BodyTag& a, BodyTag& b) {
    if (!mPhysx) return;
    PhysxBrivane& p = *mPhysx;
    SoundManager* sounds = gameSounds(mApp);
    auto number = [](const BodyTag& t) { return t.targetNummber == 1 || t.targetNummber == 2 ? t.targetNummber : 3; };
    // 1. a bird and what it met
    auto birdRule = [&](BodyTag& bird, BodyTag& other) {
        if (other.objectID == PhysxBrivane::OBJECT_ID_FLOOR) {
            p.mBirdPool.queueRemoval(unsigned(bird.birdIndex));
            if (sounds) sounds->playBirdPoof();
            if (bird.image) addEffect<ExplosionPff>(p, bird.image->x, bird.image->y);
        } else if (other.objectID == PhysxBrivane::OBJECT_ID_BLOCKER) {
            if (sounds) sounds->playPong();
        } else if (other.objectID == PhysxBrivane::OBJECT_ID_TARGET) {
            // The bird goes even when the target is already marked; only the explosion and the
            // flag depend on live(), so a second bird on the same target sets off nothing more.
            p.mBirdPool.queueRemoval(unsigned(bird.birdIndex));
            const int n = number(other);
            if (live(n)) {
                p.removeFlag(n) = true;
                const auto& img = p.flyingTarget(n)->mTargetImage;
                if (mAI) mAI->updateCurrentDistance(img->x, img->y);
                if (sounds) sounds->playExplosion();
                addEffect<ExplosionBrivane>(p, img->x, img->y);
            }
        }
    };
    // Either body of the pair may come first, so both orders are tried. Two birds touching match
    // no branch of the rule.
    if (a.objectID == PhysxBrivane::OBJECT_ID_BIRD)
        birdRule(a, b);
    else if (b.objectID == PhysxBrivane::OBJECT_ID_BIRD)
        birdRule(b, a);
    // 2. a live target's core on the base
    auto core = [](const BodyTag& t) {
        return t.objectID == PhysxBrivane::OBJECT_ID_TARGET || t.objectID == PhysxBrivane::OBJECT_ID_BLOCKER_CORE;
    };
    bool lost = false;
    if (a.objectID == PhysxBrivane::OBJECT_ID_BASE && core(b) && live(number(b))) lost = true;
    if (b.objectID == PhysxBrivane::OBJECT_ID_BASE && core(a) && live(number(a))) lost = true;
    // 3.
    if (!lost) return;
    const double cx = mImgSling->x + mImgSling->width() / 2, cy = mImgSling->y + mImgSling->height() / 2;
    p.mGameOverLost = true;
    p.hideSling();
    // Marking every launched target makes live() false for it, so no later contact can lose the
    // game again. With targets 1 and 2 launched, flags 1 and 2 are set and 3 stays clear.
    if (p.mTarget1Launched) p.mRemoveTarget1 = true;
    if (p.mTarget2Launched) p.mRemoveTarget2 = true;
    if (p.mTarget3Launched) p.mRemoveTarget3 = true;
    if (sounds) sounds->playExplosion();
    addEffect<ExplosionBaseBrivane>(p, cx, cy, p.inThisGame([&p] { p.onGameLost(); }));
}
