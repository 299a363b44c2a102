#pragma once
// The range and type bar of the level menu: up to six range buttons and four
// task-type buttons, the stored choice highlighted and changed at once.
#include <array>
#include <memory>

#include "platform/Display.h"
#include "platform/Events.h"
#include "views/BitmapButton.h"

class Main;
class MainView;
class GameEngine;

class ButtonLockManager {
public:
    ButtonLockManager(Main* app, MainView* mainView);

    void initialize();
    void updateButtons();
    void updateOptionButtons(bool playClickSound = true);
    void enableInteractivity();
    void disableInteractivity();
    void showAndPositionButtons();

    void processRangeButtonClick(int range);
    void processTypeButtonClick(int type);

    Main* mApp;
    MainView* mMainView;
    GameEngine* mGameEngine;

    // Index 0..5: range buttons 1..6; index 0..3: task-type buttons 1..4.
    std::array<std::shared_ptr<BitmapButton>, 6> mTaskRangeButtons;
    std::array<std::shared_ptr<BitmapButton>, 4> mTaskTypeButtons;
    std::array<pf::DisplayObjectPtr, 6> mImgBtnRangeActive, mImgBtnRangeEnabled;
    std::array<pf::DisplayObjectPtr, 4> mImgBtnTaskTypeActive, mImgBtnTaskTypeEnabled;

private:
    std::array<pf::Listener, 6> mOnRangeClick;
    std::array<pf::Listener, 4> mOnTypeClick;
};
