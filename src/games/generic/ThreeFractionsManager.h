#pragma once
// Adding, subtracting, multiplying and dividing two fractions or mixed numbers:
// left operand, operator, right operand, equals sign, result, one of the three
// fractions hidden and written on the fraction boards.
#include "games/FractionAnswerManager.h"
#include "games/OwnedRenderer.h"
#include "games/generic/ThreeFractionsRenderer.h"
#include "utils/Fraction.h"

class ThreeFractionsManager : public FractionAnswerManager, public OwnedRenderer<ThreeFractionsRenderer> {
public:
    static constexpr int TASK_TYPE_RESULT = 0;
    static constexpr int TASK_TYPE_RIGHT_OPERAND = 1;
    static constexpr int TASK_TYPE_LEFT_OPERAND = 2;
    static constexpr int TASK_TYPE_ALL = 3;

    int mTaskType = 0;
    Fraction mLOperandFraction;
    Fraction mROperandFraction;
    Fraction mResultFraction;

    // Without a renderer the manager runs headless (tools and tests).
    explicit ThreeFractionsManager(bool withRenderer = true);
    ~ThreeFractionsManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    // Whether a mode id has a generator here.
    static bool servesMode(int mode);
    // The fraction of the hidden slot of the current task.
    const Fraction& slotFraction() const;
    // The hidden slot: 0 result, 1 right operand, 2 left operand.
    int hiddenSlot() const { return mTaskType; }

private:
    const int mTypesAll[3] = {2, 1, 0};

    // One pass of the mode's entry, with its own redraws; false for a mode without one.
    bool drawEntry();
};
