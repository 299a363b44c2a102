#pragma once
// A level button of the level menu: wraps one image button and shows what the
// level record says (open or closed, star strip, star level's count), and opens
// levels one after another in update().
#include <array>
#include <memory>

#include "platform/Display.h"

class Main;
class GameEngine;

class StartGameButton : public pf::Sprite {
public:
    StartGameButton(Main* app, pf::SimpleButtonPtr button, unsigned buttonIndex);
    void update();

    bool isStarLevel() const { return mIsStarLevel; }

    Main* mApp;
    GameEngine* mGameEngine;
    pf::SimpleButtonPtr mButton;
    unsigned mButtonIndex;
    pf::BitmapPtr mDisabledButton;  // none for level index 0
    pf::BitmapPtr mBackground;
    // Regular level.
    pf::BitmapPtr mStars_0, mStars_1, mStars_2, mStars_3;
    // Star level.
    std::shared_ptr<pf::TextField> mStarStats;
    pf::BitmapPtr mSingleStar;
    pf::BitmapPtr mStarBtnCompleted, mStarBtnCompletedH, mStarBtnNotCompleted, mStarBtnNotCompletedH;

private:
    bool mIsStarLevel = false;
    void setStarFaces();
    void placeStarStats();
};
