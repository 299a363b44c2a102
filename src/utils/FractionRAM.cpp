/*
 * Passes its board to the base layer, keeping a typed pointer.
 */
#include "utils/FractionRAM.h"

#include "utils/FractionBoard.h"

FractionRAM::FractionRAM(Main* app, FractionBoard* fractionBoard, GameView* gameView)
    : SignAreaLayer(app, fractionBoard, gameView), mFractionBoard(fractionBoard) {}
