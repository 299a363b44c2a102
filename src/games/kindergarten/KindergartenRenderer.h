/*
 * Adds a typed manager pointer to the shared row; KindergartenManager.h includes this header,
 * hence the forward declaration.
 */
#pragma once
// The two-operand row of KindergartenManager.
#include "games/TwoOperandRenderer.h"

class KindergartenManager;

class KindergartenRenderer : public TwoOperandRenderer {
public:
    KindergartenManager* mNativeTaskManager;
    explicit KindergartenRenderer(KindergartenManager* taskManager);
};
