#pragma once
// The panel shown when a Zelkor or Brivane game is lost: a face and a restart button.
#include "platform/Display.h"

class GameView;

class YouLost : public pf::Sprite {
public:
    YouLost(GameView* gameView);
    void onRestarButtonClick(pf::Event& e);

    GameView* mGameView;
    pf::SimpleButtonPtr mBtnRestart;
    pf::BitmapPtr mImgFace;

private:
    pf::Listener mOnRestart;
};
