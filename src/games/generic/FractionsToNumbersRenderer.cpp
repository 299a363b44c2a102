/*
 * Shows one row made of a fraction, an equals sign and a place for the decimal. step1Initialize
 * creates the displays and must come before the other steps. step4PrepareConfiguredTaskForDisplay
 * lays out the manager's fraction and sets the equals sign after it;
 * step9SetFinalPositionAndShowAnswer takes the answer's place from that sign.
 */
#include "games/generic/FractionsToNumbersRenderer.h"

#include "games/generic/FractionsToNumbersManager.h"
#include "renderer/Operand.h"

namespace {
// The row stands at one height in every play mode.
constexpr double ROW_TOP = 230;
}  // namespace

FractionsToNumbersRenderer::FractionsToNumbersRenderer(FractionsToNumbersManager* manager)
    : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}

void FractionsToNumbersRenderer::step1Initialize() {
    mLeftGroup = makeGroup(mLFracLeftOperand, mLFracTopOperand, mLFracBottomOperand, mLFracSeparator);
    mEquals = makeOperand();
    mEquals->setValue(15);
    mResult = makeOperand();
    insertGroup(mLeftGroup);
    insert(mEquals);
    insert(mResult);
}

void FractionsToNumbersRenderer::step2HideTask() {
    setGroupVisible(mLeftGroup, false);
    mEquals->visible = mResult->visible = false;
}

pf::DisplayObject* FractionsToNumbersRenderer::separator() const { return mLFracSeparator.get(); }
pf::DisplayObject* FractionsToNumbersRenderer::equalsDisplay() const { return mEquals.get(); }
Operand* FractionsToNumbersRenderer::resultDisplay() const { return mResult.get(); }

void FractionsToNumbersRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(15);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = ROW_TOP;
    updateOperandHeight();
    // The returned x places the equals sign, so the fraction has to be laid out first.
    const double x = layoutShownGroup(mLeftGroup, mNativeTaskManager->mLOperandFraction, TASK_POSITION_LEFT, ROW_TOP);
    mEquals->x = float(x);
    mEquals->y = float(ROW_TOP);
    emptySlot(*mResult, ROW_TOP);
}

void FractionsToNumbersRenderer::step5ShowTask() {
    // Given the same fraction as the layout step, so both work from the same parts; hiding takes
    // the group as a whole.
    showShownGroup(mLeftGroup, mNativeTaskManager->mLOperandFraction);
    mEquals->visible = mResult->visible = true;
}

void FractionsToNumbersRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed, bool showInGreen) {
    drawAnswer(*mResult, result, showInRed, showInGreen);
}

void FractionsToNumbersRenderer::step9SetFinalPositionAndShowAnswer() {
    // The answer is the last item in the row, so it can be any width without moving the others.
    mResult->x = mEquals->x + mEquals->width();
    mResult->visible = true;
}

void FractionsToNumbersRenderer::step10HideIncorrectAnswer() { hideAnswer(*mResult); }
