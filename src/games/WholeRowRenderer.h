#pragma once
// What the rows of whole numbers share (two operands, three operands, related
// facts, balance equations): placing displays edge to edge, drawing an answer
// into the hidden slot and taking a wrong one off, and the rule that moves the
// items behind the slot aside while the child writes on the single board.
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

    // Where the items behind the hidden slot begin, and how far right they may go;
    // both 0 in a row that does not move.
    double mShiftCurrentX = 0, mShiftMaxX = 0;

    // The display of the hidden number of the current task.
    virtual Operand& hiddenDisplay() const = 0;

    void step6OnBoardPaint(double x) override;
    void step8SetAnswerValue(const AnswerArray& result, bool showInRed = false, bool showInGreen = false) override;
    void step10HideIncorrectAnswer() override;

protected:
    // Places the displays edge to edge from x on the row y; returns the x after the last.
    double placeEdgeToEdge(std::initializer_list<Operand*> items, double x, double y) const;
};
