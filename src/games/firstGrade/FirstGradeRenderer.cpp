/*
 * Passes the style values 250 and 310 to the shared two-operand row.
 */
#include "games/firstGrade/FirstGradeRenderer.h"

#include "games/firstGrade/FirstGradeManager.h"

FirstGradeRenderer::FirstGradeRenderer(FirstGradeManager* taskManager)
    : TwoOperandRenderer(taskManager, Style{250, 310}), mNativeTaskManager(taskManager) {}
