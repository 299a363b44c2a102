#pragma once
// The row of three fractions, left operand, operator, right operand, equals sign
// and result, any one of them the hidden slot. Shared by the renderers of the
// three-fractions tasks and of the third-grade like-denominator tasks.
#include "games/FractionSlotRenderer.h"

class ThreeFractionsRowRenderer : public FractionSlotRenderer {
public:
    std::shared_ptr<Operand> mLFracLeftOperand, mLFracTopOperand, mLFracBottomOperand;
    std::shared_ptr<Operand> mRFracLeftOperand, mRFracTopOperand, mRFracBottomOperand;
    std::shared_ptr<Operand> mResFracLeftOperand, mResFracTopOperand, mResFracBottomOperand;

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int operatorSign) override;
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;

    // The displays of a fraction of the row: 0 result, 1 right operand, 2 left operand.
    const FractionGroup& group(int slot) const;
    pf::DisplayObject* operatorDisplay() const;
    pf::DisplayObject* equalsDisplay() const;

protected:
    pf::BitmapPtr mLFracSeparator, mRFracSeparator, mResFracSeparator;
    std::shared_ptr<Operand> mOperator, mEquals;
    FractionGroup mLeftGroup, mRightGroup, mResultGroup;

    virtual const Fraction& leftFraction() const = 0;
    virtual const Fraction& rightFraction() const = 0;
    virtual const Fraction& resultFraction() const = 0;
    // The hidden slot of the current task: 0 result, 1 right operand, 2 left operand.
    virtual int hiddenSlot() const = 0;

    FractionGroup& slotGroup() override;
    const Fraction& slotFraction() const override;
    void placeItemsAfterSlot(double x) override;

private:
    // A shown group placed again at x without redrawing it; returns x after its bar.
    double placeShownGroupAt(FractionGroup& g, const Fraction& f, double x);
};

// The row of a manager's mLOperandFraction, mROperandFraction and mResultFraction,
// with the slot its hiddenSlot() names and the parts it keeps.
template <class Manager>
class ManagedThreeFractionsRenderer : public ThreeFractionsRowRenderer {
public:
    Manager* mNativeTaskManager;

    explicit ManagedThreeFractionsRenderer(Manager* manager) : mNativeTaskManager(manager) {
        step1Initialize();
        step2HideTask();
    }

protected:
    const Fraction& leftFraction() const override { return mNativeTaskManager->mLOperandFraction; }
    const Fraction& rightFraction() const override { return mNativeTaskManager->mROperandFraction; }
    const Fraction& resultFraction() const override { return mNativeTaskManager->mResultFraction; }
    int hiddenSlot() const override { return mNativeTaskManager->hiddenSlot(); }
    FractionAnswerParts& answerParts() override { return *mNativeTaskManager; }
};
