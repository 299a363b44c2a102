#pragma once
// Two rows: the complete first equation, and below it the second with room for
// the hidden number; the items behind that room move right as the ink grows.
#include <memory>

#include "games/WholeRowRenderer.h"

class FirstGradeRelationManager;

class FirstGradeRelationRenderer : public WholeRowRenderer {
public:
    FirstGradeRelationManager* mNativeTaskManager;
    std::shared_ptr<Operand> mOperand1_1, mOperator1, mOperand1_2, mEquals1, mResult1;
    std::shared_ptr<Operand> mOperand2_1, mOperator2, mOperand2_2, mEquals2, mResult2;
    double mShift1 = 0, mShift2 = 0, mShift3 = 0;

    explicit FirstGradeRelationRenderer(FirstGradeRelationManager* manager);

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int operatorSign) override;
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step7PositionShiftableObjects() override;
    void step9SetFinalPositionAndShowAnswer() override;

    // The display of the hidden number of the second row.
    Operand& hiddenDisplay() const override;

private:
    int slot() const;
};
