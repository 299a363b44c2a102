/*
 * Lays out a two-operand row with one number hidden and keeps the written answer inside it.
 * step4PrepareConfiguredTaskForDisplay reads the task, measures the items and sets the start, the
 * limit and the offsets of the part behind the slot. While the child writes, the inherited paint
 * step advances mShiftCurrentX and step7PositionShiftableObjects moves that part as a block. Once
 * the answer has been drawn into the slot, step9SetFinalPositionAndShowAnswer fits it in by its
 * actual width.
 */
#include "games/TwoOperandRenderer.h"

#include "AppSettings.h"
#include "Main.h"
#include "renderer/Operand.h"

TwoOperandRenderer::TwoOperandRenderer(const TwoOperandTask* task, Style style) : mTask(task), mStyle(style) {
    step1Initialize();
    step2HideTask();
}

TwoOperandRenderer::~TwoOperandRenderer() = default;

void TwoOperandRenderer::step1Initialize() {
    mOperand1 = makeOperand();
    mOperator = makeOperand();
    mOperand2 = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(Operand::EQUALS);
    mResult = makeOperand();
    // Each at child position 1: the row sits directly above the lowest game layer.
    for (const auto& d : {mOperand1, mOperator, mOperand2, mEquals, mResult}) insert(d);
}

void TwoOperandRenderer::step2HideTask() {
    for (const auto& d : {mOperand1, mOperator, mOperand2, mEquals, mResult}) d->visible = false;
}

void TwoOperandRenderer::step3SetOperatorSign(int operatorSign) { mOperator->setValue(operatorSign); }

// A slot code other than 1 or 2 counts as the result, so there is a display for every code.
Operand* TwoOperandRenderer::slotDisplay() const {
    switch (mTask->taskSlot()) {
        case 1: return mOperand2.get();
        case 2: return mOperand1.get();
        default: return mResult.get();
    }
}

void TwoOperandRenderer::drawNumber(Operand& display, double value, bool right) {
    // The integer style drops the fraction, so 7.9 is drawn as 7, and it returns before the
    // bracket setting is looked at.
    if (mStyle.integerValues) {
        display.setIntegerValue(static_cast<int>(value));
        return;
    }
    display.setFloatValue(value, false, false, right && mStyle.bracketNegativeRight && value < 0, false);
}

// Uses TASK_POSITION_TOP, which the layout must have set for the current play mode first.
void TwoOperandRenderer::place(Operand& display, double x) {
    display.x = float(x);
    display.y = float(TASK_POSITION_TOP);
}

void TwoOperandRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(Operand::EQUALS);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = AppSettings::USE_ZELKOR ? mStyle.rowTopZelkor : mStyle.rowTopOther;
    drawNumber(*mOperand1, mTask->taskOperand1(), false);
    drawNumber(*mOperand2, mTask->taskOperand2(), true);
    drawNumber(*mResult, mTask->taskResult(), false);

    for (const auto& d : {mOperand1, mOperator, mOperand2, mEquals, mResult}) d->y = float(TASK_POSITION_TOP);
    const double left = TASK_POSITION_LEFT;
    // Measured after the numbers are drawn and before the slot is emptied, since the positions and
    // limits below are built from these widths.
    const double w1 = w(*mOperand1), wOp = w(*mOperator), w2 = w(*mOperand2), wEq = w(*mEquals), wRes = w(*mResult);
    // With the result hidden both stay 0, which makes the paint step a no-op; values from an
    // earlier task would move the row.
    mShiftCurrentX = mShiftMaxX = 0;
    mShift1 = mShift2 = mShift3 = 0;
    Operand* slot = slotDisplay();
    switch (mTask->taskSlot()) {
        case 1:
            place(*mOperand1, left);
            place(*mOperator, left + w1);
            // With w1 = 80 and wOp = 60 the equals sign starts at 50 + 80 + 60 + 300 = 490. The
            // limit is where the result still ends at the canvas edge: at a canvas width of 1280,
            // wEq = 60 and wRes = 100 it is 1120.
            mShiftCurrentX = left + w1 + wOp + RIGHT_SLOT_ROOM;
            mShiftMaxX = Main::GAME_WIDTH - wEq - wRes;
            mShift1 = wEq;
            step7PositionShiftableObjects();
            break;
        case 2:
            // Four items move here, so the limit leaves room for all of them. The shifts are
            // offsets from the operator: widths of 60, 80 and 60 for operator, right operand and
            // equals sign give 60, 140 and 200.
            mShiftCurrentX = left + LEFT_SLOT_ROOM;
            mShiftMaxX = Main::GAME_WIDTH - wOp - w2 - wEq - wRes;
            mShift1 = wOp;
            mShift2 = mShift1 + w2;
            mShift3 = mShift2 + wEq;
            step7PositionShiftableObjects();
            break;
        default:
            place(*mOperand1, left);
            place(*mOperator, left + w1);
            place(*mOperand2, left + w1 + wOp);
            place(*mEquals, left + w1 + wOp + w2);
            break;
    }
    // A start beyond mShiftMaxX (wide numbers) is kept: the row then stays put.
    emptySlot(*slot, TASK_POSITION_TOP);
}

void TwoOperandRenderer::step5ShowTask() {
    for (const auto& d : {mOperand1, mOperator, mOperand2, mEquals, mResult}) d->visible = true;
}

void TwoOperandRenderer::step7PositionShiftableObjects() {
    switch (mTask->taskSlot()) {
        // On the row's y as well: the layout places these items only through here.
        case 1:
            place(*mEquals, mShiftCurrentX);
            place(*mResult, mShiftCurrentX + mShift1);
            break;
        case 2:
            place(*mOperator, mShiftCurrentX);
            place(*mOperand2, mShiftCurrentX + mShift1);
            place(*mEquals, mShiftCurrentX + mShift2);
            place(*mResult, mShiftCurrentX + mShift3);
            break;
        default: break;
    }
}

void TwoOperandRenderer::step9SetFinalPositionAndShowAnswer() {
    const double left = TASK_POSITION_LEFT;
    // Measured again because the slot now holds the written answer, whose width can differ from
    // that of the expected number.
    const double w1 = w(*mOperand1), wOp = w(*mOperator), w2 = w(*mOperand2), wEq = w(*mEquals);
    switch (mTask->taskSlot()) {
        case 1: {
            // The free space between the operator and the equals sign, including what the shifting
            // added. With the operator at 130 and 60 wide and the equals sign at 490 it is 300,
            // and an answer 100 wide is centred at 190 + 100 = 290.
            const double room = mEquals->x - mOperator->x - wOp;
            if (room > w2) {
                mOperand2->x = float(left + w1 + wOp + (room - w2) / 2);
            } else {
                // Packed: the rest of the row follows the answer, past the canvas if need be.
                mOperand2->x = float(left + w1 + wOp);
                mShiftCurrentX = mOperand2->x + w2;
                step7PositionShiftableObjects();
            }
            mOperand2->visible = true;
            break;
        }
        case 2: {
            // The answer ends flush with the operator: at operator x 400 a width of 120 starts it
            // at 280. A width of 380 would start at 20, left of the margin, so the answer goes to
            // 50 and the rest of the row moves to 430.
            double x = mOperator->x - w1;
            if (x < left) {
                x = left;
                mShiftCurrentX = left + w1;
                step7PositionShiftableObjects();
            }
            mOperand1->x = float(x);
            mOperand1->visible = true;
            break;
        }
        default:
            mResult->x = float(left + w1 + wOp + w2 + wEq);
            mResult->visible = true;
            break;
    }
}
