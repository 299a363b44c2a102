#pragma once
// Placing the items of a whole-number task row, and moving the items behind the
// hidden slot aside while the child writes.
#include <initializer_list>

#include "games/AnswerArray.h"

class Operand;

namespace WholeRow {
// Places the displays edge to edge from x on the row y; returns the x after the last.
double placeEdgeToEdge(std::initializer_list<Operand*> items, double x, double y);
// The hidden slot's display: at x 0 on the row, emptied and hidden.
void emptySlot(Operand& slot, double y);
// Draws an answer array into the hidden slot's display (a lone question mark when nothing was read).
void drawAnswer(Operand& slot, const AnswerArray& result, bool showInRed, bool showInGreen);
// The shifting rule while the child writes: inkX is the board x (design x + 100) of
// the stroke's right-most point. Returns whether shiftX moved: the items behind
// the slot then begin 40 units right of the ink, never past maxX, never left.
bool shiftForInk(double& shiftX, double maxX, double inkX);
}  // namespace WholeRow
