// The heaviest frames of the gravity-shot, trick-shot and air-shot games on the
// practice screen with a fraction task: gravity shot's level of difficulty 7
// (up to five planets) with the bird in an atmosphere, trick shot's level of
// difficulty 7 (up to twelve bars) with the bird bouncing among them, air shot's
// crossing target with nine split birds; explosions running in each. Measured as
// the host's frame alone and as that frame rendered at 1280 x 800 (waited for).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "AppSettings.h"
#include "PhysicsBench.h"
#include "utils/ProgressBar.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/PhysxGravity.h"
#include "utils/physics/PhysxTrickShot.h"
#include "utils/physics/PlayHosts.h"
#include "utils/physics/air_shot/PhysxAirShot.h"
#include "views/GameView.h"

namespace {

using physics_bench::clearEffects;
using physics_bench::effects;
using physics_bench::runFrames;

// A level of difficulty 7 standing and running.
void rebuild(ShotGameHost& host, GameView& view) {
    host.destroyCurrentLevel();
    view.mProgressBar->mProgress = 9;
    host.createLevel();
}

void gravityScene(PhysxGravity& g, GameView& view, bool fresh) {
    if (fresh) rebuild(g, view);
    if (g.mBird) g.mRemoveBird = true, g.updateWorld();
    const auto& p = g.mLevel.planets.front();
    // Inside the target planet's atmosphere, crossing it.
    g.shotSling().createBird((p.x - p.r - 20) / 30, (p.y - p.r - 20) / 30, b2Vec2(3, 1));
    clearEffects();
    effects.push_back(addEffect<Explosion>(g, 600, 400, ExplosionLook::Cart));
    effects.push_back(addEffect<ExplosionPff>(g, 300, 300));
}

void trickScene(PhysxTrickShot& t, GameView& view, bool fresh) {
    if (fresh) rebuild(t, view);
    if (t.mBird) t.mRemoveBird = true, t.updateWorld();
    t.shotSling().createBird(640 / 30.0, 300 / 30.0, b2Vec2(14, -6));
    clearEffects();
    effects.push_back(addEffect<Explosion>(t, 600, 400, ExplosionLook::Cart));
}

void airScene(PhysxAirShot& a) {
    a.mAI->stopAI();
    a.mFlyingTarget->launch(2, 1, 250);
    a.mBirdPool.removeAll(a);
    for (int i = 0; i < 9; ++i) a.createBird(15 + 0.8 * i, 20, b2Vec2(-2 + 0.5f * i, -6));
    clearEffects();
    effects.push_back(addEffect<Explosion>(a, 600, 400, ExplosionLook::Cart));
    effects.push_back(addEffect<Explosion>(a, 700, 300, ExplosionLook::Cart));
}

template <class Host>
void run(benchmark::State& state, void (*enable)(), bool render) {
    auto scene = [](Host& host, GameView& view, bool fresh) {
        if constexpr (std::is_same_v<Host, PhysxGravity>)
            gravityScene(host, view, fresh);
        else if constexpr (std::is_same_v<Host, PhysxTrickShot>)
            trickScene(host, view, fresh);
        else
            airScene(host);
    };
    // A fresh flight before the bird lands or leaves.
    runFrames<Host>(state, enable, render, 20, scene, "host frame (removals, step, sync)");
}

void BM_GravityShotHeaviestFrame(benchmark::State& s) { run<PhysxGravity>(s, &AppSettings::enableGravityShot, false); }
void BM_GravityShotHeaviestFrameRendered(benchmark::State& s) {
    run<PhysxGravity>(s, &AppSettings::enableGravityShot, true);
}
void BM_TrickShotHeaviestFrame(benchmark::State& s) { run<PhysxTrickShot>(s, &AppSettings::enableTrickShot, false); }
void BM_TrickShotHeaviestFrameRendered(benchmark::State& s) {
    run<PhysxTrickShot>(s, &AppSettings::enableTrickShot, true);
}
void BM_AirShotHeaviestFrame(benchmark::State& s) { run<PhysxAirShot>(s, &AppSettings::enableAirShot, false); }
void BM_AirShotHeaviestFrameRendered(benchmark::State& s) { run<PhysxAirShot>(s, &AppSettings::enableAirShot, true); }
BENCHMARK(BM_GravityShotHeaviestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GravityShotHeaviestFrameRendered)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TrickShotHeaviestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrickShotHeaviestFrameRendered)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AirShotHeaviestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AirShotHeaviestFrameRendered)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
