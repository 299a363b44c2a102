#pragma once
// Adding and subtracting two proper fractions with like denominators; the result
// is always the hidden slot, written on the fraction boards.
#include "games/FractionAnswerManager.h"
#include "games/OwnedRenderer.h"
#include "games/thirdGrade/ThirdGradeFractionsRenderer.h"
#include "utils/Fraction.h"

class ThirdGradeFractionsManager : public FractionAnswerManager, public OwnedRenderer<ThirdGradeFractionsRenderer> {
public:
    int mTaskType = 0;
    Fraction mLOperandFraction;
    Fraction mROperandFraction;
    Fraction mResultFraction;

    explicit ThirdGradeFractionsManager(bool withRenderer = true);
    ~ThirdGradeFractionsManager() override;

    // The level start without the practice screen: the scaffold's start, then the whole-part board.
    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);
    // The hidden slot is always the result, whatever the task type.
    int hiddenSlot() const { return 0; }
};
