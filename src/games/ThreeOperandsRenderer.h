#pragma once
// One row of three operands: a op b op c = and the room for the result behind the
// equals sign. The row does not move while the child writes.
#include <memory>

#include "games/WholeRowRenderer.h"

class ThreeOperandsManager;

class ThreeOperandsRenderer : public WholeRowRenderer {
public:
    ThreeOperandsManager* mNativeTaskManager;
    std::shared_ptr<Operand> mOperand1, mOperator1, mOperand2, mOperator2, mOperand3, mEquals, mResult;

    // rowTop < 0: 250 in the Zelkor mode, else 310. bracketNegatives: a negative
    // second or third operand is drawn in brackets.
    ThreeOperandsRenderer(ThreeOperandsManager* manager, double rowTop, bool bracketNegatives);

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int operatorSign) override;
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step9SetFinalPositionAndShowAnswer() override;
    Operand& hiddenDisplay() const override { return *mResult; }

    double rowTop() const;

private:
    double mRowTop;
    bool mBracketNegatives;
};
