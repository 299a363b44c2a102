#pragma once
// Draws the task of writing a fraction or mixed number as a decimal: the fraction,
// the equals sign and the decimal written on the single board, in red or green.
#include "games/FractionSlotRenderer.h"

class FractionsToNumbersManager;

class FractionsToNumbersRenderer : public FractionRendererBase {
public:
    FractionsToNumbersManager* mNativeTaskManager;
    std::shared_ptr<Operand> mLFracLeftOperand, mLFracTopOperand, mLFracBottomOperand;

    explicit FractionsToNumbersRenderer(FractionsToNumbersManager* manager);

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step8SetAnswerValue(const AnswerArray& result, bool showInRed = false, bool showInGreen = false) override;
    void step9SetFinalPositionAndShowAnswer() override;
    void step10HideIncorrectAnswer() override;

    pf::DisplayObject* separator() const;
    pf::DisplayObject* equalsDisplay() const;
    Operand* resultDisplay() const;

private:
    pf::BitmapPtr mLFracSeparator;
    std::shared_ptr<Operand> mEquals, mResult;
    FractionGroup mLeftGroup;
};
