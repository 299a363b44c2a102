/*
 * Free helpers that place a row's displays, fill or empty the hidden slot and work out the shift
 * behind it. They keep no state: the caller owns the displays and the shift position.
 */
#include "games/WholeRow.h"

#include <algorithm>

#include "renderer/Operand.h"

namespace WholeRow {

double placeEdgeToEdge(std::initializer_list<Operand*> items, double x, double y) {
    for (Operand* item : items) {
        item->x = float(x);
        item->y = float(y);
        x += item->width();
    }
    return x;
}

void emptySlot(Operand& slot, double y) {
    slot.x = 0;
    slot.y = float(y);
    slot.clear();
    slot.visible = false;
}

void drawAnswer(Operand& slot, const AnswerArray& result, bool showInRed, bool showInGreen) {
    // Places beyond the end read as -1, so a short array can be drawn without reading past it.
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    const int first = at(1) == -1 ? Answer::NOT_RECOGNISED : at(1);
    slot.setValue(first, at(2), at(3), at(4), at(5), at(6), showInRed, showInGreen, at(7), at(8));
}

bool shiftForInk(double& shiftX, double maxX, double inkX) {
    if (!(shiftX < maxX && shiftX < inkX - 70)) return false;
    // From 490, ink at board x 570 moves the start to 510, or to maxX if that is smaller.
    shiftX = std::min(inkX - 60, maxX);
    return true;
}

}  // namespace WholeRow
