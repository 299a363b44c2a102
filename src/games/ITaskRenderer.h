#pragma once
// A task family's renderer: draws the task row on the practice screen, below
// the input boards. Operations are numbered in calling order.
#include "games/AnswerArray.h"

class ITaskRenderer {
public:
    virtual ~ITaskRenderer() = default;
    virtual void step1Initialize() = 0;
    virtual void step2HideTask() = 0;
    // Sign code: 11 plus, 12 minus, 13 multiply, 14 divide.
    virtual void step3SetOperatorSign(int operatorSign) = 0;
    virtual void step4PrepareConfiguredTaskForDisplay() = 0;
    virtual void step5ShowTask() = 0;
    // The ink of the current stroke on the single board reached x (board coordinates).
    virtual void step6OnBoardPaint(double x) = 0;
    virtual void step7PositionShiftableObjects() = 0;
    virtual void step8SetAnswerValue(const AnswerArray& result, bool showInRed = false, bool showInGreen = false) = 0;
    virtual void step9SetFinalPositionAndShowAnswer() = 0;
    virtual void step10HideIncorrectAnswer() = 0;
};
