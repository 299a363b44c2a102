#pragma once
// What the rows of three operands, related facts and balance equations share:
// placing displays edge to edge, the emptied hidden slot, drawing an answer into
// it, and the rule that moves the items behind the slot aside while the child
// writes on the single board.
#include <initializer_list>

#include "games/FractionRendererBase.h"

class WholeRowRenderer : public FractionRendererBase {
public:
    static constexpr double GAME_WIDTH = 1280;

    // The shifting rule: inkX is the board x (design x + 100) of the stroke's
    // right-most point. Returns whether shiftX moved: once the ink comes within 30
    // design units of the items behind the slot they begin 40 units right of it,
    // never past maxX and never to the left.
    static bool shiftForInk(double& shiftX, double maxX, double inkX);

protected:
    // The drawn width of a display (design units); tests measure with a fixed glyph width.
    virtual double w(const Operand& display) const;
    // Places the displays edge to edge from x on the row y; returns the x after the last.
    double placeEdgeToEdge(std::initializer_list<Operand*> items, double x, double y) const;
    // The hidden slot's display: at x 0 on the row, emptied and hidden.
    static void emptySlot(Operand& slot, double y);
    // Draws an answer array into the slot (a lone question mark when nothing was read).
    static void drawAnswer(Operand& slot, const AnswerArray& result, bool showInRed, bool showInGreen);
};
