#pragma once
// Draws the tasks of FractionsWholeNumbersManager on the practice screen.
#include "games/ITaskRenderer.h"

class FractionsWholeNumbersManager;

class FractionsWholeNumbersRenderer : public ITaskRenderer {
public:
    FractionsWholeNumbersManager* mNativeTaskManager;
    bool mWithLeftInput = true;

    explicit FractionsWholeNumbersRenderer(FractionsWholeNumbersManager* manager);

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
