/*
 * Hands the manager and a 220, 220 style to the shared two-operand renderer.
 */
#include "games/secondGrade/SecondGradeRenderer.h"

#include "games/secondGrade/SecondGradeManager.h"

SecondGradeRenderer::SecondGradeRenderer(SecondGradeManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{220, 220}), mNativeTaskManager(taskManager) {}
