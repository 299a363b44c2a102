#pragma once
// A decimal with one to three decimal places, written as a fraction or mixed
// number on the fraction boards.
#include "games/FractionAnswerManager.h"
#include "games/OwnedRenderer.h"
#include "games/generic/NumbersToFractionsRenderer.h"
#include "utils/Fraction.h"

class NumbersToFractionsManager : public FractionAnswerManager, public OwnedRenderer<NumbersToFractionsRenderer> {
public:
    double mNumOperand = 0;
    Fraction mResultFraction;

    explicit NumbersToFractionsManager(bool withRenderer = true);
    ~NumbersToFractionsManager() override;

    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);
};
