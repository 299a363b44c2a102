/*
 * Runs a shot from the pull to a hit or a miss. The host owns the world and the level, while the
 * sling owns the pull and the count of shots. A release turns the held place into a bird body, and
 * updateWorld() then carries out removals, steps the world and moves the pictures. Contacts found
 * during the step raise flags on the host, which later frames act on. A miss goes back to the
 * sling for another bird or a new task; a hit reaches targetHit() when its explosion ends.
 */
#include "utils/physics/ShotGame.h"

#include <cmath>

#include "AppSettings.h"
#include "Main.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/GameSounds.h"
#include "views/GameView.h"

// ---------------------------------------------------------------- host

double roundedForState(double v) { return std::round(v * 1000) / 1000; }

ShotGameHost::ShotGameHost(Main* app, GameView* gameView, b2Vec2 gravity, double timeStep)
    : PlayHost(app, gameView), mWorld(gravity), mStep(timeStep) {
    mTimeStep = timeStep;
}

// Members are destroyed in reverse order, so the sling, itself a contact listener, goes before
// mWorld. Detaching it first leaves the world no pointer to a dead listener.
ShotGameHost::~ShotGameHost() { mWorld.setContactListener(nullptr); }

PlaySling* ShotGameHost::sling() { return mShotSling.get(); }

SoundManager* ShotGameHost::sounds() const { return gameSounds(mApp); }

int ShotGameHost::progressMarkers() const {
    return mGameView && mGameView->mProgressBar ? mGameView->mProgressBar->mNumOfTasks : 10;
}

int ShotGameHost::progressDone() const {
    return mGameView && mGameView->mProgressBar ? mGameView->mProgressBar->mProgress : 0;
}

b2Body* shotGameBox(PhysicsWorld& world, double x, double y, double w, double h, BodyTag tag, bool sensor,
                    double angle) {
    b2BodyDef def;
    // Box2D places a box by its centre and takes half sizes: a 150 by 40 box at (100, 600) is
    // centred on (175, 620).
    def.position = toMetres(x + w / 2, y + h / 2);
    def.angle = float(angle);
    return world.createBox(def, std::move(tag), w / 2, h / 2,
                           {.density = 1, .friction = 0, .restitution = 1, .restitutionThreshold = 0, .sensor = sensor});
}

BodyTag shotGameTag(int objectID, pf::DisplayObjectPtr image) {
    BodyTag tag;
    tag.objectID = objectID;
    tag.image = std::move(image);
    return tag;
}

void ShotGameHost::removeBodyWithPictures(b2Body* body) {
    if (!body) return;
    if (BodyTag* tag = PhysicsWorld::tagOf(body)) {
        if (tag->image) removeChild(tag->image);
        if (tag->imageBack) removeChild(tag->imageBack);
    }
    // The host's pointers are cleared before the body is destroyed, so later null checks on them
    // stay valid.
    if (body == mBird) mBird = nullptr;
    if (body == mTarget) mTarget = nullptr;
    mWorld.destroyBody(body);
}

void ShotGameHost::startPhysics() {
    startFrames();
    mPausePhysics = false;
}

void ShotGameHost::pausePhysics() {
    stopFrames();
    mPausePhysics = false;
}

void ShotGameHost::createFirstLevel() {
    // A new generation disarms explosions still playing from an earlier run, whose end would
    // otherwise destroy this level.
    newGame();
    mFadeOutCurrentBird = false;
    mLevelCreated = true;
    shotSling().mFirstBirdOnCurrentLevelLaunched = false;
    bool tutorial = !firstTimeCompleted();
    buildFirstLevel(tutorial);
    mDifficulty = tutorial ? 0 : 1;
    // One frame is run by hand, so the pictures match their bodies although this method does not
    // start the frame event.
    updateWorld();
}

void ShotGameHost::createLevel() {
    // A level that was not hit is still standing on the next right answer; it keeps its misses,
    // and just the frames resume. A hit clears mLevelCreated through destroyCurrentLevel(), so a
    // new level is built.
    if (!mLevelCreated) {
        mDifficulty = buildLevel();
        mNumberOfMissesSinceLevelCreated = 0;
        mEnableLevelRecreation = recreatable(mDifficulty);
        mFadeOutCurrentBird = false;
        mLevelCreated = true;
        shotSling().mFirstBirdOnCurrentLevelLaunched = false;
    }
    startPhysics();
}

void ShotGameHost::destroyCurrentLevel() {
    graphics.clear();
    mLevelCreated = false;
    clearLevelExtras();
    // The bodies are collected first because destroying one during the walk would break its link
    // to the next. Borders stay for the next level; bodies without a tag go too.
    std::vector<b2Body*> doomed;
    for (b2Body* b = mWorld.world().GetBodyList(); b; b = b->GetNext()) {
        BodyTag* tag = PhysicsWorld::tagOf(b);
        if (!tag || !isBorder(tag->objectID)) doomed.push_back(b);
    }
    for (b2Body* b : doomed) removeBodyWithPictures(b);
    // The bodies are gone: nothing may point at them any more.
    mBird = nullptr;
    mTarget = nullptr;
    mRemoveBird = mRemoveTarget = false;
}

void ShotGameHost::stopPhysics() {
    stopFrames();
    mPausePhysics = false;
    shotSling().deactivateSling();
    shotSling().reset();
    mTarget = nullptr;
    mRemoveTarget = false;
    destroyCurrentLevel();
    newGame();
}

void ShotGameHost::targetHit() {
    // The level goes before anything is shown, so the next createLevel() has to build a fresh one.
    destroyCurrentLevel();
    if (!firstTimeCompleted()) {
        setFirstTimeCompleted();
        if (mGameView) mGameView->hideHint();
    }
    if (!mGameView || !mGameView->mProgressBar) return;
    ProgressBar& bar = *mGameView->mProgressBar;
    if (!bar.allTasksCompleted()) bar.questionAnswered();
    // Asked again after questionAnswered(), since this hit may have completed the last task.
    if (bar.allTasksCompleted()) {
        endLevel(mGameView, true);
    } else {
        pausePhysics();
        mGameView->showTask();
    }
}

void ShotGameHost::updateWorld() {
    const bool birdFlying = mBird != nullptr;
    bool pulled = birdFlying;
    // The flag was raised during an earlier frame. The listener is removed here, but this frame
    // still runs to its end.
    if (mPausePhysics) pausePhysics();
    // A flight that never ends (an orbit, a bird at rest) is lost like one that left the canvas.
    if (mBird && !mRemoveBird && !mFadeOutCurrentBird && ++mFlightFrames > MAX_FLIGHT_FRAMES) {
        mFadeOutCurrentBird = true;
        mFadeOutCounter = 0;
    }
    // A fade takes 20 frames: the first draws the bird at 19/20 = 0.95, the nineteenth at 0.05,
    // and the twentieth counts the miss and removes the bird just below. A bird already marked for
    // removal, as after a target hit, skips this and is not counted as a miss.
    if (mFadeOutCurrentBird && !mRemoveBird) {
        pulled = false;
        ++mFadeOutCounter;
        if (mFadeOutCounter >= FADE_FRAMES) {
            mFadeOutCurrentBird = false;
            mRemoveBird = true;
            shotSling().onBirdMissTheTarget();
        } else if (mBird) {
            if (BodyTag* tag = PhysicsWorld::tagOf(mBird); tag && tag->image)
                tag->image->alpha = float(FADE_FRAMES - mFadeOutCounter) / FADE_FRAMES;
        }
    }
    // Bodies are removed here, before the step, because Box2D locks the world while it reports
    // contacts and nothing can be destroyed from BeginContact().
    if (mRemoveBird) {
        pulled = false;
        removeBodyWithPictures(mBird);
        mBird = nullptr;
        mRemoveBird = false;
        mFadeOutCurrentBird = false;
    }
    if (mRemoveTarget) {
        removeBodyWithPictures(mTarget);
        mTarget = nullptr;
        mRemoveTarget = false;
    }
    mWorld.step(mStep);
    // The pull comes after the step and is withheld from a fading or removed bird. The pictures
    // are synced last, to the positions this step gave.
    afterStep(pulled && mBird);
    mWorld.syncPictures();
}

nlohmann::json ShotGameHost::describePhysics() const {
    nlohmann::json out;
    out["running"] = running();
    out["levelCreated"] = mLevelCreated;
    out["difficulty"] = mDifficulty;
    out["tutorial"] = !firstTimeCompleted();
    const ShotGameSling& s = shotSling();
    // Shots of this reload not fired yet, the one waiting in the sling included.
    out["shotsLeft"] = s.loaded() || s.dragging() || mBird ? s.mNumberOfShotsPerReload - s.mShotsFiredAfterReload : 0;
    out["misses"] = mNumberOfMissesSinceLevelCreated;
    out["sling"] = ringSlingState(s, s.mSlingX, s.mSlingY, s.mSlingMinR, s.mSlingR);
    if (mTarget) {
        b2Vec2 p = mTarget->GetPosition();
        out["target"] = {{"x", roundedForState(toUnits(p.x))}, {"y", roundedForState(toUnits(p.y))},
                         {"angle", roundedForState(mTarget->GetAngle() * mRadToDeg)}};
    } else {
        out["target"] = nullptr;
    }
    if (mBird) {
        b2Vec2 p = mBird->GetPosition(), v = mBird->GetLinearVelocity();
        out["bird"] = {{"x", roundedForState(toUnits(p.x))}, {"y", roundedForState(toUnits(p.y))},
                       {"vx", roundedForState(v.x)}, {"vy", roundedForState(v.y)},
                       {"fading", mFadeOutCurrentBird}};
    } else {
        out["bird"] = nullptr;
    }
    describeLevel(out);
    return out;
}

// ---------------------------------------------------------------- sling

ShotGameSling::ShotGameSling(const ShotSlingParams& params, const ShotBird& bird, ShotGameHost& host)
    : SlingPointer(&host, "BirdInSling", "mBirdInSling"),
      mParams(params),
      mShotBird(bird),
      mSlingX(params.x),
      mSlingY(params.y),
      mSlingR(params.r),
      mSlingMinR(params.minR),
      mSlingVelocity(params.velocity),
      mHost(host) {
    SlingPoint start = shot_sling::startPosition(params);
    mBirdStartX = start.x;
    mBirdStartY = start.y;
    auto mark = [&](const char* name) {
        auto pic = AssetFactory::getImage(name);
        pic->smoothing = true;
        pic->visible = false;
        pic->mouseEnabled = false;
        host.addChild(pic);
        return pic;
    };
    // Traces are added before the dots, so the aiming dots are drawn over them.
    for (auto& t : mTraces) t = mark("BirdTrace2");
    for (auto& d : mDots) d = mark("BirdTrjectory2");
}

void ShotGameSling::setupSling() {
    // Design units become metres: 9 / 30 = 0.3.
    mBirdWorldRadius = mBirdRadius / mHost.mWorldScale;
    mRings = std::make_shared<pf::Shape>();
    mRings->graphics.lineStyle(float(AppSettings::DESIGN_SLING_RADIUS_THICKNESS), AppSettings::DESIGN_SLING_RADIUS_COLOR);
    mRings->graphics.drawCircle(float(mSlingX), float(mSlingY), float(mSlingR));
    mRings->graphics.drawCircle(float(mSlingX), float(mSlingY), float(mSlingMinR));
    mRings->mouseEnabled = false;
    mHost.addChild(mRings);
    parkBird(mBirdStartX, mBirdStartY);
    if (GameView* view = mHost.gameView()) view->addChild(mBirdInSling);
}

void ShotGameSling::showHintAt(pf::Point p) {
    GameView* view = mHost.gameView();
    if (!view || !view->mImgHint) return;
    view->mImgHint->x = p.x;
    view->mImgHint->y = p.y;
    view->showHint();
}

pf::Point ShotGameSling::tutorialOfferHint() const {
    return {float(mBirdInSling->x + 25), float(mBirdInSling->y - 190)};
}

bool ShotGameSling::recreationOffered() const {
    GameView* view = mHost.gameView();
    // Six misses are two full reloads of three shots on the same level.
    return view && view->mBtnRecreateLevel && mHost.mEnableLevelRecreation &&
           mHost.mNumberOfMissesSinceLevelCreated >= 6;
}

void ShotGameSling::offerBird(bool newReload) {
    if (recreationOffered()) mHost.gameView()->mBtnRecreateLevel->visible = true;
    // A right answer gives a full set of shots; a bird offered after a miss continues the running
    // count.
    if (newReload) mShotsFiredAfterReload = 0;
    mBirdInSling->visible = true;
    arm();
    // The hidden dots still hold the places of the last shot, so the traces copy them to let the
    // child compare the next aim. The bird also stays where it was last held. On a fresh level
    // there is no such shot, and the bird returns to its start.
    if (mFirstBirdOnCurrentLevelLaunched) {
        for (int k = 0; k < shot_sling::NUM_DOTS; ++k) {
            mTraces[k]->x = mDots[k]->x;
            mTraces[k]->y = mDots[k]->y;
            mTraces[k]->visible = true;
        }
    } else {
        mBirdInSling->x = float(mBirdStartX);
        mBirdInSling->y = float(mBirdStartY);
    }
    // The tutorial overrides the choice above: each bird waits at the start under the hint,
    // without traces of earlier shots.
    if (!mHost.firstTimeCompleted()) {
        mBirdInSling->x = float(mBirdStartX);
        mBirdInSling->y = float(mBirdStartY);
        showHintAt(tutorialOfferHint());
        for (auto& t : mTraces) t->visible = false;
    }
}

void ShotGameSling::reloadBird() {
    offerBird(true);
    onReload();
}

void ShotGameSling::birdClick(double px, double py) {
    if (!startDrag(px, py)) return;
    GameView* view = mHost.gameView();
    if (recreationOffered()) view->mBtnRecreateLevel->visible = false;
    if (!mHost.firstTimeCompleted()) {
        if (view && view->mImgHint) {
            pf::Point h = tutorialGrabHint();
            view->mImgHint->x = h.x;
            view->mImgHint->y = h.y;
        }
        auto trace = tutorialTrace();
        for (int k = 0; k < shot_sling::NUM_DOTS; ++k) {
            mTraces[k]->x = trace[k].x;
            mTraces[k]->y = trace[k].y;
            mTraces[k]->visible = true;
        }
    }
    // Going through birdMove() at once clamps the bird and shows its dots even if the pointer
    // never moves.
    birdMove(px, py);
}

void ShotGameSling::birdMove(double px, double py) {
    if (!dragging()) return;
    // The picture takes the clamped place, and birdRelease() reads it back from there, so the shot
    // matches the dots.
    SlingPoint held = shot_sling::clampPull(mParams, px + mDeltaX, py + mDeltaY);
    mBirdInSling->x = float(held.x);
    mBirdInSling->y = float(held.y);
    showDots(shot_sling::dotPositions(mParams, held.x, held.y));
}

void ShotGameSling::birdRelease() {
    if (!endDrag()) return;
    // The picture's place sets both the velocity and the body's starting point, which is divided
    // by 30: x 600 becomes 20 metres.
    double bx = mBirdInSling->x, by = mBirdInSling->y;
    SlingPoint v = shot_sling::launchVelocity(mParams, bx, by);
    createBird(bx / mHost.mWorldScale, by / mHost.mWorldScale, b2Vec2(float(v.x), float(v.y)));
    mBirdInSling->visible = false;
    mFirstBirdOnCurrentLevelLaunched = true;
    hideDots();
    for (auto& t : mTraces) t->visible = false;
    ++mShotsFiredAfterReload;
    if (GameView* view = mHost.gameView()) view->enableAnswerInput();
    if (SoundManager* s = mHost.sounds()) s->playWhoosh();
    // The hook runs last, when the host's mBird already exists and the shot has been counted.
    onLaunch();
}

void ShotGameSling::createBird(double x, double y, b2Vec2 velocity) {
    auto picture = bodyPicture("Bird");
    mHost.addChild(picture);
    picture->x = float(x * mHost.mWorldScale);
    picture->y = float(y * mHost.mWorldScale);
    BodyTag tag;
    tag.objectID = mShotBird.objectID;
    tag.image = picture;
    mHost.mBird = birdBody(mHost.mWorld, x, y, velocity, std::move(tag));
    // Any fade or flight count left from the previous bird must be cleared, or this one would
    // vanish early.
    mHost.mFadeOutCurrentBird = false;
    mHost.mFlightFrames = 0;
}

// Sets nothing on the host or the sling, so a bird for a trial world has the same shape and
// material as the real one.
b2Body* ShotGameSling::birdBody(PhysicsWorld& world, double x, double y, b2Vec2 velocity, BodyTag tag) const {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(float(x), float(y));
    def.linearVelocity = velocity;
    def.bullet = true;
    b2Body* body = world.createBody(def, std::move(tag));
    b2CircleShape circle;
    circle.m_radius = float(mBirdWorldRadius);
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = float(mShotBird.density);
    fd.friction = float(mShotBird.friction);
    // Full restitution with a threshold of 0 makes even slow contacts bounce instead of coming to
    // rest.
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    body->CreateFixture(&fd);
    return body;
}

void ShotGameSling::deactivateSling() {
    stopListening();
    // Parks at the centre, not at the start place; offerBird() moves the bird to its start for the
    // first shot of a level.
    parkBird(mSlingX, mSlingY);
    hideDots();
    for (auto& t : mTraces) t->visible = false;
}

void ShotGameSling::reset() {
    mHost.mRemoveBird = false;
    // Forgets the bird without destroying its body. In stopPhysics() the destroyCurrentLevel()
    // that follows finds the body in the world's own list.
    mHost.mBird = nullptr;
}

void ShotGameSling::onBirdMissTheTarget() {
    ++mHost.mNumberOfMissesSinceLevelCreated;
    // With three shots per reload, misses after shots one and two offer the next bird; the third
    // goes on to a new task.
    if (mShotsFiredAfterReload < mNumberOfShotsPerReload) {
        offerBird(false);
        return;
    }
    bool tutorial = !mHost.firstTimeCompleted();
    onThirdMiss(tutorial);
    if (tutorial)
        if (GameView* view = mHost.gameView()) view->hideHint();
    // This runs inside updateWorld(), so the pause is left as a flag and the current frame can
    // still remove the bird.
    mHost.mPausePhysics = true;
    if (GameView* view = mHost.gameView()) view->showTask();
}

void ShotGameSling::BeginContact(b2Contact* contact) {
    ContactTags tags(contact);
    auto [bird, other] = tags.with(mShotBird.objectID);
    if (!bird || !other) return;
    // A bird already spent (on a planet or the target) counts once, whatever else it meets in the step.
    if (mHost.mRemoveBird) return;
    birdContact(*bird, *other);
}

void ShotGameSling::fadeOut() {
    mHost.mFadeOutCurrentBird = true;
    // Each call starts the fade from the beginning again.
    mHost.mFadeOutCounter = 0;
}

void ShotGameSling::hitTarget(BodyTag& bird) {
    (void)bird;
    // Besides asking for the removal, this flag makes BeginContact() ignore further contacts of
    // the bird in the same step.
    mHost.mRemoveBird = true;
    mHost.mRemoveTarget = true;
    if (SoundManager* s = mHost.sounds()) s->playExplosion();
    // The explosion takes its place from the target's picture, read now because the next frame
    // removes it. Without a picture it plays at (0, 0).
    double x = 0, y = 0;
    if (mHost.mTarget)
        if (BodyTag* t = PhysicsWorld::tagOf(mHost.mTarget); t && t->image) {
            x = t->image->x;
            y = t->image->y;
        }
    ShotGameHost* host = &mHost;
    // The level is scored when the explosion ends, and not at all if the game was stopped or
    // restarted meanwhile.
    addEffect<Explosion>(mHost, x, y, ExplosionLook::Cart, mHost.inThisGame([host] { host->targetHit(); }));
}
