#pragma once
// The trick-shot game: a world with gravity, a blocker over the sling that
// stops straight shots, a target in a cup and up to twelve bars that the child
// turns with a finger, so that the bird banks off them into the cup.
#include <array>

#include "utils/physics/ShotGame.h"
#include "utils/physics/trick_shot/TrickShotLevels.h"

class PhysxTrickShot;

class SlingTrickShot : public ShotGameSling {
public:
    explicit SlingTrickShot(PhysxTrickShot& host);

protected:
    void birdContact(BodyTag& bird, BodyTag& other) override;
    std::array<pf::Point, shot_sling::NUM_DOTS> tutorialTrace() const override;
    pf::Point tutorialGrabHint() const override;
    pf::Point tutorialOfferHint() const override;
    void onReload() override;
    void onLaunch() override;
    void onThirdMiss(bool tutorial) override;

private:
    PhysxTrickShot& trick();
    const PhysxTrickShot& trick() const;
};

class PhysxTrickShot : public ShotGameHost {
public:
    static constexpr double TARGET_SIZE = 54;
    static constexpr double TARGET_PADDING = 47;
    static constexpr double ROTATING_BLOCKER_PADDING = 75;
    static constexpr double BAR_WIDTH = 150;
    static constexpr double BAR_HEIGHT = 40;
    static constexpr int OBJECT_ID_BORDER_BOTTOM = 1;
    static constexpr int OBJECT_ID_BORDER_LEFT = 2;
    static constexpr int OBJECT_ID_BORDER_RIGHT = 3;
    static constexpr int OBJECT_ID_BIRD = 4;
    static constexpr int OBJECT_ID_TARGET = 5;
    static constexpr int OBJECT_ID_BLOCKER = 6;
    static constexpr int OBJECT_ID_ROTATING_BLOCKER = 7;
    static constexpr int NUM_BARS = trick_levels::MAX_BARS;

    PhysxTrickShot(Main* app, GameView* gameView);

    bool firstTimeCompleted() const override;
    void setFirstTimeCompleted() override;
    bool isBorder(int id) const override { return id >= OBJECT_ID_BORDER_BOTTOM && id <= OBJECT_ID_BORDER_RIGHT; }

    void destroyCurrentLevel() override;
    void activateBarsInteractivity() override;
    void deactiveBarsInteractivity();
    void abortBarRotation();
    void updateBackBars();
    // A press on the front picture of bar slot `slot` (0 .. 11) by pointer `pointerId` at (x, y) of the layer.
    void barMouseDown(int slot, double x, double y, int pointerId = 0);
    void rotateBar(double x, double y);
    void stopBarRotation();

    SlingTrickShot& slingTrickShot() { return static_cast<SlingTrickShot&>(shotSling()); }

    // The twelve bar slots.
    struct BarSlot {
        pf::DisplayObjectPtr front, back;
        b2Body* body = nullptr;
        bool active = false;
        bool interactive = false;
        pf::Listener onDown;
    };
    std::array<BarSlot, NUM_BARS> mBars;
    int mNumActiveBars = 0;

    double mBorderThickness = 20;
    double mBlockerDepth = 20;
    double mSlingTopBorderY = 490;
    double mFirstTargetX = 800, mFirstTargetY = 300;
    double mFirstBarX = 100, mFirstBarY = 600, mFirstBarAngle = -45, mFirstBarOldAngle = 55;
    bool mHintAngleSet = false;
    double mHintSetAngleX = 180, mHintSetAngleY = 370;

    b2Body* mSelectedBody = nullptr;
    int mSelectedSlot = -1;
    trick_levels::BarTurn mTurn;
    TrickShotLevelGenerator mGenerator;
    trick_levels::Level mLevel;

    // Makes the bodies of a level in a world (the host's, or one for trying shots); the
    // pictures are given for the host's own world. Returns the target body.
    struct LevelPictures {
        pf::DisplayObjectPtr target, blocker;
        std::vector<std::pair<pf::DisplayObjectPtr, pf::DisplayObjectPtr>> bars;  // front, back
    };
    static b2Body* buildBodies(PhysicsWorld& world, const trick_levels::Level& level, const LevelPictures& pictures,
                               std::vector<b2Body*>* bars);
    static void makeBorders(PhysicsWorld& world);

protected:
    void buildFirstLevel(bool tutorial) override;
    int buildLevel() override;
    bool recreatable(int) const override { return true; }
    void describeLevel(nlohmann::json& out) const override;

private:
    void placeLevel(const trick_levels::Level& level);
    void drawCups();
    pf::Listener mOnStageMove, mOnStageUp;
    int mTurnPointer = 0;
};
