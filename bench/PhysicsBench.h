#pragma once
// What the physics-game frame benchmarks share: the practice screen of the
// fraction trainer topic with one game's level running, and the explosions a
// scene adds, taken off again before the next scene.
#include <memory>
#include <vector>

#include "AppSettings.h"
#include "Main.h"
#include "games/ITaskManager.h"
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

}  // namespace physics_bench
