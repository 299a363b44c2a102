/*
 * Adds a RAM as lowest child and forwards stroke progress.
 */
#include "utils/Board.h"

#include "games/ITaskRenderer.h"
#include "views/GameView.h"

Board::Board(Main* app, GameView* gameView) : InputBoard(app, gameView, 0) {
    mRAM = std::make_shared<RAM>(app, this, gameView);
    addChildAt(mRAM, 0);
}

void Board::onStrokeMove(double x) {
    // Only a new maximum within the stroke is reported.
    if (x <= mMaxX) return;
    mMaxX = x;
    if (mGameView && mGameView->mTaskRenderer) mGameView->mTaskRenderer->step6OnBoardPaint(mMaxX);
}
