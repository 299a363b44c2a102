/*
 * Lays out one equation row from left to right and ends it with the fraction the child has to
 * write. The constructor builds the display objects once and hides them; step4 fills and places
 * them from the manager's current task and step5 makes them visible, so step4 has to run before
 * step5 for a new task. No copy of the task is kept here: the operand values, their order and the
 * right result are read from mNativeTaskManager when needed.
 */
#include "games/generic/FractionsWholeNumbersRenderer.h"

#include "AppSettings.h"
#include "games/generic/FractionsWholeNumbersManager.h"
#include "renderer/Operand.h"

FractionsWholeNumbersRenderer::FractionsWholeNumbersRenderer(FractionsWholeNumbersManager* manager)
    : mNativeTaskManager(manager) {
    // step2HideTask dereferences the operands, so they have to be built first. Virtual calls made
    // in a constructor stay in this class, so an override in a subclass would not run here.
    step1Initialize();
    step2HideTask();
}

void FractionsWholeNumbersRenderer::step1Initialize() {
    mLeftGroup = makeGroup(mLFracLeftOperand, mLFracTopOperand, mLFracBottomOperand, mLFracSeparator);
    mResultGroup = makeGroup(mResFracLeftOperand, mResFracTopOperand, mResFracBottomOperand, mResFracSeparator);
    mOperator = makeOperand();
    mOperand2 = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(15);
    insertGroup(mLeftGroup);
    insert(mOperator);
    insert(mOperand2);
    insert(mEquals);
    insertGroup(mResultGroup);
}

void FractionsWholeNumbersRenderer::step2HideTask() {
    setGroupVisible(mLeftGroup, false);
    setGroupVisible(mResultGroup, false);
    mOperator->visible = mOperand2->visible = mEquals->visible = false;
}

void FractionsWholeNumbersRenderer::step3SetOperatorSign(int operatorSign) { mOperator->setValue(operatorSign); }

pf::DisplayObject* FractionsWholeNumbersRenderer::operatorDisplay() const { return mOperator.get(); }
pf::DisplayObject* FractionsWholeNumbersRenderer::equalsDisplay() const { return mEquals.get(); }

const Fraction& FractionsWholeNumbersRenderer::slotFraction() const { return mNativeTaskManager->mResultFraction; }

FractionAnswerParts& FractionsWholeNumbersRenderer::answerParts() { return *mNativeTaskManager; }

void FractionsWholeNumbersRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(15);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = AppSettings::USE_ZELKOR ? 250 : 310;
    const double y0 = TASK_POSITION_TOP;
    mOperand2->setFloatValue(mNativeTaskManager->mNumOperand2);
    updateOperandHeight();
    double x = TASK_POSITION_LEFT;
    const bool swap = mNativeTaskManager->mSwapOperatorsOrder;
    // placeItem returns the x for the next item, so the order of the calls is the order on screen:
    // with swap the whole number and the operator come first, as in 3 * 1/2, otherwise the row
    // reads 1/2 * 3.
    if (swap) {
        x = placeItem(*mOperand2, x, y0);
        x = placeItem(*mOperator, x, y0);
    }
    x = layoutShownGroup(mLeftGroup, mNativeTaskManager->mLOperandFraction, x, y0);
    if (!swap) {
        x = placeItem(*mOperator, x, y0);
        x = placeItem(*mOperand2, x, y0);
    }
    x = placeItem(*mEquals, x, y0);
    layoutSlot(mResultGroup, x, y0);
}

void FractionsWholeNumbersRenderer::step5ShowTask() {
    showShownGroup(mLeftGroup, mNativeTaskManager->mLOperandFraction);
    mOperator->visible = mOperand2->visible = mEquals->visible = true;
    showSlot(mResultGroup);
}
