/*
 * Passes the style values 220 and 220 to the shared two-operand row.
 */
#include "games/fourthGrade/FourthGradeRenderer.h"

#include "games/fourthGrade/FourthGradeManager.h"

FourthGradeRenderer::FourthGradeRenderer(FourthGradeManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{220, 220}), mNativeTaskManager(taskManager) {}
