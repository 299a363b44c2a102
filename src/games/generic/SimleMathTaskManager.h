#pragma once
// The arithmetic trainer: a op b = r of whole numbers in one of the four
// operations, under the number limit of the chosen range button.

#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"
#include "games/TwoOperandRenderer.h"
#include "games/generic/SimpleMathTaskRenderer.h"

class SimleMathTaskManager : public TaskManagerScaffold,
                             public OwnedRenderer<SimpleMathTaskRenderer>,
                             public TwoOperandTask {
public:
    // Number limit by range index.
    static constexpr int LIMITS[6] = {10, 20, 50, 100, 200, 1000};

    int mMathOperand1 = 0;
    int mMathOperand2 = 0;
    int mMathResult = 0;
    int mTaskType = 0;
    const int mModesAll[4] = {0, 1, 2, 3};
    const int mModesPlusMinus[2] = {0, 1};
    const int mModesMultiplyDivide[2] = {2, 3};
    const int mTypesAll[3] = {TASK_TYPE_LEFT_OPERAND, TASK_TYPE_RIGHT_OPERAND, TASK_TYPE_RESULT};
    bool mTaskIsValid = false;

    // Limit sets, all bounds inclusive.
    int mPluConfigMinLeftOperand = 1, mPluConfigMaxLeftOperand = 10, mPluConfigMinRightOperand = 1,
        mPluConfigMaxRightOperand = 10, mPluConfigMinResult = 2, mPluConfigMaxResult = 10;
    int mMinConfigMinLeftOperand = 1, mMinConfigMaxLeftOperand = 10, mMinConfigMinRightOperand = 1,
        mMinConfigMaxRightOperand = 10, mMinConfigMinResult = 1, mMinConfigMaxResult = 10;
    int mMulConfigMinLeftOperand = 2, mMulConfigMaxLeftOperand = 10, mMulConfigMinRightOperand = 2,
        mMulConfigMaxRightOperand = 10, mMulConfigMinResult = 4, mMulConfigMaxResult = 10;
    int mDivConfigMax = 10, mDivConfigMaxResult = 5, mDivConfigMaxRightOperand = 10;


    explicit SimleMathTaskManager(bool withRenderer = true);
    ~SimleMathTaskManager() override;

    // Turns the range index into the number limit; the index is not kept.
    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    int limit() const { return mLimit; }
    int hiddenValue() const;
    static bool servesMode(int mode) { return mode >= 0 && mode <= 6; }
    static int signCode(int operation) { return 11 + operation; }

    double taskOperand1() const override { return mMathOperand1; }
    double taskOperand2() const override { return mMathOperand2; }
    double taskResult() const override { return mMathResult; }
    int taskSlot() const override { return mTaskType; }

private:
    int mLimit = 10;
    void drawAddition();
    void drawSubtraction();
    void drawMultiplication();
    void drawDivision();
};
