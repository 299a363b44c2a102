#pragma once
// The two-operand row of SimleMathTaskManager: whole numbers drawn as integers.
#include "games/TwoOperandRenderer.h"

class SimleMathTaskManager;

class SimpleMathTaskRenderer : public TwoOperandRenderer {
public:
    SimleMathTaskManager* mNativeTaskManager;
    explicit SimpleMathTaskRenderer(SimleMathTaskManager* taskManager);
};
