/*
 * Assembles the sling game on one physics world and drives its frames. The floor, carts, flying
 * target and sling are built on that world and draw into this host. Each frame first removes
 * queued birds, then steps the world and moves the pictures, and last acts on a verdict or runs
 * the regular checks. Starting sets all state before the frames begin, and teardown stops the
 * frames before anything else goes.
 */
#include "utils/physics/Physx.h"

#include "Main.h"
#include "utils/AssetFactory.h"
#include "utils/physics/GameSounds.h"
#include "views/GameView.h"

Physx::Physx(Main* app, GameView* gameView) : PlayHost(app, gameView) {
    mWorld = std::make_unique<PhysicsWorld>(b2Vec2(0, 9.81f));
    mFloor = std::make_unique<PhysxFloor>(*mWorld, app, this);
    mFloor->create();
    // One height for all three carts, counted up from the bottom edge; y grows downwards, so a
    // taller floor gives a smaller y.
    const double y = Main::GAME_HEIGHT - mFloorHeight - 7;
    mCart1 = std::make_unique<PhysxCart>(*mWorld, app, this);
    mCart2 = std::make_unique<PhysxCart>(*mWorld, app, this);
    mCart3 = std::make_unique<PhysxCart>(*mWorld, app, this);
    mCart1->create(OBJECT_ID_CART1, 400, y, OBJECT_ID_TARGET_1);
    mCart2->create(OBJECT_ID_CART2, 550, y, OBJECT_ID_TARGET_2);
    mCart3->create(OBJECT_ID_CART3, 700, y, OBJECT_ID_TARGET_3);
    mFlyingTarget = std::make_unique<FlyingTarget>(*mWorld, this, OBJECT_ID_FLYING_TARGET);
    mAI = std::make_unique<AI>(app, mCart1.get(), mCart2.get(), mCart3.get(), mFlyingTarget.get(), this, y);
    auto picture = [](const char* name, float x, float y) {
        auto img = AssetFactory::getImage(name);
        img->smoothing = true;
        img->x = x;
        img->y = y;
        img->mouseEnabled = false;
        return img;
    };
    // Later children are drawn over earlier ones, so whatever the Sling adds to this host while it
    // is being built lies between the back and front pictures.
    mImgSling = picture("ImgSling", 122, 632);
    addChild(mImgSling);
    mSling = std::make_unique<Sling>(*mWorld, app, this, mAI.get(), gameView);
    mImgSlingFront = picture("ImgSlingFront", 122, 636);
    addChild(mImgSlingFront);
    // The world keeps a plain pointer to the listener, so the Sling must exist by now and be
    // detached before it is destroyed.
    mWorld->setContactListener(mSling.get());
    // Where the pictures of the parked parts show until the first step.
    mWorld->syncPictures();
}

Physx::~Physx() {
    // No frame may run updateWorld once the members start to go.
    stopFrames();
    // Bodies destroyed during teardown could otherwise report ended contacts to a Sling that is
    // already gone.
    mWorld->setContactListener(nullptr);
}

void Physx::startPhysics() {
    newGame();
    mAI->setAIParams();
    // A verdict left from the previous game would end the new one in its first frame.
    mGameOverLost = mGameOverWon = false;
    mTimeStep = WORLD_STEP;
    mAI->prepare();
    mAI->startAttack();
    showSling();
    // Comes last, so that the first updateWorld finds everything set.
    startFrames();
}

void Physx::stopPhysics() {
    if (running()) newGame();
    stopFrames();
    mSling->deactivateSling();
    mAI->stopAI();
    mSling->reset();
}

void Physx::showSling() { mImgSling->visible = mImgSlingFront->visible = true; }
void Physx::hideSling() { mImgSling->visible = mImgSlingFront->visible = false; }

void Physx::onSplitBirdButtonClick() {
    // Without a sound player the split goes ahead in silence.
    if (SoundManager* s = gameSounds(mApp)) s->playSplit();
    mSling->cloneLastFiredBird();
    if (mGameView) mGameView->hideSplitBirdButton();
    mSling->mBirdsLaunchedSinceSplit = 0;
}

void Physx::updateStartPositions() { mAI->updateStartPositions(); }

void Physx::updateWorld() {
    // 1. birds queued by the last step's contacts
    mSling->mBirdPool.removeQueued(*this, [this](unsigned slot) {
        // The split button goes with the last fired bird: if that is slot 2, removing slots 0 and
        // 2 hides it only for 2.
        if (slot == mSling->mLastFiredBirdIndex && mGameView) mGameView->hideSplitBirdButton();
    });
    // 2. and 3.
    mWorld->step(mTimeStep);
    // Done right after the step, so that code reading picture positions later in the frame sees
    // the new ones.
    mWorld->syncPictures();
    // 4. a verdict of the last frame, else the director's checks and the time warp
    if (mGameOverLost) {
        // Cleared before endLevel, so one verdict is acted on once.
        mGameOverLost = false;
        hideSling();
        endLevel(mGameView, false);
    } else if (mGameOverWon) {
        mGameOverWon = false;
        endLevel(mGameView, true);
    } else {
        mAI->runChecks();
        countTimeWarpFrame(mGameView);
    }
}

nlohmann::json Physx::describePhysics() const {
    nlohmann::json carts = nlohmann::json::array();
    for (const PhysxCart* c : {mCart1.get(), mCart2.get(), mCart3.get()}) {
        const int k = c == mCart1.get() ? 1 : c == mCart2.get() ? 2 : 3;
        // Body positions are in metres and are reported in design units: 20 becomes 600.
        const b2Vec2 t = c->mTarget->GetPosition();
        carts.push_back({{"x", c->getXPosition()},
                         {"y", c->getYPosition()},
                         {"running", mAI->running(k)},
                         {"defence", c->mCurrentDefenceLevel},
                         {"target", {toUnits(t.x), toUnits(t.y)}}});
    }
    const b2Vec2 f = mFlyingTarget->mTarget->GetPosition();
    nlohmann::json out = slingBirdsState(*mSling, mSling->mSlingX, mSling->mSlingY, mSling->mBirdPool);
    // The update merges these keys into the sling's state, and a key of the same name would be
    // overwritten.
    out.update({{"carts", carts},
                {"flyingTarget", {{"launched", mFlyingTarget->mLaunched}, {"x", toUnits(f.x)}, {"y", toUnits(f.y)}}},
                {"destroyed", mAI->mCartsDestroyed},
                {"toDestroy", mAI->mConfigNumberOfAttackingCarts}});
    return out;
}
