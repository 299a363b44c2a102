/*
 * Adds a manager pointer of the concrete type to the shared row renderer.
 */
#pragma once
// The two-operand row of ThirdGradeManager.
#include "games/TwoOperandRenderer.h"

class ThirdGradeManager;

class ThirdGradeRenderer : public TwoOperandRenderer {
public:
    ThirdGradeManager* mNativeTaskManager;
    explicit ThirdGradeRenderer(ThirdGradeManager* taskManager);
};
