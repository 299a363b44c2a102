/*
 * Reads the visible state of the topic list, the level menu and the information screen into one
 * JSON object. It changes nothing in the views, and a screen that does not exist adds no keys, so
 * a reader has to expect absent entries. Positions counted from 0 in the code are reported from 1.
 */
#include "views/MenuState.h"

#include "AppSettings.h"
#include "Main.h"
#include "utils/GameEngine.h"
#include "utils/StartGameButton.h"
#include "views/ButtonLockManager.h"
#include "views/GameTypeSelectionDialog.h"
#include "views/InfoView.h"
#include "views/LocalizationButton.h"
#include "views/MainView.h"
#include "views/SelectionView.h"

void addMenuState(Main& app, nlohmann::json& state) {
    if (auto* sel = app.mSelectionView.get()) {
        auto topics = nlohmann::json::array();
        // Topic lines are numbered from 1, so index 0 of the titles and star fields is left out.
        for (int n = 1; n <= sel->mNumberOfButtons; ++n)
            topics.push_back({{"title", sel->mTitles[size_t(n)]}, {"stars", sel->mStarStats[size_t(n)]->text()}});
        state["topics"] = topics;
        // Stays an empty array while the dialog is closed.
        auto dialog = nlohmann::json::array();
        auto& d = *sel->mGameTypeSelectionDialog;
        if (d.visible)
            for (auto& b : d.mModeButtons)
                if (b->visible) dialog.push_back(b->name);
        state["dialog"] = dialog;
    }
    auto* engine = app.mGameEngine.get();
    if (auto* menu = app.mMainView.get(); menu && engine) {
        auto levels = nlohmann::json::array();
        auto describe = [&](const StartGameButton& b) {
            // The engine is asked with the index from 0, the report shows one more: the star
            // level, index 14, appears as level 15.
            int level = int(b.mButtonIndex);
            levels.push_back({{"level", level + 1},
                              {"open", b.mButton->visible},
                              {"stars", engine->getLevelNumberOfStars(level)}});
        };
        for (auto& c : menu->mBtnContainer)
            if (c) describe(*c);
        describe(*menu->mBtn_Star_1_Container);
        state["levels"] = levels;
        state["totalStars"] = engine->getTotalNumberOfStars();
        auto& bar = *menu->mButtonLockManager;
        auto ranges = nlohmann::json::array(), types = nlohmann::json::array();
        // The shown ranges are listed by number: with the first and third button visible the
        // result is [1, 3].
        for (int i = 0; i < 6; ++i)
            if (bar.mTaskRangeButtons[size_t(i)]->visible) ranges.push_back(i + 1);
        for (int i = 0; i < 4; ++i)
            if (bar.mTaskTypeButtons[size_t(i)]->visible) types.push_back(i + 1);
        state["bar"] = {{"range", engine->getGameTaskRange() + 1},
                        {"type", engine->getGameTaskType() + 1},
                        {"ranges", ranges},
                        {"types", types}};
    }
    // Both keys are written only while the information screen is showing; a hidden switch has no
    // entry.
    if (auto* info = app.mInfoView.get(); info && info->visible) {
        auto switches = nlohmann::json::object();
        if (info->mBtnMathLocalization->visible) switches["math"] = info->mBtnMathLocalization->currentValue();
        if (info->mBtnDecimalLocalization->visible) switches["decimal"] = info->mBtnDecimalLocalization->currentValue();
        state["switches"] = switches;
        state["reset"] = info->visible && info->mBtnReset->visible;
    }
}
