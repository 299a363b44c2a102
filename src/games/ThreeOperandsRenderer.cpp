/*
 * Shows a three-operand task as one row of seven displays that are built once and refilled for
 * each task. The operator sign has to be set before step4PrepareConfiguredTaskForDisplay, which
 * fills in the operands and places the items by their widths. step5ShowTask then reveals the row,
 * and step9SetFinalPositionAndShowAnswer puts the result display behind the equals sign. The
 * inherited shift limits stay 0, so writing on the board moves nothing.
 */
#include "games/ThreeOperandsRenderer.h"

#include "AppSettings.h"
#include "games/ThreeOperandsManager.h"
#include "renderer/Operand.h"

ThreeOperandsRenderer::ThreeOperandsRenderer(ThreeOperandsManager* manager, double rowTop, bool bracketNegatives)
    : mNativeTaskManager(manager), mRowTop(rowTop), mBracketNegatives(bracketNegatives) {
    step1Initialize();
    step2HideTask();
}

double ThreeOperandsRenderer::rowTop() const {
    // Evaluated at each layout, so a changed play mode takes effect with the next task.
    if (mRowTop >= 0) return mRowTop;
    return AppSettings::USE_ZELKOR ? 250 : 310;
}

void ThreeOperandsRenderer::step1Initialize() {
    mOperand1 = makeOperand();
    mOperator1 = makeOperand();
    mOperand2 = makeOperand();
    mOperator2 = makeOperand();
    mOperand3 = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(Operand::EQUALS);
    mResult = makeOperand();
    for (const auto& d : {mOperand1, mOperator1, mOperand2, mOperator2, mOperand3, mEquals, mResult}) insert(d);
}

void ThreeOperandsRenderer::step2HideTask() {
    for (const auto& d : {mOperand1, mOperator1, mOperand2, mOperator2, mOperand3, mEquals, mResult})
        d->visible = false;
}

void ThreeOperandsRenderer::step3SetOperatorSign(int operatorSign) {
    mOperator1->setValue(operatorSign);
    mOperator2->setValue(operatorSign);
}

void ThreeOperandsRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(Operand::EQUALS);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = rowTop();
    const ThreeOperandsManager& m = *mNativeTaskManager;
    mOperand1->setFloatValue(m.mNumOperand1);
    // Brackets separate an operand's own minus from the operator before it, as in -3 - (-5) - 4.
    // The first operand has no operator before it and goes without.
    mOperand2->setFloatValue(m.mNumOperand2, false, false, mBracketNegatives && m.mNumOperand2 < 0);
    mOperand3->setFloatValue(m.mNumOperand3, false, false, mBracketNegatives && m.mNumOperand3 < 0);
    // The values must be in place by now, because each item starts where the width of the one
    // before ends. The result is left out, since nothing follows it.
    placeEdgeToEdge({mOperand1.get(), mOperator1.get(), mOperand2.get(), mOperator2.get(), mOperand3.get(),
                               mEquals.get()},
                              TASK_POSITION_LEFT, TASK_POSITION_TOP);
    // step5ShowTask makes this display visible with the others, so it must hold nothing by then or
    // an earlier answer would show.
    emptySlot(*mResult, TASK_POSITION_TOP);
}

void ThreeOperandsRenderer::step5ShowTask() {
    for (const auto& d : {mOperand1, mOperator1, mOperand2, mOperator2, mOperand3, mEquals, mResult})
        d->visible = true;
}

void ThreeOperandsRenderer::step9SetFinalPositionAndShowAnswer() {
    mResult->x = mEquals->x + w(*mEquals);
    mResult->visible = true;
}
