#pragma once
// Draws the tasks of ThirdGradeFractionsManager on the practice screen.
#include "games/ITaskRenderer.h"

class ThirdGradeFractionsManager;

class ThirdGradeFractionsRenderer : public ITaskRenderer {
public:
    ThirdGradeFractionsManager* mNativeTaskManager;
    bool mWithLeftInput = true;

    explicit ThirdGradeFractionsRenderer(ThirdGradeFractionsManager* manager);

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
