#include "games/generic/FractionsToNumbersRenderer.h"

#include <algorithm>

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
    mLFracLeftOperand = makeOperand();
    mLFracTopOperand = makeOperand();
    mLFracSeparator = makeSeparator();
    mLFracBottomOperand = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(15);
    mResult = makeOperand();
    for (const pf::DisplayObjectPtr& d :
         {pf::DisplayObjectPtr(mLFracLeftOperand), pf::DisplayObjectPtr(mLFracTopOperand),
          pf::DisplayObjectPtr(mLFracSeparator), pf::DisplayObjectPtr(mLFracBottomOperand),
          pf::DisplayObjectPtr(mEquals), pf::DisplayObjectPtr(mResult)})
        insert(d);
}

void FractionsToNumbersRenderer::step2HideTask() {
    mLFracLeftOperand->visible = mLFracTopOperand->visible = mLFracSeparator->visible = false;
    mLFracBottomOperand->visible = mEquals->visible = mResult->visible = false;
}

pf::DisplayObject* FractionsToNumbersRenderer::separator() const { return mLFracSeparator.get(); }
pf::DisplayObject* FractionsToNumbersRenderer::equalsDisplay() const { return mEquals.get(); }
Operand* FractionsToNumbersRenderer::resultDisplay() const { return mResult.get(); }

void FractionsToNumbersRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(15);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = ROW_TOP;
    const Fraction& f = mNativeTaskManager->mLOperandFraction;
    mLFracLeftOperand->setIntegerValue(f.mValueLeft);
    mLFracTopOperand->setIntegerValue(f.mValueTop);
    mLFracBottomOperand->setIntegerValue(f.mValueBottom);
    updateOperandHeight();
    const double w = std::max(mLFracTopOperand->width(), mLFracBottomOperand->width());
    mLFracSeparator->setWidth(float(w));
    double x = TASK_POSITION_LEFT;
    if (f.mValueLeft != 0) {
        mLFracLeftOperand->x = float(x);
        mLFracLeftOperand->y = float(ROW_TOP);
        x += mLFracLeftOperand->width();
    }
    const double sepH = mLFracSeparator->height();
    const double barY = ROW_TOP + (mOperandHeight - sepH) / 2;
    mLFracSeparator->x = float(x);
    mLFracSeparator->y = float(barY);
    mLFracTopOperand->x = float(x + (w - mLFracTopOperand->width()) / 2);
    mLFracTopOperand->y = float(barY - mOperandHeight);
    mLFracBottomOperand->x = float(x + (w - mLFracBottomOperand->width()) / 2);
    mLFracBottomOperand->y = float(barY + sepH);
    x += w + mGap;
    mEquals->x = float(x);
    mEquals->y = float(ROW_TOP);
    emptySlot(*mResult, ROW_TOP);
}

void FractionsToNumbersRenderer::step5ShowTask() {
    mLFracLeftOperand->visible = mNativeTaskManager->mLOperandFraction.mValueLeft != 0;
    mLFracTopOperand->visible = mLFracSeparator->visible = mLFracBottomOperand->visible = true;
    mEquals->visible = mResult->visible = true;
}

void FractionsToNumbersRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed, bool showInGreen) {
    drawAnswer(*mResult, result, showInRed, showInGreen);
}

void FractionsToNumbersRenderer::step9SetFinalPositionAndShowAnswer() {
    mResult->x = mEquals->x + mEquals->width();
    mResult->visible = true;
}

void FractionsToNumbersRenderer::step10HideIncorrectAnswer() { hideAnswer(*mResult); }
