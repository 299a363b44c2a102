#pragma once
// What the gravity-shot and trick-shot games share. Each is a host layer that
// owns one world with borders, a standing level with one target, and a sling
// that gives three shots per right answer; a target hit advances the progress
// bar, and the level is rebuilt on the next right answer. Misses fade out at a
// border (or, in gravity shot, puff out on a planet). The two games differ in
// their world, their levels and their contact rules, which they add below.
#include <array>
#include <memory>

#include <box2d/box2d.h>

#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/ShotSling.h"
#include "utils/physics/SlingPointer.h"

class Main;
class GameView;
class SoundManager;
class ShotGameSling;

// Positions and angles for the runner's state: the world's single precision rounded off.
double roundedForState(double v);

// A static box of the shot games from its top-left corner and size in design units, turned
// by `angle` radians about its centre: a sensor, or solid, fully elastic and frictionless.
b2Body* shotGameBox(PhysicsWorld& world, double x, double y, double w, double h, BodyTag tag, bool sensor,
                    double angle = 0);
BodyTag shotGameTag(int objectID, pf::DisplayObjectPtr image = nullptr);

class ShotGameHost : public PlayHost {
public:
    // A shot that neither hits nor misses within this many frames fades out as a miss.
    static constexpr int MAX_FLIGHT_FRAMES = 1200;
    static constexpr int FADE_FRAMES = 20;

    ShotGameHost(Main* app, GameView* gameView, b2Vec2 gravity, double timeStep);
    ~ShotGameHost() override;

    PlaySling* sling() override;
    void createFirstLevel() override;
    void createLevel() override;
    void destroyCurrentLevel() override;
    void stopPhysics() override;
    void startPhysics() override;
    void pausePhysics();
    // The end of the target explosion.
    void targetHit();

    PhysicsWorld mWorld;
    double mWorldScale = 30;
    double mRadToDeg = 57.29577951308232;
    b2Body* mBird = nullptr;
    bool mRemoveBird = false;
    b2Body* mTarget = nullptr;
    bool mRemoveTarget = false;
    bool mFadeOutCurrentBird = false;
    int mFadeOutCounter = 0;
    bool mLevelCreated = false;
    bool mPausePhysics = false;
    int mNumberOfMissesSinceLevelCreated = 0;
    bool mEnableLevelRecreation = false;
    // Frames the bird in flight has flown.
    int mFlightFrames = 0;
    // The difficulty of the level standing (0 for the tutorial level).
    int mDifficulty = 0;

    SoundManager* sounds() const;
    ShotGameSling& shotSling() { return *mShotSling; }
    const ShotGameSling& shotSling() const { return *mShotSling; }

    // The progress store's first-time flag of this game, and its setter.
    virtual bool firstTimeCompleted() const = 0;
    virtual void setFirstTimeCompleted() = 0;
    virtual bool isBorder(int objectID) const = 0;
    // The one frame of the world: removals, step, pictures; run by the frame event.
    void updateWorld();

    // Progress bar values for the difficulty of the next level (markers, green markers).
    int progressMarkers() const;
    int progressDone() const;

    nlohmann::json describePhysics() const override;

protected:
    void frame() override { updateWorld(); }
    // The level of a game's first start: the tutorial until the first hit ever.
    virtual void buildFirstLevel(bool tutorial) = 0;
    // A level of the progress bar's difficulty; returns that difficulty.
    virtual int buildLevel() = 0;
    virtual bool recreatable(int difficulty) const = 0;
    // Gravity shot: the pull of the planets on the bird in flight, after the step.
    virtual void afterStep(bool birdPulled) { (void)birdPulled; }
    virtual void clearLevelExtras() {}
    virtual void describeLevel(nlohmann::json& out) const { (void)out; }

    void removeBodyWithPictures(b2Body* body);

    std::unique_ptr<ShotGameSling> mShotSling;

private:
    double mStep;
};

// The bird of a game's sling: its body's id and material.
struct ShotBird {
    int objectID;
    double density, friction;
};

// The sling of both games: drawn rings, a bird waiting in the sling on the
// practice screen, nine aiming dots and nine trace marks on the host layer.
class ShotGameSling : public b2ContactListener, public SlingPointer {
public:
    ShotGameSling(const ShotSlingParams& params, const ShotBird& bird, ShotGameHost& host);

    const ShotSlingParams mParams;
    const ShotBird mShotBird;
    double mSlingX, mSlingY, mSlingR, mSlingMinR, mSlingVelocity;
    double mBirdRadius = 9, mBirdWorldRadius = 0.3;
    double mBirdStartX, mBirdStartY;
    double mTimeStep = shot_sling::DOT_TIME_STEP;
    double mDotHalfWidth = 2, mDotHalfHeight = 2;
    int mNumberOfShotsPerReload = 3;
    int mShotsFiredAfterReload = 0;
    bool mFirstBirdOnCurrentLevelLaunched = false;
    std::array<pf::DisplayObjectPtr, shot_sling::NUM_DOTS> mTraces;
    std::shared_ptr<pf::Shape> mRings;

    void setupSling() override;
    void reloadBird() override;
    void deactivateSling();
    void reset();
    void onBirdMissTheTarget();
    void createBird(double x, double y, b2Vec2 velocity);
    // The body of a bird of this sling at (x, y) metres, in the game's world or a copy of it.
    b2Body* birdBody(PhysicsWorld& world, double x, double y, b2Vec2 velocity, BodyTag tag) const;
    void BeginContact(b2Contact* contact) override;

    // The pointer handlers, in design units of the host layer.
    void birdClick(double px, double py) override;
    void birdMove(double px, double py) override;
    void birdRelease() override;

protected:
    // The bird meets a body of this id (never called once the bird is spent).
    virtual void birdContact(BodyTag& bird, BodyTag& other) = 0;
    virtual std::array<pf::Point, shot_sling::NUM_DOTS> tutorialTrace() const = 0;
    virtual pf::Point tutorialGrabHint() const = 0;
    // Where the hint points while a bird waits during the tutorial.
    virtual pf::Point tutorialOfferHint() const;
    virtual void onReload() {}
    virtual void onLaunch() {}
    virtual void onThirdMiss(bool tutorial) { (void)tutorial; }

    // The border, planet and target rules both games share.
    void fadeOut();
    void hitTarget(BodyTag& bird);

    ShotGameHost& mHost;

private:
    void offerBird(bool newReload);
    // Whether the button that builds the level anew is offered (after six misses of a level that
    // may be rebuilt).
    bool recreationOffered() const;
    void showHintAt(pf::Point p);
};
