#pragma once
// Sign-area grouping of one fraction board.
#include "utils/SignAreaLayer.h"

class FractionBoard;

class FractionRAM : public SignAreaLayer {
public:
    FractionRAM(Main* app, FractionBoard* fractionBoard, GameView* gameView);
    FractionBoard* mFractionBoard;
};
