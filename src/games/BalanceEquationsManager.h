#pragma once
// Balance equations L1 op L2 = R1 op R2: the same sign on both sides, both sides
// of one value, one of the four numbers hidden. One class serves the second and
// the third grade, each with its modes and its renderer's row height.

#include "games/BalanceEquationsRenderer.h"
#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"

class BalanceEquationsManager : public TaskManagerScaffold, public OwnedRenderer<BalanceEquationsRenderer> {
public:
    static constexpr int LEFT_OPERAND_1 = 0;
    static constexpr int LEFT_OPERAND_2 = 1;
    static constexpr int RIGHT_OPERAND_1 = 2;
    static constexpr int RIGHT_OPERAND_2 = 3;
    static constexpr int TASK_TYPE_LEFT_OPERAND_1 = 0;
    static constexpr int TASK_TYPE_LEFT_OPERAND_2 = 1;
    static constexpr int TASK_TYPE_RIGHT_OPERAND_1 = 2;
    static constexpr int TASK_TYPE_RIGHT_OPERAND_2 = 3;

    double mNumLeftOperand1 = 0, mNumLeftOperand2 = 0, mNumRightOperand1 = 0, mNumRightOperand2 = 0;
    int mTaskType = 0;
    const int mTypesAll[4] = {0, 1, 2, 3};
    int mOperatorSign = 11;

    // thirdGrade: modes 119, 121, 59 and 123 with the row at y 240; else mode 120 at y 220.
    BalanceEquationsManager(bool thirdGrade, bool withRenderer);
    ~BalanceEquationsManager() override;

    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    double hiddenValue() const;
    static bool servesMode(bool thirdGrade, int mode);
    // The bound M of a mode at a range index (the last bound for every higher index); 0 for other modes.
    static int bound(int mode, int rangeIndex);

private:
    bool mThirdGrade;
};
