#pragma once
// Draws the tasks of FractionsWholeNumbersManager: a fraction or mixed number and
// a whole number around the operator (in either order), the equals sign and the
// result slot written on the fraction boards.
#include "games/FractionSlotRenderer.h"

class FractionsWholeNumbersManager;

class FractionsWholeNumbersRenderer : public FractionSlotRenderer {
public:
    FractionsWholeNumbersManager* mNativeTaskManager;
    std::shared_ptr<Operand> mLFracLeftOperand, mLFracTopOperand, mLFracBottomOperand;
    std::shared_ptr<Operand> mOperand2;
    std::shared_ptr<Operand> mResFracLeftOperand, mResFracTopOperand, mResFracBottomOperand;

    explicit FractionsWholeNumbersRenderer(FractionsWholeNumbersManager* manager);

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int operatorSign) override;
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;

    const FractionGroup& fractionGroup() const { return mLeftGroup; }
    const FractionGroup& resultGroup() const { return mResultGroup; }
    pf::DisplayObject* operatorDisplay() const;
    pf::DisplayObject* equalsDisplay() const;

protected:
    FractionGroup& slotGroup() override { return mResultGroup; }
    const Fraction& slotFraction() const override;
    FractionAnswerParts& answerParts() override;

private:
    pf::BitmapPtr mLFracSeparator, mResFracSeparator;
    std::shared_ptr<Operand> mOperator, mEquals;
    FractionGroup mLeftGroup, mResultGroup;
};
