#pragma once
// A fraction or mixed number multiplied or divided by a whole number, and a whole
// number divided by a fraction; the result is always the hidden slot.
#include "games/FractionAnswerManager.h"
#include "games/OwnedRenderer.h"
#include "games/generic/FractionsWholeNumbersRenderer.h"
#include "utils/Fraction.h"

class FractionsWholeNumbersManager : public FractionAnswerManager, public OwnedRenderer<FractionsWholeNumbersRenderer> {
public:
    double mNumOperand2 = 0;
    Fraction mLOperandFraction;
    Fraction mResultFraction;
    bool mSwapOperatorsOrder = false;

    explicit FractionsWholeNumbersManager(bool withRenderer = true);
    ~FractionsWholeNumbersManager() override;

    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);
};
