/*
 * Connects the scenario runner to the real game: it puts a Main root on the stage, gathers one
 * state object from the command modules and offers them each command in turn. Until start has run
 * there is no root, and state, command and designToScreen then fall back to an empty object, false
 * and the base class matrix.
 */
#include "play/InkSumsGame.h"

#include "AppSettings.h"
#include "Main.h"
#include "play/GameCommands.h"
#include "play/PhysicsCommands.h"
#include "play/PracticeCommands.h"
#include "play/ShotCommands.h"
#include "views/MenuState.h"

namespace play {

InkSumsGame::~InkSumsGame() {
    if (mRoot) pf::Stage::instance().removeChild(mRoot);
}

void InkSumsGame::start() {
    mRoot = std::make_shared<Main>();
    pf::Stage::instance().addChild(mRoot);
    // Has to follow the construction of the root, whose controls it names.
    prepareForScenario(*mRoot);
}

nlohmann::json InkSumsGame::state() {
    nlohmann::json j = nlohmann::json::object();
    if (!mRoot) return j;
    j["view"] = mRoot->mCurrentView;
    j["mathLocalization"] = mRoot->mMathLocalization;
    j["decimalLocalization"] = mRoot->mDecimalLocalization;
    j["letterbox"] = {mRoot->mScale, mRoot->mXOffset, mRoot->mYOffset};
    j["recogniser"] = AppSettings::RECOGNISER_AVAILABLE;
    addMenuState(*mRoot, j);
    addPracticeState(*mRoot, j);
    addGameState(*mRoot, j);
    addPhysicsState(*mRoot, j);
    addShotState(*mRoot, j);
    return j;
}

// A handler's true ends the search, so the false from the last one means that none knew the word.
bool InkSumsGame::command(const std::vector<std::string>& words, std::string& error) {
    if (!mRoot || words.empty()) return false;
    if (words[0] == "reply") {
        practiceReplyCommand(*mRoot, words, error);
        return true;
    }
    if (physicsCommand(*mRoot, words, error)) return true;
    if (shotCommand(*mRoot, words, error)) return true;
    return gameCommand(*mRoot, words, error);
}

pf::Matrix InkSumsGame::designToScreen() {
    // The root's own letterbox, so taps land where the game draws.
    if (!mRoot) return ScenarioGame::designToScreen();
    return mRoot->concatenatedMatrix();
}

}  // namespace play
