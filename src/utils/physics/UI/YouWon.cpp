/*
 * Stacks four star pictures in one spot on the shared frame and shows at most one of them. The
 * constructor leaves all four hidden, so displayLevelCompletedStars has to run for each finished
 * level before a result is seen. A click hides the panel and restarts through the view.
 */
#include "utils/physics/UI/YouWon.h"

#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/physics/UI/PanelParts.h"
#include "views/GameView.h"

YouWon::YouWon(GameView* gameView, GameEngine* gameEngine) : mGameView(gameView), mGameEngine(gameEngine) {
    addChild(PanelParts::makeFrame());
    mImgStars1 = AssetFactory::ImgYouWonStars1();
    mImgStars2 = AssetFactory::ImgYouWonStars2();
    mImgStars3 = AssetFactory::ImgYouWonStars3();
    mImgSingleBigStar = AssetFactory::ImgYouWonSingleBigStar();
    // Each picture is centred in the 160 units above the button: one 100 high gets y = 30.
    for (auto* img : {&mImgStars1, &mImgStars2, &mImgStars3, &mImgSingleBigStar}) {
        (*img)->smoothing = true;
        (*img)->x = PANEL_WIDTH / 2 - (*img)->width() / 2;
        (*img)->y = (160 - (*img)->height()) / 2;
        (*img)->visible = false;
        addChild(*img);
    }
    mBtnRestart = PanelParts::makeRestartButton();
    addChild(mBtnRestart);
    mOnRestart.set([this](pf::Event& e) { onRestarButtonClick(e); });
    mBtnRestart->addEventListener(pf::MouseEvent::CLICK, mOnRestart);
}

void YouWon::displayLevelCompletedStars() {
    // Cleared first so that the previous level's picture cannot remain, even when the view or
    // engine is null.
    for (auto* img : {&mImgStars1, &mImgStars2, &mImgStars3, &mImgSingleBigStar}) (*img)->visible = false;
    if (!mGameEngine || !mGameView) return;
    int level = int(mGameView->mCurrentGameLevel);
    int stars = mGameEngine->getLevelNumberOfStars(level);
    // Level type 1 overrides the star count. Otherwise 3 or more stars share one picture, and a
    // count below 1 shows none.
    if (mGameEngine->getLevelType(level) == 1) {
        mImgSingleBigStar->visible = true;
    } else if (stars >= 3) {
        mImgStars3->visible = true;
    } else if (stars == 2) {
        mImgStars2->visible = true;
    } else if (stars == 1) {
        mImgStars1->visible = true;
    }
}

// Reads the result back from the visible picture; 4 means the single big star, not four stars.
int YouWon::shownStars() const {
    if (mImgSingleBigStar->visible) return 4;
    if (mImgStars3->visible) return 3;
    if (mImgStars2->visible) return 2;
    if (mImgStars1->visible) return 1;
    return 0;
}

void YouWon::onRestarButtonClick(pf::Event&) {
    visible = false;
    if (mGameView) mGameView->restart();
}
