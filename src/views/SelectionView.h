/*
 * Declares a sprite that serves both as a line-by-line builder and as the screen's controller. The
 * size setters just store a number, and the relative builder calls take no size or position, so
 * those come from members that persist from one call to the next; the order of setters and builder
 * calls therefore decides the layout. Per-line data sits in parallel arrays that share one line
 * number counted from 1. The side bar keeps its own buttons, timers and gesture state, apart from
 * the lines.
 */
#pragma once
// The topic selection screen: a column of topic lines with their star totals,
// the play-mode dialog over a dimming layer and, in a bundle of several apps,
// the side bar of app buttons.
#include <array>
#include <memory>
#include <string>

#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Time.h"

// Declared by name alone, which is enough for the pointers and shared_ptr members below. Code that
// creates these objects or calls into them needs their full headers.
class Main;
class GameTypeSelectionDialog;
class BitmapButton;

class SelectionView : public pf::Sprite {
public:
    static constexpr int MAX_LINES = 20;

    explicit SelectionView(Main* app);
    ~SelectionView() override;

    // Sizes for the lines added next.
    void setButtonHeight(double v) { mCurrentButonHeight = v; }
    void setMainButtonWidth(double v) { mCurrentMainButtonWidth = v; }
    void setSideButtonWidth(double v) { mCurrentSideButtonWidth = v; }
    void setButtonVSpace(double v) { mVSpaceBetweenButtons = v; }
    void setButtonHSpace(double v) { mHSpaceBetweenButtons = v; }
    void setTitleFontSize(double v) { mCurrentButtonTitleFontSize = v; }
    void setStarCountFontSize(double v) { mCurrentButtonStarCountFontSize = v; }

    // Builders of topic lines.
    void addDialogButtonNextLine(const std::string& btnTitle, int trainerSuffix, int zelkorSuffix, int gravitySuffix,
                                 int trickShotSuffix, double titleXAdjustment = 0);
    void addDialogButtonRight(const std::string& btnTitle, int trainerSuffix, int zelkorSuffix, int gravitySuffix,
                              int trickShotSuffix, double titleXAdjustment = 0);
    void addButtonNextLine(const std::string& btnTitle, bool withSlingImage = false, double titleXAdjustment = 0);
    // The sling default is true here but false in addButtonNextLine, so the same call with just a
    // title asks for different drawings in the two methods. Pass the flag explicitly when moving a
    // button from one to the other.
    void addButtonRight(const std::string& btnTitle, bool withSlingImage = true, bool isMain = false,
                        double extraHSpace = 0, double titleXAdjustment = 0);
    void addDoubleButtonNextLine(const std::string& btnTitle, double titleXAdjustment = 0);
    // Returns false (and adds nothing) when all line slots are taken.
    bool addButton(const std::string& btnTitle, double btnWidth, double btnHeight, double btnX, double btnY,
                   double fontSize, double starStatsSize, bool withSlingImage = false, double titleXAdjustment = 0);

    void activate();
    void deactivate(int gameStorageSuffix);
    void enableInteractivity();
    void disableInteractivity();
    void showGameTypeSelectionDialog(int usedButtonNumber);
    void closeGameTypeSelectionDialog();
    void resetCurrentSettings();
    void updateOffset();
    void updateStarStats();
    // The measured extent of the topic lines in the lines container.
    pf::Rectangle linesExtent() const;
    void onBtnClick(int line);  // onBtn1Click ... onBtn20Click

    // Multi-app side bar.
    void switchToApp(int appNumber);
    void enableAppBundleButtons();
    void disableAppBundleButtons();
    void enableScrolling();
    void disableScrolling();
    void positionMultiAppButtonsContainer();
    void calculateButtonsContainerPosition();
    void calculateMultiAppButtonsContainerPosistion();
    void setEnabledAllBundleButtons();
    // One handler takes the number for all apps; valid numbers run from 1 to 21, matching the 22
    // slots of mAppBundleButton with slot 0 left over.
    void onAppButtonClick(int appNumber);  // onApp1ButtonClick ... onApp21ButtonClick
    void scrollUp();
    void scrollDown();
    void startScrollUp();
    void stopScrollUp();
    void startScrollDown();
    void stopScrollDown();
    // The first two touch calls receive the event, while deactivateTouchScrolling gets none, so
    // what it needs to know about the gesture has to come from members such as the mTouch fields.
    void activateTouchScrolling(pf::MouseEvent& e);
    void touchScrolling(pf::MouseEvent& e);
    void deactivateTouchScrolling();
    void scrollingEaseOut();

    Main* mApp;
    std::array<pf::SimpleButtonPtr, MAX_LINES + 1> mBtn;  // mBtn1 ... mBtn20 at 1..20
    int mNumberOfButtons = 0;
    pf::SpritePtr mButtonsContainer;
    // Starts at MAX_LINES but can change at run time. The arrays are sized by the constant, so a
    // value above 20 here would not give them more room.
    int mMaxNumberOfButtons = MAX_LINES;
    double mVSpaceBetweenButtons = 20;
    double mHSpaceBetweenButtons = 19;
    double mCurrentButonHeight = 90;
    double mCurrentMainButtonWidth = 1000;
    double mCurrentSideButtonWidth = 180;
    double mCurrentButtonTitleFontSize = 40;
    double mCurrentButtonStarCountFontSize = 40;
    // Layout position carried between builder calls, together with the rectangle of the last
    // button on the next line.
    double mNextLineY = 0;
    double mLastButtonX = 0, mLastButtonY = 0, mLastButtonWidth = 0, mLastButtonHeight = 0;
    pf::BitmapPtr mDialogOverlay;
    std::shared_ptr<GameTypeSelectionDialog> mGameTypeSelectionDialog;
    std::array<std::shared_ptr<pf::TextField>, 41> mStarStats;
    // One row of seven numbers per line. The empty braces zero the whole table, so a line whose
    // suffixes were not recorded reads 0 in each column.
    std::array<std::array<int, 7>, MAX_LINES + 1> mButtonStorageSuffixes{};
    // Stored as float while the layout values are double, so a double assigned here is rounded to
    // about seven significant digits; compare with a tolerance.
    std::array<float, 41> mStarStatsRight{};
    std::array<std::string, MAX_LINES + 1> mTitles;

    // Side bar.
    pf::SpritePtr mMultiAppButtonsContainer;
    std::array<std::shared_ptr<BitmapButton>, 22> mAppBundleButton;  // mApp1BundleButton ... at 1..21
    pf::SimpleButtonPtr mScrollBundlesUp, mScrollBundlesDown;
    // Each timer has this view as its sole owner and is destroyed with it, unless it was released
    // earlier.
    std::unique_ptr<pf::Timer> mScrollUpTimer, mScrollDownTimer, mScrollEaseOutTimer;
    double mScrollMinY = 0, mScrollMaxY = 400;
    bool mTouchDown = false;
    bool mTouchScrollActive = false;
    double mTouchScrollEventStartStageY = 0;
    double mTouchScrollStageDiffY = 0;
    double mTouchScrollContainerStartY = 0;

private:
    bool mIgnoredLineTraced = false;
    pf::SpritePtr drawButton(const std::string& title, double titleSize, double starSize, double width,
                             double height, bool pressed, int storageSuffix, int offset, bool withSling,
                             double titleXAdjustment);
    pf::SpritePtr drawBundleButton(const std::string& title, double fontSize, double fontLeading, double btnWidth,
                                   double btnHeight, bool activeState, double titleXAdjustment = 0,
                                   double titleYAdjustment = 0);
    void addMultiAppBundleButtons();
    // Takes four values although a row of mButtonStorageSuffixes has seven columns.
    void recordSuffixes(int line, int trainer, int zelkor, int gravity, int trick);
    bool useRussianFont() const;
    std::array<pf::Listener, MAX_LINES + 1> mOnLineClick;
    std::array<pf::Listener, 22> mOnAppClick;
    pf::Listener mOnUpDown, mOnUpStop, mOnDownDown, mOnDownStop, mOnScrollUpTick, mOnScrollDownTick,
        mOnEaseOutTick, mOnBarDown, mOnBarMove, mOnBarUp, mOnArrowMove, mOnStageUp;
};
