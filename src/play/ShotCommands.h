#pragma once
// The sling games' part of the scenario runner (gravity shot, trick shot, air shot):
//
//   state  gains `shotGame` while one of these modes is chosen: the level
//          (planets or bars with their angles, the target), the shots left, the
//          bird in flight and the sling (centre, ring, the waiting bird)
//   sling-pull DEG POWER  pulls the waiting bird for a launch heading DEG
//          (degrees, clockwise from east, so -45 is up and to the right) at POWER
//          (0 to 1 from the inner to the outer ring), by pointer down, moves, up
//   sling-shoot  tries the pulls of every heading and power on a copy of the level,
//          makes the first that reaches the target and plays the shot to its end
//          (again with the next bird should it miss); in trick shot it first turns a
//          bar with a finger when no pull reaches the cup (the run stops when none helps)
//          In air shot it waits for a crossing whose core a pull reaches, then shoots.
//          `sling-shoot no-wait` returns as soon as the bird is gone, while its
//          explosion or puff still plays.
//   turn-bar SLOT DEG  turns trick-shot bar SLOT (1 to 12) to DEG degrees with a
//          finger: down on the bar, moves around its centre, up
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Main;

namespace play {
void addShotState(Main& root, nlohmann::json& state);
// False when the command is not one of these; error set for a line that fails.
bool shotCommand(Main& root, const std::vector<std::string>& words, std::string& error);
}  // namespace play
