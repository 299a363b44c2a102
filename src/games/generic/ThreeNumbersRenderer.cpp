/*
 * Sets up the shared two-operand row with the style values for ThreeNumbersManager.
 */
#include "games/generic/ThreeNumbersRenderer.h"

#include "games/generic/ThreeNumbersManager.h"

ThreeNumbersRenderer::ThreeNumbersRenderer(ThreeNumbersManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{220, 250, false, true}), mNativeTaskManager(taskManager) {}
