/*
 * Adds a pointer of the concrete manager type to the shared two-operand renderer.
 */
#pragma once
// The two-operand row of FirstGradeManager.
#include "games/TwoOperandRenderer.h"

class FirstGradeManager;

class FirstGradeRenderer : public TwoOperandRenderer {
public:
    FirstGradeManager* mNativeTaskManager;
    explicit FirstGradeRenderer(FirstGradeManager* taskManager);
};
