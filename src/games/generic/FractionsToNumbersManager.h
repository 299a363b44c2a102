#pragma once
// A fraction or mixed number of tenths or hundredths written as a decimal on the
// single answer board.

#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"
#include "games/generic/FractionsToNumbersRenderer.h"
#include "utils/Fraction.h"

class FractionsToNumbersManager : public TaskManagerScaffold, public OwnedRenderer<FractionsToNumbersRenderer> {
public:
    static constexpr int FRAC_LEFT = 0;
    static constexpr int FRAC_TOP = 1;
    static constexpr int FRAC_BOTTOM = 2;

    int mTaskType = 0;
    double mNumResult = 0;
    Fraction mLOperandFraction;

    explicit FractionsToNumbersManager(bool withRenderer = true);
    ~FractionsToNumbersManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);

};
