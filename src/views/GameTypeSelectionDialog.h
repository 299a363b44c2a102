#pragma once
// The play-mode dialog over the topic list: one button per offered play mode,
// each with the child's stars in that mode for the chosen topic line.
#include <array>
#include <memory>

#include "platform/Display.h"
#include "platform/Events.h"

class Main;
class SelectionView;

class GameTypeSelectionDialog : public pf::Sprite {
public:
    static constexpr double BUTTON_WIDTH = 400;
    static constexpr double BUTTON_HEIGHT = 200;
    static constexpr int MODE_COUNT = 7;

    // The seven modes in their fixed order: drag-and-drop, trainer, Zelkor,
    // gravity shot, trick shot, air shot, Brivane.
    struct Mode {
        const char* buttonName;
        bool* offered;
        void (*enable)();
        int suffixSlot;
        const char* picture;
        float pictureX, pictureY;
    };
    static const std::array<Mode, MODE_COUNT>& modes();

    GameTypeSelectionDialog(Main* app, SelectionView* selectionView);

    void setButtonNumber(int buttonNumber);
    void showButtons();
    void enableInteractivity();
    void disableInteractivity();

    void onBtnCloseClick();
    void onKeyPress(pf::KeyboardEvent& e);
    void onModeClick(int modeIndex);  // onBtn00Drag_n_DropClick ... onBtn5BrivaneClick

    // Origin of the k-th placed button (1-based) of n offered, for a dialog of
    // measured size W x H and buttons of measured size w x h.
    static pf::Point buttonPosition(int k, int n, double W, double H, double w, double h);
    // Height of the panel's rectangle for n offered buttons.
    static double panelHeight(int n);
    // Whether mode i is offered for the line the dialog is open for: the build
    // offers it and the configuration offers it on that line.
    bool offeredOnLine(int modeIndex) const;

    Main* mApp;
    SelectionView* mSelectionView;
    pf::SpritePtr mImgPanel;
    pf::SimpleButtonPtr mBtnClose;
    // By mode order: mBtn00Drag_n_Drop, mBtn0Trainer, mBtn1Zelkor, mBtn2Gravity,
    // mBtn3TrickShot, mBtn4AirShot, mBtn5Brivane.
    std::array<pf::SimpleButtonPtr, MODE_COUNT> mModeButtons;
    std::array<std::shared_ptr<pf::TextField>, MODE_COUNT> mStarsBtn, mStarsBtnDown;
    int mButtonNumber = 0;
    int mNumberOfButtons = 0;
    int mCurrentButton = 0;

private:
    pf::SpritePtr drawButton(const std::shared_ptr<pf::TextField>& starTextField, bool downState);
    void setButtonCoordinates(pf::SimpleButton& button);
    void drawPanel(int numberOfButtons);
    void activateGameBundle();
    std::array<float, 2 * MODE_COUNT> mStarRight{};
    std::array<pf::Listener, MODE_COUNT> mOnModeClick;
    pf::Listener mOnClose, mOnKey;
};
