#include "play/InkSumsGame.h"

#include "AppSettings.h"
#include "Main.h"
#include "views/MenuState.h"

namespace play {

InkSumsGame::~InkSumsGame() {
    if (mRoot) pf::Stage::instance().removeChild(mRoot);
}

void InkSumsGame::start() {
    mRoot = std::make_shared<Main>();
    pf::Stage::instance().addChild(mRoot);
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
    return j;
}

pf::Matrix InkSumsGame::designToScreen() {
    // The root's own letterbox, so taps land where the game draws.
    if (!mRoot) return ScenarioGame::designToScreen();
    return mRoot->concatenatedMatrix();
}

}  // namespace play
