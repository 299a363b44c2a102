#pragma once
// What the physics-game frame benchmarks share: the practice screen of the
// fraction trainer topic with one game's level running, the explosions a
// scene adds, taken off again before the next scene, and the measured loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "BenchApp.h"
#include "Main.h"
#include "games/ITaskManager.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "utils/physics/Explosions.h"
#include "views/GameView.h"

namespace physics_bench {

inline std::vector<std::shared_ptr<EffectAnimation>> effects;

inline void clearEffects() {
    for (auto& e : effects)
        if (e->parent()) e->parent()->removeChild(e.get());
    effects.clear();
}

// enable: the AppSettings call that picks the game. nullptr when the topic has no task manager.
inline Main* openLevel(void (*enable)()) {
    auto& stage = pf::Stage::instance();
    stage.removeChildren();
    static std::shared_ptr<Main> root = std::make_shared<Main>();
    stage.addChild(root);
    enable();
    AppSettings::activateGameTypeBundle(38, 160, false, false, false, true);
    GameView& view = *root->mGameView;
    if (!view.mTaskManager) return nullptr;
    view.mTaskManager->step2Start(160, 0);
    view.activate(0);
    return root.get();
}

// The host's frame (and its render) with the game `enable` picks, on the scenes `scene(host,
// view, fresh)` lays out: a fresh one (`fresh` false) every `freshEvery` frames, before the
// flights end. hostLabel: what the frame alone does.
template <class Host, class Scene>
void runFrames(benchmark::State& state, void (*enable)(), bool render, int freshEvery, Scene scene,
               const char* hostLabel) {
    if (!initBenchApp()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Main* root = openLevel(enable);
    if (!root) {
        state.SkipWithError("no task manager for the fraction topic");
        return;
    }
    GameView& view = *root->mGameView;
    auto* host = dynamic_cast<Host*>(view.activeHost());
    auto& app = pf::Application::instance();
    scene(*host, view, true);
    // The first frame uploads every picture once; it is not a frame of play.
    app.renderNow();
    int n = 0;
    for (auto _ : state) {
        host->updateWorld();
        if (render) app.renderNow();
        if (++n % freshEvery == 0) {
            state.PauseTiming();
            scene(*host, view, false);
            state.ResumeTiming();
        }
    }
    clearEffects();
    // The puffs and explosions the flights made: gone before the process ends, with their timers.
    for (int i = host->numChildren() - 1; i >= 0; --i)
        if (dynamic_cast<EffectAnimation*>(host->getChildAt(i).get())) host->removeChildAt(i);
    view.stopGame();
    pf::Stage::instance().removeChildren();
    state.SetLabel(render ? app.rendererName() + ": frame + render 1280x800" : std::string(hostLabel));
}

}  // namespace physics_bench
