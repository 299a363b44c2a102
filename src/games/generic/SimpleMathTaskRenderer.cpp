/*
 * Passes the task to TwoOperandRenderer with a fixed style; the base does the drawing.
 */
#include "games/generic/SimpleMathTaskRenderer.h"

#include "games/generic/SimleMathTaskManager.h"

SimpleMathTaskRenderer::SimpleMathTaskRenderer(SimleMathTaskManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{220, 220, true, false}), mNativeTaskManager(taskManager) {}
