#pragma once
// The rounding task: the shown number centred on the canvas and the written
// answer centred below it; nothing moves while the child writes.
#include <memory>

#include "games/FractionRendererBase.h"

class NumNumManager;
class Operand;

class NumNumRenderer : public FractionRendererBase {
public:
    static constexpr double ROW_TOP = 200;
    static constexpr double ANSWER_GAP = 20;

    std::shared_ptr<Operand> mOperand1, mResult;
    NumNumManager* mNativeTaskManager;

    explicit NumNumRenderer(NumNumManager* taskManager);
    ~NumNumRenderer() override;

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step8SetAnswerValue(const AnswerArray& result, bool showInRed = false, bool showInGreen = false) override;
    void step9SetFinalPositionAndShowAnswer() override;
    void step10HideIncorrectAnswer() override;
};
