/*
 * Turns pen strokes and answers into changes of the row, whatever its layout. The derived class
 * supplies the hidden display and the shift limits; a stroke that needs room updates the shared
 * position before the items are placed again.
 */
#include "games/WholeRowRenderer.h"

#include <algorithm>

#include "renderer/Operand.h"

bool WholeRowRenderer::shiftForInk(double& shiftX, double maxX, double inkX) {
    // Both tests are strict, so whenever this passes, the new start lies right of the old one,
    // even when capped.
    if (!(shiftX < maxX && shiftX < inkX - 70)) return false;
    shiftX = std::min(inkX - 60, maxX);
    return true;
}

double WholeRowRenderer::placeEdgeToEdge(std::initializer_list<Operand*> items, double x, double y) const {
    for (Operand* item : items) {
        item->x = float(x);
        item->y = float(y);
        x += w(*item);
    }
    return x;
}

void WholeRowRenderer::step6OnBoardPaint(double x) {
    if (shiftForInk(mShiftCurrentX, mShiftMaxX, x)) step7PositionShiftableObjects();
}

void WholeRowRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed, bool showInGreen) {
    drawAnswer(hiddenDisplay(), result, showInRed, showInGreen);
}

void WholeRowRenderer::step10HideIncorrectAnswer() { hideAnswer(hiddenDisplay()); }
