/*
 * Sets up the shared two-operand row with the style values for KindergartenManager.
 */
#include "games/kindergarten/KindergartenRenderer.h"

#include "games/kindergarten/KindergartenManager.h"

KindergartenRenderer::KindergartenRenderer(KindergartenManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{250, 310}), mNativeTaskManager(taskManager) {}
