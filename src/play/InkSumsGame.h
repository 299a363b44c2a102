#pragma once
// The game as the scenario runner drives it: `start` builds the root object under
// the stage, `state` reports the view, the notations and what the menus show.
#include <memory>

#include <nlohmann/json.hpp>

#include "play/ScenarioRunner.h"

class Main;

namespace play {

class InkSumsGame : public ScenarioGame {
public:
    ~InkSumsGame() override;
    void start() override;
    nlohmann::json state() override;
    pf::Matrix designToScreen() override;
    bool command(const std::vector<std::string>& words, std::string& error) override;
    Main* root() const { return mRoot.get(); }

private:
    std::shared_ptr<Main> mRoot;
};

}  // namespace play
