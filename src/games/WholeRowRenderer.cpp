#include "games/WholeRowRenderer.h"

#include <algorithm>

#include "renderer/Operand.h"

bool WholeRowRenderer::shiftForInk(double& shiftX, double maxX, double inkX) {
    if (!(shiftX < maxX && shiftX < inkX - 70)) return false;
    shiftX = std::min(inkX - 60, maxX);
    return true;
}

double WholeRowRenderer::w(const Operand& display) const { return display.width(); }

double WholeRowRenderer::placeEdgeToEdge(std::initializer_list<Operand*> items, double x, double y) const {
    for (Operand* item : items) {
        item->x = float(x);
        item->y = float(y);
        x += w(*item);
    }
    return x;
}

void WholeRowRenderer::emptySlot(Operand& slot, double y) {
    slot.x = 0;
    slot.y = float(y);
    slot.clear();
    slot.visible = false;
}

void WholeRowRenderer::drawAnswer(Operand& slot, const AnswerArray& result, bool showInRed, bool showInGreen) {
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    const int first = at(1) == -1 ? Answer::NOT_RECOGNISED : at(1);
    slot.setValue(first, at(2), at(3), at(4), at(5), at(6), showInRed, showInGreen, at(7), at(8));
}
