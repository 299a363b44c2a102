#pragma once
// The practice screen's part of the headless scenario runner: its state keys
// and the `reply` command.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Main;

// Adds `task`, `hidden`, `answer`, `fractionBoard`, `progress` and `panel`.
void addPracticeState(Main& app, nlohmann::json& state);

// `reply A0 ... A8`: hands the open board an answer array as if the recogniser
// had sent it. False (with the reason in error) for a bad line; words[0] is "reply".
bool practiceReplyCommand(Main& app, const std::vector<std::string>& words, std::string& error);
