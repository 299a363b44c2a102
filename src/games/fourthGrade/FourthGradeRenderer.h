/*
 * Adds a pointer of the concrete manager type to the shared two-operand renderer.
 */
#pragma once
// The two-operand row of FourthGradeManager.
#include "games/TwoOperandRenderer.h"

class FourthGradeManager;

class FourthGradeRenderer : public TwoOperandRenderer {
public:
    FourthGradeManager* mNativeTaskManager;
    explicit FourthGradeRenderer(FourthGradeManager* taskManager);
};
