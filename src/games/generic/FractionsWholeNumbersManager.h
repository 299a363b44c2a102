#pragma once
// A fraction or mixed number multiplied or divided by a whole number, and a whole
// number divided by a fraction; the result is always the hidden slot.
#include <span>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"
#include "utils/Fraction.h"

class FractionsWholeNumbersRenderer;

class FractionsWholeNumbersManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    FractionsWholeNumbersRenderer* mNativeTaskRenderer = nullptr;
    double mNumOperand2 = 0;
    Fraction mLOperandFraction;
    Fraction mResultFraction;
    bool mSwapOperatorsOrder = false;
    int mOperatorSign = 13;
    bool mWithLeftInput = true;

    explicit FractionsWholeNumbersManager(bool withRenderer = true);
    ~FractionsWholeNumbersManager() override;

    void step3GenerateTask();
    bool step4ProcessAnswer(std::span<const int> result);

    static bool servesMode(int mode);

private:
    void setOperatorSign(int sign);
    void setWithLeftInput(bool on);
};
