#include "play/InkSumsGame.h"

#include "AppSettings.h"
#include "Main.h"
#include "play/GameCommands.h"
#include "views/MenuState.h"
#if __has_include("play/PracticeCommands.h")
#include "play/PracticeCommands.h"
#define INKSUMS_HAS_PRACTICE_COMMANDS 1
#endif

namespace play {

InkSumsGame::~InkSumsGame() {
    if (mRoot) pf::Stage::instance().removeChild(mRoot);
}

void InkSumsGame::start() {
    mRoot = std::make_shared<Main>();
    pf::Stage::instance().addChild(mRoot);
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
#ifdef INKSUMS_HAS_PRACTICE_COMMANDS
    addPracticeState(*mRoot, j);
#endif
    addGameState(*mRoot, j);
    return j;
}

bool InkSumsGame::command(const std::vector<std::string>& words, std::string& error) {
    if (!mRoot || words.empty()) return false;
#ifdef INKSUMS_HAS_PRACTICE_COMMANDS
    if (words[0] == "reply") {
        practiceReplyCommand(*mRoot, words, error);
        return true;
    }
#endif
    return gameCommand(*mRoot, words, error);
}

pf::Matrix InkSumsGame::designToScreen() {
    // The root's own letterbox, so taps land where the game draws.
    if (!mRoot) return ScenarioGame::designToScreen();
    return mRoot->concatenatedMatrix();
}

}  // namespace play
