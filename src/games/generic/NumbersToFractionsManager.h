#pragma once
// A decimal with one to three decimal places, written as a fraction or mixed
// number on the fraction boards.
#include <memory>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"
#include "games/generic/NumbersToFractionsRenderer.h"
#include "utils/Fraction.h"

class NumbersToFractionsManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    // Null when the manager runs headless.
    NumbersToFractionsRenderer* mNativeTaskRenderer = nullptr;
    double mNumOperand = 0;
    Fraction mResultFraction;
    bool mWithLeftInput = true;

    explicit NumbersToFractionsManager(bool withRenderer = true);
    ~NumbersToFractionsManager() override;

    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);

private:
    std::unique_ptr<NumbersToFractionsRenderer> mRendererStorage;
    void setWithLeftInput(bool on);
};
