/*
 * Hands the board to SignAreaLayer as an InputBoard, which needs Board's full definition, and
 * keeps the pointer.
 */
#include "utils/RAM.h"

#include "utils/Board.h"

RAM::RAM(Main* app, Board* board, GameView* gameView) : SignAreaLayer(app, board, gameView), mBoard(board) {}
