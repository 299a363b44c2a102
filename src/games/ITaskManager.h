#pragma once
// A task family's manager: makes tasks and judges answers. Operations are
// numbered in calling order; the constructor takes the place of step 1.
#include <nlohmann/json.hpp>

#include "games/AnswerArray.h"

class ITaskManager {
public:
    virtual ~ITaskManager() = default;
    // Starts a level: keeps mode and task type, reads the range, empties the
    // don't-repeat ring and asks the practice screen for the first task.
    virtual void step2Start(int taskMode, int taskType) = 0;
    virtual void step3GenerateTask() = 0;
    // True when the answer is right. Fraction managers get an empty array and
    // judge their stored parts.
    virtual bool step4ProcessAnswer(const AnswerArray& result) = 0;
    virtual void resetDontRepeatArray() = 0;

    // What the task on the screen expects, for tools and tests: an object with
    // "hidden" (the hidden slot) and either "value" or "whole", "numerator" and
    // "denominator". Null when the family does not tell.
    virtual nlohmann::json expectedAnswer() const { return nullptr; }
};
