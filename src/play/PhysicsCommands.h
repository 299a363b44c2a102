#pragma once
// The physics play modes' part of the scenario runner:
//
//   state  gains `physics` while a physics mode runs: the mode, whether the world
//          runs, the time warp (`clock` shown, `warp` active, `warpFramesLeft`),
//          the attackers and birds of the game and the sling's centre and bird
//          position in design units
//   pull DEG POWER   pulls the loaded bird for a launch heading DEG (degrees,
//          clockwise from east, so -45 is up and to the right) at POWER (0 to 1
//          of the longest pull), through pointer down, moves and up on the bird
//   shoot [SECONDS]  waits (at most SECONDS of game time, 30 if not given) until
//          an attacker can be hit, works out the pull and makes it as `pull` does
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Main;

namespace play {
void addPhysicsState(Main& root, nlohmann::json& state);
// False when the command is not one of these; error set for a line that fails.
bool physicsCommand(Main& root, const std::vector<std::string>& words, std::string& error);
}  // namespace play
