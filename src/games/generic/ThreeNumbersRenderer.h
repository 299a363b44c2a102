#pragma once
// The two-operand row of ThreeNumbersManager: a negative right operand in brackets.
#include "games/TwoOperandRenderer.h"

class ThreeNumbersManager;

class ThreeNumbersRenderer : public TwoOperandRenderer {
public:
    ThreeNumbersManager* mNativeTaskManager;
    explicit ThreeNumbersRenderer(ThreeNumbersManager* taskManager);
};
