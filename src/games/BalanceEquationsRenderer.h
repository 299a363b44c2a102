#pragma once
// The row L1 op L2 = R1 op R2 with room for the hidden number; the items behind
// that room move right as the ink grows.
#include <memory>
#include <vector>

#include "games/WholeRowRenderer.h"

class BalanceEquationsManager;

class BalanceEquationsRenderer : public WholeRowRenderer {
public:
    BalanceEquationsManager* mNativeTaskManager;
    std::shared_ptr<Operand> mLOperand1, mLOperator, mLOperand2, mEquals, mROperand1, mROperator, mROperand2;
    // Offsets of the second to sixth item behind the gap from mShiftCurrentX.
    double mShift1 = 0, mShift2 = 0, mShift3 = 0, mShift4 = 0, mShift5 = 0;

    BalanceEquationsRenderer(BalanceEquationsManager* manager, double rowTop);

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int operatorSign) override;
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step7PositionShiftableObjects() override;
    void step9SetFinalPositionAndShowAnswer() override;

    // The seven displays in row order.
    std::vector<Operand*> row() const;
    Operand& hiddenDisplay() const override;

private:
    double mRowTop;
    int slot() const;
    // The items behind the hidden number's gap, in row order.
    std::vector<Operand*> behindGap() const;
};
