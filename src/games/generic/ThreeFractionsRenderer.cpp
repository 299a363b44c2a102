/*
 * Gives the three-fraction row access to its manager: the accessors return the manager's own
 * operands, result, hidden slot and answer parts by reference or value, so the row draws the
 * current task without holding a copy.
 */
#include "games/generic/ThreeFractionsRenderer.h"

#include "games/generic/ThreeFractionsManager.h"

// The base class starts without a manager argument here, so the pointer is set before the two
// setup steps run.
ThreeFractionsRenderer::ThreeFractionsRenderer(ThreeFractionsManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}

const Fraction& ThreeFractionsRenderer::leftFraction() const { return mNativeTaskManager->mLOperandFraction; }
const Fraction& ThreeFractionsRenderer::rightFraction() const { return mNativeTaskManager->mROperandFraction; }
const Fraction& ThreeFractionsRenderer::resultFraction() const { return mNativeTaskManager->mResultFraction; }
int ThreeFractionsRenderer::hiddenSlot() const { return mNativeTaskManager->mTaskType; }
FractionAnswerParts& ThreeFractionsRenderer::answerParts() { return *mNativeTaskManager; }
