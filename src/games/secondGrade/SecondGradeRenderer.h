/*
 * Keeps a typed pointer to its manager; the forward declaration avoids a circular include.
 */
#pragma once
// The two-operand row of SecondGradeManager.
#include "games/TwoOperandRenderer.h"

class SecondGradeManager;

class SecondGradeRenderer : public TwoOperandRenderer {
public:
    SecondGradeManager* mNativeTaskManager;
    explicit SecondGradeRenderer(SecondGradeManager* taskManager);
};
