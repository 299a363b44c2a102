#pragma once
// Adding, subtracting, multiplying and dividing two fractions or mixed numbers:
// left operand, operator, right operand, equals sign, result, one of the three
// fractions hidden and written on the fraction boards.
#include <memory>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"
#include "games/generic/ThreeFractionsRenderer.h"
#include "utils/Fraction.h"

class ThreeFractionsManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int TASK_TYPE_RESULT = 0;
    static constexpr int TASK_TYPE_RIGHT_OPERAND = 1;
    static constexpr int TASK_TYPE_LEFT_OPERAND = 2;
    static constexpr int TASK_TYPE_ALL = 3;
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    // Null when the manager runs headless.
    ThreeFractionsRenderer* mNativeTaskRenderer = nullptr;
    int mTaskType = 0;
    Fraction mLOperandFraction;
    Fraction mROperandFraction;
    Fraction mResultFraction;
    // What the last draw told the renderer: its sign code and whether the
    // whole-part board is offered for the hidden slot.
    int mOperatorSign = 11;
    bool mWithLeftInput = true;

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

private:
    std::unique_ptr<ThreeFractionsRenderer> mRendererStorage;
    const int mTypesAll[3] = {2, 1, 0};

    void setOperatorSign(int sign);
    void setWithLeftInput(bool on);
    // One pass of the mode's entry, with its own redraws; false for a mode without one.
    bool drawEntry();
};
