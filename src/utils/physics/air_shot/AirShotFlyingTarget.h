#pragma once
// The air-shot target: a kinematic, spinning shield off which birds bounce,
// carrying on its top edge the target core a bird must hit. Its two bodies are
// made once; between crossings the target is parked (inactive, hidden).
#include <functional>

#include <box2d/box2d.h>

#include "utils/physics/PhysicsWorld.h"
#include "utils/physics/air_shot/AirShotAI.h"

class AirShotFlyingTarget : public AirShotTargetControl {
public:
    static constexpr double TARGET_WIDTH = 54, TARGET_HEIGHT = 8, BLOCKER_WIDTH = 94, BLOCKER_HEIGHT = 66;

    // parkX: where the target waits and enters, read at every park and launch (the host's
    // mBirdMinX - 40). picture: none for a trial copy.
    AirShotFlyingTarget(PhysicsWorld& world, int targetId, int blockerId, pf::DisplayObjectPtr picture,
                        std::function<double()> parkX, std::function<double()> random);

    void park() override;
    void launch(double speed, double rotation, double y) override;

    b2Body* mTarget = nullptr;      // the blocker
    b2Body* mTargetCore = nullptr;  // the core
    bool mLaunched = false;
    pf::DisplayObjectPtr mTargetImage;
    double mWorldScale = PhysicsWorld::WORLD_SCALE;

private:
    std::function<double()> mParkX;
    std::function<double()> mRandom;
    // The blocker at `at` turned by `angle`, the core on its top edge.
    void place(b2Vec2 at, float angle);
};
