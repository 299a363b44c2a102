#pragma once
// The single answer board: also reports how far right the current stroke's ink
// reaches, so that the task row can make room.
#include <memory>

#include "utils/InputBoard.h"
#include "utils/RAM.h"

class Board : public InputBoard {
public:
    Board(Main* app, GameView* gameView);
    SignAreas& grouping() override { return *mRAM; }

    std::shared_ptr<RAM> mRAM;
    double mMaxX = -1000;

protected:
    void onStrokeStart() override { mMaxX = -1000; }
    void onStrokeMove(double x) override;
};
