#pragma once
// A fraction or mixed number of tenths or hundredths written as a decimal on the
// single answer board.
#include <span>

#include "games/TaskManagerScaffold.h"
#include "utils/Fraction.h"

class FractionsToNumbersRenderer;

class FractionsToNumbersManager : public TaskManagerScaffold {
public:
    static constexpr int FRAC_LEFT = 0;
    static constexpr int FRAC_TOP = 1;
    static constexpr int FRAC_BOTTOM = 2;

    FractionsToNumbersRenderer* mNativeTaskRenderer = nullptr;
    int mTaskType = 0;
    double mNumResult = 0;
    Fraction mLOperandFraction;

    explicit FractionsToNumbersManager(bool withRenderer = true);
    ~FractionsToNumbersManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask();
    bool step4ProcessAnswer(std::span<const int> result);

    static bool servesMode(int mode);
};
