/*
 * Gives the shared fraction row its data straight from the manager. The fractions are returned by
 * reference, so a newly drawn task is seen without copying, and the manager itself serves as the
 * store of answer parts.
 */
#include "games/thirdGrade/ThirdGradeFractionsRenderer.h"

#include "games/thirdGrade/ThirdGradeFractionsManager.h"

ThirdGradeFractionsRenderer::ThirdGradeFractionsRenderer(ThirdGradeFractionsManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}

const Fraction& ThirdGradeFractionsRenderer::leftFraction() const { return mNativeTaskManager->mLOperandFraction; }
const Fraction& ThirdGradeFractionsRenderer::rightFraction() const { return mNativeTaskManager->mROperandFraction; }
const Fraction& ThirdGradeFractionsRenderer::resultFraction() const { return mNativeTaskManager->mResultFraction; }
int ThirdGradeFractionsRenderer::hiddenSlot() const { return 0; }
FractionAnswerParts& ThirdGradeFractionsRenderer::answerParts() { return *mNativeTaskManager; }
