#include "utils/physics/brivane/SlingBrivane.h"

#include <cmath>

#include "AppSettings.h"
#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/GameSounds.h"
#include "utils/physics/brivane/BrivaneAI.h"
#include "utils/physics/brivane/PhysxBrivane.h"
#include "views/GameView.h"

SlingBrivane::SlingBrivane(PhysicsWorld& world, Main* app, PhysxBrivane* physx, GameView* gameView, BrivaneAI* ai)
    : SlingPointer(physx, "BirdInSling", "mBirdInSlingBrivane"), mWorld(world), mApp(app), mPhysx(physx),
      mGameView(gameView), mAI(ai) {
    mImgSling = AssetFactory::getImage("ImgSlingNew");
    AppSettings::updateColor(mImgSling, AppSettings::DESIGN_NEW_SLING_COLOR);
    mImgSling->smoothing = true;
    mImgSling->mouseEnabled = false;
    mImgSling->x = float((1280 - mImgSling->width()) / 2);
    mImgSling->y = 645;
    if (mPhysx) mPhysx->addChild(mImgSling);
    if (mAI) mAI->setBaseCoordinates(mImgSling->x + mImgSling->width() / 2, mImgSling->y);
    for (auto& dot : mDots) {
        auto img = AssetFactory::getImage("BirdTrjectory2");
        img->smoothing = true;
        dot = img;
        dot->visible = false;
        dot->mouseEnabled = false;
        if (mPhysx) mPhysx->addChild(dot);
    }
}

void SlingBrivane::setupSling() {
    mBirdInSlingStartX = mSlingX;
    mBirdInSlingStartY = mSlingY + mSlingMinR;
    parkBird(mBirdInSlingStartX, mBirdInSlingStartY);
    if (mGameView) mGameView->addChild(mBirdInSling);
}

void SlingBrivane::reloadBird() {
    mBirdInSling->visible = true;
    arm();
}

void SlingBrivane::showSling() { mImgSling->visible = true; }
void SlingBrivane::hideSling() { mImgSling->visible = false; }

void SlingBrivane::deactivateSling() {
    stopListening();
    parkBird(mBirdInSlingStartX, mBirdInSlingStartY);
    hideDots();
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
    if (!std::isfinite(x) || !std::isfinite(y)) x = mBirdInSlingStartX, y = mBirdInSlingStartY;
    // A pointer on the centre puts the bird right of it.
    const SlingPoint at = shot_sling::clampToRing(mSlingX, mSlingY, mSlingMinR, mSlingR, x, y, 0);
    return {float(at.x), float(at.y)};
}

b2Vec2 SlingBrivane::launchVelocity(pf::Point at) const {
    return b2Vec2(float(mSlingVelocity * (at.x - mSlingX)), float(mSlingVelocity * (at.y - mSlingY)));
}

std::array<SlingPoint, shot_sling::NUM_DOTS> SlingBrivane::dotPositions(pf::Point at) const {
    const b2Vec2 v = launchVelocity(at);
    return shot_sling::flightDots(mSlingX, mSlingY, v.x, v.y, mWorld.world().GetGravity().y, mTimeStep, 8, 8,
                                  mDotHalfWidth, mDotHalfHeight);
}

pf::Point SlingBrivane::dotPosition(int k, pf::Point at) const {
    const SlingPoint d = dotPositions(at)[size_t(k)];
    return {float(d.x), float(d.y)};
}

void SlingBrivane::birdMove(double px, double py) {
    if (!dragging()) return;
    const pf::Point at = clampedPosition(px, py);
    mBirdInSling->x = at.x;
    mBirdInSling->y = at.y;
    showDots(dotPositions(at));
}

void SlingBrivane::birdRelease() {
    if (!endDrag()) return;
    const pf::Point at{mBirdInSling->x, mBirdInSling->y};
    if (mPhysx)
        mPhysx->mLastFiredBirdIndex =
            int(mPhysx->createBird(at.x / mWorldScale, at.y / mWorldScale, launchVelocity(at)));
    parkBird(mBirdInSlingStartX, mBirdInSlingStartY);
    hideDots();
    if (mGameView) mGameView->showSplitBirdWheel();
    if (mPhysx) mPhysx->mSplitUseCount = 0;
    if (SoundManager* s = gameSounds(mApp)) s->playWhoosh();
}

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
    if (p.mTarget1Launched) p.mRemoveTarget1 = true;
    if (p.mTarget2Launched) p.mRemoveTarget2 = true;
    if (p.mTarget3Launched) p.mRemoveTarget3 = true;
    if (sounds) sounds->playExplosion();
    addEffect<ExplosionBaseBrivane>(p, cx, cy, p.inThisGame([&p] { p.onGameLost(); }));
}
