#pragma once
// What the fraction renderers with a hidden fraction slot share: the fraction
// groups (whole part, numerator, bar, denominator), the layout of a shown
// fraction and of the slot with its pencil buttons, and the answer entry on the
// fraction boards (steps 8 to 10): storing each part in the manager, accepting a
// right set at once, and re-laying the slot around the written parts.
#include <memory>

#include "games/FractionAnswerParts.h"
#include "games/FractionRendererBase.h"
#include "platform/Display.h"
#include "utils/Fraction.h"

class FractionSlotRenderer : public FractionRendererBase {
public:
    // The whole-part pencil button, board and place are offered for the slot.
    bool mWithLeftInput = true;

    void step8SetAnswerValue(const AnswerArray& result, bool showInRed = false, bool showInGreen = false) override;
    void step9SetFinalPositionAndShowAnswer() override;
    void step10HideIncorrectAnswer() override;

    // Draws the parts the manager has just judged from their stored values: green
    // when right, red when wrong, nothing when the set was not judged.
    void drawJudgedParts(FractionAnswerParts::Verdict verdict);

protected:
    // The hidden slot of the current task, its fraction and the manager's parts.
    virtual FractionGroup& slotGroup() = 0;
    virtual const Fraction& slotFraction() const = 0;
    virtual FractionAnswerParts& answerParts() = 0;
    // Places what follows the slot after the slot was re-laid (x: 15 after its bar).
    virtual void placeItemsAfterSlot(double) {}

    // The empty slot at x: bar of 103, pencil buttons, cleared displays; returns the bar's x.
    double layoutSlot(FractionGroup& g, double x, double y0);
    // A sign or whole number at x on the row at y0; returns x after it and a gap.
    static double placeItem(Operand& item, double x, double y0);
    // The slot's empty bar, its hidden parts and its pencil buttons (or their marks).
    void showSlot(FractionGroup& g);
    void hideInputButtons();

    pf::DisplayObject* inputButton(unsigned part) const;
    std::shared_ptr<Operand> partDisplay(unsigned part);
    void accept();
};
