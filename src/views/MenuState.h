#pragma once
// What the menus show, as JSON, for the headless scenario runner.
#include <nlohmann/json.hpp>

class Main;

// Adds `topics`, `dialog`, `levels`, `totalStars`, `bar`, `switches` and `reset`.
void addMenuState(Main& app, nlohmann::json& state);
