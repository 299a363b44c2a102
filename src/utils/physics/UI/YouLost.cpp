/*
 * Assembles the panel once, frame first so that the face and button draw above it, and answers a
 * click by hiding itself and restarting the game through the view.
 */
#include "utils/physics/UI/YouLost.h"

#include "AppSettings.h"
#include "utils/AssetFactory.h"
#include "utils/physics/UI/PanelParts.h"
#include "views/GameView.h"

YouLost::YouLost(GameView* gameView) : mGameView(gameView) {
    addChild(PanelParts::makeFrame());
    mImgFace = AssetFactory::ImgGameLostFace();
    // Tinted to match the frame's border, which uses the same colour.
    AppSettings::updateColor(mImgFace, AppSettings::DESIGN_BUTTON_COLOR);
    mImgFace->smoothing = true;
    mImgFace->x = PanelParts::WIDTH / 2 - mImgFace->width() / 2;
    mImgFace->y = 20;
    addChild(mImgFace);
    mBtnRestart = PanelParts::makeRestartButton();
    addChild(mBtnRestart);
    mOnRestart.set([this](pf::Event& e) { onRestarButtonClick(e); });
    mBtnRestart->addEventListener(pf::MouseEvent::CLICK, mOnRestart);
}

void YouLost::onRestarButtonClick(pf::Event&) {
    visible = false;
    if (mGameView) mGameView->restart();
}
