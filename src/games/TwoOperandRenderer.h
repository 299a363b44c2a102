#pragma once
// One row of left operand, operator, right operand, equals sign and result with
// one of the three numbers hidden. The room of the hidden slot grows while the
// child writes on the single board: the items right of it move aside, never
// past the right edge of the canvas; the written answer is then placed in it.
// The grade renderers are this row with their own height and number drawing.
#include <memory>

#include "games/WholeRowRenderer.h"

class Operand;

// What the row reads of its manager's current task.
class TwoOperandTask {
public:
    // Positions in the task tuple of the two-operand managers, and their slot codes.
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;
    static constexpr int RESULT = 2;
    static constexpr int TASK_MODE = 3;
    static constexpr int TASK_TYPE_RESULT = 0;
    static constexpr int TASK_TYPE_RIGHT_OPERAND = 1;
    static constexpr int TASK_TYPE_LEFT_OPERAND = 2;
    static constexpr int TASK_TYPE_ALL = 3;

    virtual ~TwoOperandTask() = default;
    virtual double taskOperand1() const = 0;
    virtual double taskOperand2() const = 0;
    virtual double taskResult() const = 0;
    // 0 result, 1 right operand, 2 left operand hidden.
    virtual int taskSlot() const = 0;
};

class TwoOperandRenderer : public WholeRowRenderer {
public:
    // How a member of the family differs.
    struct Style {
        double rowTopZelkor = 220;  // row y while the Zelkor mode is on
        double rowTopOther = 220;   // row y in every other play mode
        bool integerValues = false;  // numbers drawn as integers, not as decimals
        bool bracketNegativeRight = false;  // a negative right operand in brackets
    };

    // Room of a hidden right or left operand.
    static constexpr double RIGHT_SLOT_ROOM = 300;
    static constexpr double LEFT_SLOT_ROOM = 350;

    std::shared_ptr<Operand> mOperand1, mOperator, mOperand2, mEquals, mResult;
    double mShift1 = 0, mShift2 = 0, mShift3 = 0;

    TwoOperandRenderer(const TwoOperandTask* task, Style style);
    ~TwoOperandRenderer() override;

    void step1Initialize() override;
    void step2HideTask() override;
    void step3SetOperatorSign(int operatorSign) override;
    void step4PrepareConfiguredTaskForDisplay() override;
    void step5ShowTask() override;
    void step7PositionShiftableObjects() override;
    void step9SetFinalPositionAndShowAnswer() override;

    // The display of the hidden slot of the current task.
    Operand* slotDisplay() const;
    Operand& hiddenDisplay() const override { return *slotDisplay(); }
    const Style& style() const { return mStyle; }

private:
    const TwoOperandTask* mTask;
    Style mStyle;

    void drawNumber(Operand& display, double value, bool right);
    void place(Operand& display, double x);
};
