// The heaviest frames of the Zelkor and Brivane games on the practice screen
// with a fraction task: every attacker on the screen (Zelkor: three carts with
// high defence boards and the flying target; Brivane: a wave of three shielded
// targets), nine birds in flight and explosions running. Each is measured as
// the host's frame alone (removals, world step, picture sync, checks) and as
// that frame rendered at 1280 x 800 (waited for).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AppSettings.h"
#include "PhysicsBench.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/Physx.h"
#include "utils/physics/PlayHosts.h"
#include "utils/physics/brivane/PhysxBrivane.h"
#include "views/GameView.h"

namespace {

using physics_bench::clearEffects;
using physics_bench::effects;
using physics_bench::runFrames;

// Zelkor: three carts half way in with level-8 boards, the flying target, nine birds, two explosions.
void zelkorScene(Physx& z) {
    AI& ai = *z.mAI;
    for (int k = 1; k <= 3; ++k) {
        PhysxCart& c = *ai.cart(k);
        c.setXPosition(700 + 180 * k);
        c.setDefence(8);
        c.setMotorSpeed(-5);
        ai.running(k) = true;
    }
    ai.mCartsLaunched = 3;
    z.mFlyingTarget->park();
    z.mFlyingTarget->launch();
    z.mSling->mBirdPool.removeAll(z);
    for (int i = 0; i < 9; ++i) z.mSling->createBird(4 + 0.3 * i, 20 - 0.2 * i, b2Vec2(12, -8 + i));
    clearEffects();
    effects.push_back(addEffect<ExplosionCart>(z, 600, 700));
    effects.push_back(addEffect<ExplosionCart>(z, 800, 650));
}

// Brivane: a wave in the middle of the screen, nine birds flying up, two explosions.
void brivaneScene(PhysxBrivane& b) {
    b.mAI->stopAI();
    b.setBirdLimits(-1e9, -1e9, 1e9);  // the birds stay, however far they fly
    b.mFlyingTarget1->launch(500, 300, b2Vec2(0.2f, 0.5f), 1);
    b.mFlyingTarget2->launch(640, 200, b2Vec2(0, 0.5f), 1);
    b.mFlyingTarget3->launch(780, 100, b2Vec2(-0.2f, 0.5f), 1);
    b.mTarget1Launched = b.mTarget2Launched = b.mTarget3Launched = true;
    b.mBirdPool.removeAll(b);
    for (int i = 0; i < 9; ++i) b.createBird(15 + 0.8 * i, 22, b2Vec2(-2 + 0.5f * i, -6));
    clearEffects();
    effects.push_back(addEffect<ExplosionBrivane>(b, 600, 400));
    effects.push_back(addEffect<ExplosionBrivane>(b, 700, 300));
}

template <class Host>
void run(benchmark::State& state, bool render) {
    constexpr bool zelkor = std::is_same_v<Host, Physx>;
    auto scene = [](Host& host, GameView&, bool) {
        if constexpr (zelkor)
            zelkorScene(host);
        else
            brivaneScene(host);
    };
    // A fresh scene before birds land or attackers leave.
    runFrames<Host>(state, zelkor ? &AppSettings::enableZelkor : &AppSettings::enableBrivane, render, 30, scene,
                    "host frame (step, sync, checks)");
}

void BM_ZelkorHeaviestFrame(benchmark::State& s) { run<Physx>(s, false); }
void BM_ZelkorHeaviestFrameRendered(benchmark::State& s) { run<Physx>(s, true); }
void BM_BrivaneHeaviestFrame(benchmark::State& s) { run<PhysxBrivane>(s, false); }
void BM_BrivaneHeaviestFrameRendered(benchmark::State& s) { run<PhysxBrivane>(s, true); }
BENCHMARK(BM_ZelkorHeaviestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZelkorHeaviestFrameRendered)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BrivaneHeaviestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrivaneHeaviestFrameRendered)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
