#pragma once
// The level menu: level buttons with their stars, the star level, the range
// and type bar, the information button and (bundle mode) the way back to the
// topic list.
#include <array>
#include <memory>

#include "platform/Display.h"
#include "platform/Events.h"

class Main;
class ButtonLockManager;
class StartGameButton;

class MainView : public pf::Sprite {
public:
    static constexpr int STAR_LEVEL_INDEX = 14;

    explicit MainView(Main* app);
    ~MainView() override;

    void addStats();
    void activate();
    void deactivate();
    void enableInteractivity();
    void disableInteractivity();
    void updateGameButtons();
    void launch(unsigned gameLevel);

    void onInfoButtonClick();
    void onBtnBackToSelectionClick();
    void onKeyPress(pf::KeyboardEvent& e);

    // Level index (0..14) of the cell of a built button; the table of the grid.
    static pf::Point cellOf(unsigned levelIndex, bool bundleMode);
    // How many regular levels are built (13 in bundle mode, else 14).
    static int regularLevelCount();

    Main* mApp;
    std::unique_ptr<ButtonLockManager> mButtonLockManager;
    // Level index 0..13 (mBtn_1 ... mBtn_14); index 13 is null in bundle mode.
    std::array<pf::SimpleButtonPtr, 14> mBtn;
    std::array<std::shared_ptr<StartGameButton>, 14> mBtnContainer;
    pf::SimpleButtonPtr mBtn_Star_1;
    std::shared_ptr<StartGameButton> mBtn_Star_1_Container;
    pf::SimpleButtonPtr mBtn_Info;
    pf::SimpleButtonPtr mBtn_BackToSelection;

private:
    std::array<pf::Listener, 15> mOnLevelClick;
    pf::Listener mOnInfoClick, mOnBackClick, mOnKey;
};
