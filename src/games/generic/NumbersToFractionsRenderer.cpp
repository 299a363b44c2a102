/*
 * Puts a decimal, an equals sign and a fraction slot in one row, each item starting where the one
 * before it ends. The objects are created and hidden in the constructor and reused for later
 * tasks. step4 refreshes values and positions while step5 only makes the row visible, so without
 * step4 the former task would appear again.
 */
#include "games/generic/NumbersToFractionsRenderer.h"

#include "AppSettings.h"
#include "games/generic/NumbersToFractionsManager.h"
#include "renderer/Operand.h"

NumbersToFractionsRenderer::NumbersToFractionsRenderer(NumbersToFractionsManager* manager)
    : mNativeTaskManager(manager) {
    // Must come before step2HideTask, which dereferences the operands made here.
    step1Initialize();
    step2HideTask();
}

void NumbersToFractionsRenderer::step1Initialize() {
    mLeftOperand = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(15);
    mResultGroup = makeGroup(mResFracLeftOperand, mResFracTopOperand, mResFracBottomOperand, mResFracSeparator);
    insert(mLeftOperand);
    insert(mEquals);
    insertGroup(mResultGroup);
}

void NumbersToFractionsRenderer::step2HideTask() {
    mLeftOperand->visible = mEquals->visible = false;
    setGroupVisible(mResultGroup, false);
}

pf::DisplayObject* NumbersToFractionsRenderer::equalsDisplay() const { return mEquals.get(); }

const Fraction& NumbersToFractionsRenderer::slotFraction() const { return mNativeTaskManager->mResultFraction; }

FractionAnswerParts& NumbersToFractionsRenderer::answerParts() { return *mNativeTaskManager; }

void NumbersToFractionsRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(15);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = AppSettings::USE_ZELKOR ? 250 : 310;
    const double top = TASK_POSITION_TOP;
    // The value is set before the item is placed, because the x of the equals sign follows from
    // how wide the number is.
    mLeftOperand->setFloatValue(mNativeTaskManager->mNumOperand);
    updateOperandHeight();
    double x = placeItem(*mLeftOperand, TASK_POSITION_LEFT, top);
    x = placeItem(*mEquals, x, top);
    layoutSlot(mResultGroup, x, top);
}

void NumbersToFractionsRenderer::step5ShowTask() {
    mLeftOperand->visible = mEquals->visible = true;
    showSlot(mResultGroup);
}
