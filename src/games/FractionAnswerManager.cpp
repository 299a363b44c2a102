/*
 * Keeps the sign and the whole-part choice and passes each change to the linked renderer, if there
 * is one. Linking sends nothing by itself, so values set earlier must be set again.
 */
#include "games/FractionAnswerManager.h"

#include <utility>

#include "games/FractionSlotRenderer.h"

FractionAnswerManager::FractionAnswerManager(unsigned dontRepeatDepth, std::string name, int firstOperatorSign)
    : TaskManagerScaffold(dontRepeatDepth, std::move(name)), mOperatorSign(firstOperatorSign) {}

void FractionAnswerManager::setOperatorSign(int sign) {
    mOperatorSign = sign;
    if (mSlotRenderer) mSlotRenderer->step3SetOperatorSign(sign);
}

void FractionAnswerManager::setWithLeftInput(bool on) {
    mWithLeftInput = on;
    if (mSlotRenderer) mSlotRenderer->mWithLeftInput = on;
}
