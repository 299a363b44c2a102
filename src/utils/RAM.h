#pragma once
// Sign-area grouping of the single answer board.
#include "utils/SignAreaLayer.h"

class Board;

class RAM : public SignAreaLayer {
public:
    RAM(Main* app, Board* board, GameView* gameView);
    Board* mBoard;
};
