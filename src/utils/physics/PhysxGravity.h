#pragma once
// The gravity-shot game: planets whose atmospheres pull the bird towards their
// centres, a core that swallows it, and a target standing in the atmosphere of
// one planet. Borders just outside the canvas fade a bird out.
#include <random>
#include <vector>

#include "utils/physics/ShotGame.h"
#include "utils/physics/gravity/GravityLevels.h"

class PhysxGravity;

class SlingGravity : public ShotGameSling {
public:
    explicit SlingGravity(PhysxGravity& host);

protected:
    void birdContact(BodyTag& bird, BodyTag& other) override;
    std::array<pf::Point, shot_sling::NUM_DOTS> tutorialTrace() const override;
    pf::Point tutorialGrabHint() const override { return {1045, 115}; }
};

class PhysxGravity : public ShotGameHost {
public:
    static constexpr double TARGET_SIZE = 54;
    static constexpr double BIRD_SIZE = 18;
    static constexpr int OBJECT_ID_BORDER_BOTTOM = 1;
    static constexpr int OBJECT_ID_BORDER_LEFT = 2;
    static constexpr int OBJECT_ID_BORDER_RIGHT = 3;
    static constexpr int OBJECT_ID_BORDER_TOP = 4;
    static constexpr int OBJECT_ID_BIRD = 5;
    static constexpr int OBJECT_ID_PLANET = 6;
    static constexpr int OBJECT_ID_TARGET = 7;

    PhysxGravity(Main* app, GameView* gameView);

    bool firstTimeCompleted() const override;
    void setFirstTimeCompleted() override;
    bool isBorder(int id) const override { return id >= OBJECT_ID_BORDER_BOTTOM && id <= OBJECT_ID_BORDER_TOP; }

    SlingGravity& slingGravity() { return static_cast<SlingGravity&>(shotSling()); }
    double mBorderThickness = 80;
    std::vector<b2Body*> mPlanets;
    GravityLevelGenerator mGenerator;
    gravity_levels::Level mLevel;

    // Makes the bodies of a level in a world; the host's own world, or one for trying shots.
    // Returns the target body.
    static b2Body* buildBodies(PhysicsWorld& world, const gravity_levels::Level& level, std::vector<b2Body*>& planets,
                               pf::DisplayObjectPtr targetPicture);
    // The pull of the planets on a bird at its present position.
    static void pull(b2Body* bird, const std::vector<b2Body*>& planets);
    static void makeBorders(PhysicsWorld& world);

protected:
    void buildFirstLevel(bool tutorial) override;
    int buildLevel() override;
    bool recreatable(int difficulty) const override { return difficulty >= 4; }
    void afterStep(bool birdPulled) override;
    void clearLevelExtras() override { mPlanets.clear(); }
    void describeLevel(nlohmann::json& out) const override;

private:
    void placeLevel(const gravity_levels::Level& level);
};
