#pragma once
// The five game hosts of the practice screen, bottom layer first. A play mode
// whose game is not built gets an empty host that does nothing.
#include <array>
#include <memory>

#include "utils/physics/PlayHost.h"

class Main;
class GameView;

namespace play_hosts {
constexpr int ZELKOR = 0;
constexpr int GRAVITY_SHOT = 1;
constexpr int TRICK_SHOT = 2;
constexpr int AIR_SHOT = 3;
constexpr int BRIVANE = 4;
constexpr int COUNT = 5;
// The host of the chosen play mode, or -1 for the trainer.
int activeIndex();
// Whether the game of a host is built (an empty host stands in for the others).
bool built(int index);
}  // namespace play_hosts

std::array<std::shared_ptr<PlayHost>, play_hosts::COUNT> createPlayHosts(Main* app, GameView* gameView);
