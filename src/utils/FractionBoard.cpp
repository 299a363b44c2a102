/*
 * Builds an input board that groups signs through a FractionRAM child.
 */
#include "utils/FractionBoard.h"

FractionBoard::FractionBoard(Main* app, GameView* gameView, unsigned which) : InputBoard(app, gameView, which) {
    mFractionRAM = std::make_shared<FractionRAM>(app, this, gameView);
    addChildAt(mFractionRAM, 0);
}
