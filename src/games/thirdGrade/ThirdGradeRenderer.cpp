/*
 * Hands the manager and a 220, 220 style to the shared two-operand renderer.
 */
#include "games/thirdGrade/ThirdGradeRenderer.h"

#include "games/thirdGrade/ThirdGradeManager.h"

ThirdGradeRenderer::ThirdGradeRenderer(ThirdGradeManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{220, 220}), mNativeTaskManager(taskManager) {}
