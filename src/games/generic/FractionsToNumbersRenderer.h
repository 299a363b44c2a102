#pragma once
// Draws the tasks of FractionsToNumbersManager on the practice screen.
#include "games/ITaskRenderer.h"

class FractionsToNumbersManager;

class FractionsToNumbersRenderer : public ITaskRenderer {
public:
    FractionsToNumbersManager* mNativeTaskManager;
    bool mWithLeftInput = true;

    explicit FractionsToNumbersRenderer(FractionsToNumbersManager* manager);

    void step1Initialize() override {}
    void step2HideTask() override {}
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override {}
    void step5ShowTask() override {}
    void step6OnBoardPaint(double) override {}
    void step7PositionShiftableObjects() override {}
    void step8SetAnswerValue(const AnswerArray&, bool = false, bool = false) override {}
    void step9SetFinalPositionAndShowAnswer() override {}
    void step10HideIncorrectAnswer() override {}
};
