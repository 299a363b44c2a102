#pragma once
// The board of one part of a fraction answer (numerator, denominator or whole part).
#include <memory>

#include "utils/FractionRAM.h"
#include "utils/InputBoard.h"

class FractionBoard : public InputBoard {
public:
    // which: 1 numerator, 2 denominator, 3 whole part.
    FractionBoard(Main* app, GameView* gameView, unsigned which = 1);
    SignAreas& grouping() override { return *mFractionRAM; }

    std::shared_ptr<FractionRAM> mFractionRAM;
};
