#pragma once
// Draws the lowest-terms task: a shown fraction, the equals sign and the fraction
// to write on the numerator and denominator boards.
#include "games/FractionSlotRenderer.h"

class ThirdGradeSimpleFractionsManager;

class ThirdGradeSimpleFractionsRenderer : public FractionRendererBase {
public:
    ThirdGradeSimpleFractionsManager* mNativeTaskManager;
    std::shared_ptr<Operand> mRFracTopOperand, mRFracBottomOperand;

    explicit ThirdGradeSimpleFractionsRenderer(ThirdGradeSimpleFractionsManager* manager);

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step8SetAnswerValue(const AnswerArray& result, bool showInRed = false, bool showInGreen = false) override;
    void step9SetFinalPositionAndShowAnswer() override;
    void step10HideIncorrectAnswer() override;

    // The manager's judgement drawn: both parts green or red, or red parts back to normal.
    void drawJudgedParts(bool bothEntered, bool right);

    pf::DisplayObject* shownTop() const;
    pf::DisplayObject* shownBottom() const;
    pf::DisplayObject* shownSeparator() const;
    pf::DisplayObject* slotSeparator() const;
    pf::DisplayObject* equalsDisplay() const;

    // Offsets of the pencil buttons from the slot's bar, whatever the scale.
    static constexpr double TOP_BUTTON_ABOVE_BAR = 117;
    static constexpr double BOTTOM_BUTTON_BELOW_BAR = 14;

private:
    std::shared_ptr<Operand> mLFracTopOperand, mLFracBottomOperand, mEquals;
    pf::BitmapPtr mLFracSeparator, mRFracSeparator;
    std::shared_ptr<Operand> openPartDisplay();
};
