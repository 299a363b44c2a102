/*
 * Fills the FractionSlotRenderer hooks for a row whose hidden fraction stands at the end.
 * slotGroup, slotFraction and answerParts supply the group to draw in, the right fraction and the
 * written parts; the last two refer to the manager's own data, so the manager has to be alive
 * whenever they are used.
 */
#pragma once
// Draws the tasks of NumbersToFractionsManager: a decimal, the equals sign and the
// fraction slot written on the fraction boards.
#include "games/FractionSlotRenderer.h"

class NumbersToFractionsManager;

class NumbersToFractionsRenderer : public FractionSlotRenderer {
public:
    NumbersToFractionsManager* mNativeTaskManager;
    std::shared_ptr<Operand> mLeftOperand;
    std::shared_ptr<Operand> mResFracLeftOperand, mResFracTopOperand, mResFracBottomOperand;

    explicit NumbersToFractionsRenderer(NumbersToFractionsManager* manager);

    void step1Initialize() override;
    void step2HideTask() override;
    // The row has no operator, so the sign is ignored.
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;

    const FractionGroup& resultGroup() const { return mResultGroup; }
    pf::DisplayObject* equalsDisplay() const;

protected:
    FractionGroup& slotGroup() override { return mResultGroup; }
    const Fraction& slotFraction() const override;
    FractionAnswerParts& answerParts() override;

private:
    std::shared_ptr<Operand> mEquals;
    pf::BitmapPtr mResFracSeparator;
    FractionGroup mResultGroup;
};
