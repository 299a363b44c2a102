#pragma once
// A fraction or mixed number multiplied or divided by a whole number, and a whole
// number divided by a fraction; the result is always the hidden slot.
#include <memory>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"
#include "games/generic/FractionsWholeNumbersRenderer.h"
#include "utils/Fraction.h"

class FractionsWholeNumbersManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    // Null when the manager runs headless.
    FractionsWholeNumbersRenderer* mNativeTaskRenderer = nullptr;
    double mNumOperand2 = 0;
    Fraction mLOperandFraction;
    Fraction mResultFraction;
    bool mSwapOperatorsOrder = false;
    int mOperatorSign = 13;
    bool mWithLeftInput = true;

    explicit FractionsWholeNumbersManager(bool withRenderer = true);
    ~FractionsWholeNumbersManager() override;

    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);

private:
    std::unique_ptr<FractionsWholeNumbersRenderer> mRendererStorage;
    void setOperatorSign(int sign);
    void setWithLeftInput(bool on);
};
