#pragma once
// The panel shown when a level is won: its stars and a restart button.
#include "platform/Display.h"

class GameView;
class GameEngine;

class YouWon : public pf::Sprite {
public:
    static constexpr float PANEL_WIDTH = 560, PANEL_HEIGHT = 300;

    YouWon(GameView* gameView, GameEngine* gameEngine);
    void displayLevelCompletedStars();
    void onRestarButtonClick(pf::Event& e);

    // Which picture shows: 0 none, 1 to 3 that many stars, 4 the big star.
    int shownStars() const;

    GameView* mGameView;
    GameEngine* mGameEngine;
    pf::SimpleButtonPtr mBtnRestart;
    pf::BitmapPtr mImgStars1, mImgStars2, mImgStars3, mImgSingleBigStar;

private:
    pf::Listener mOnRestart;
};
