#pragma once
// A decimal with one to three decimal places, written as a fraction or mixed
// number on the fraction boards.
#include <span>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"
#include "utils/Fraction.h"

class NumbersToFractionsRenderer;

class NumbersToFractionsManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    NumbersToFractionsRenderer* mNativeTaskRenderer = nullptr;
    double mNumOperand = 0;
    Fraction mResultFraction;
    bool mWithLeftInput = true;

    explicit NumbersToFractionsManager(bool withRenderer = true);
    ~NumbersToFractionsManager() override;

    void step3GenerateTask();
    bool step4ProcessAnswer(std::span<const int> result);

    static bool servesMode(int mode);

private:
    void setWithLeftInput(bool on);
};
