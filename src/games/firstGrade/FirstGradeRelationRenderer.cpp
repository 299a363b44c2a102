/*
 * Lays out two equations, leaves room in the lower one for the hidden number and closes that room
 * around the answer. step1Initialize creates the displays that the other steps use. The signs and
 * values have to be in place before step4PrepareConfiguredTaskForDisplay measures widths and works
 * out the shift fields. step7PositionShiftableObjects then moves whatever stands right of the
 * room, starting at mShiftCurrentX, and step9SetFinalPositionAndShowAnswer works from the
 * positions those two steps left behind.
 */
#include "games/firstGrade/FirstGradeRelationRenderer.h"

#include "Main.h"
#include "games/firstGrade/FirstGradeRelationManager.h"
#include "renderer/Operand.h"

namespace {
// Row 2 keeps this far from the canvas's right edge while the child writes.
constexpr double RIGHT_MARGIN = 103;
}  // namespace

FirstGradeRelationRenderer::FirstGradeRelationRenderer(FirstGradeRelationManager* manager)
    : mNativeTaskManager(manager) {
    // The order matters: step2HideTask dereferences the displays that step1Initialize creates.
    step1Initialize();
    step2HideTask();
}

// Read from the manager on each call, so layout and answer follow the task drawn last.
int FirstGradeRelationRenderer::slot() const { return mNativeTaskManager->mTaskType; }

// Must pair task types with places in the same way as hiddenValue in the manager, or the answer
// would appear in the wrong place.
Operand& FirstGradeRelationRenderer::hiddenDisplay() const {
    switch (slot()) {
        case FirstGradeRelationManager::TASK_TYPE_RIGHT_OPERAND: return *mOperand2_2;
        case FirstGradeRelationManager::TASK_TYPE_LEFT_OPERAND: return *mOperand2_1;
        default: return *mResult2;
    }
}

void FirstGradeRelationRenderer::step1Initialize() {
    mOperand1_1 = makeOperand(), mOperator1 = makeOperand(), mOperand1_2 = makeOperand();
    mEquals1 = makeOperand(), mResult1 = makeOperand();
    mOperand2_1 = makeOperand(), mOperator2 = makeOperand(), mOperand2_2 = makeOperand();
    mEquals2 = makeOperand(), mResult2 = makeOperand();
    mEquals1->setValue(Operand::EQUALS);
    mEquals2->setValue(Operand::EQUALS);
    for (const auto& d : {mOperand1_1, mOperator1, mOperand1_2, mEquals1, mResult1, mOperand2_1, mOperator2,
                          mOperand2_2, mEquals2, mResult2})
        insert(d);
}

void FirstGradeRelationRenderer::step2HideTask() {
    for (const auto& d : {mOperand1_1, mOperator1, mOperand1_2, mEquals1, mResult1, mOperand2_1, mOperator2,
                          mOperand2_2, mEquals2, mResult2})
        d->visible = false;
}

void FirstGradeRelationRenderer::step3SetOperatorSign(int operatorSign) {
    // Sign 12 (mode 23): the addition above, the subtraction below; otherwise the other way round.
    const bool additionBelow = operatorSign != Operand::MINUS;
    mOperator1->setValue(additionBelow ? Operand::MINUS : Operand::PLUS);
    mOperator2->setValue(additionBelow ? Operand::PLUS : Operand::MINUS);
}

void FirstGradeRelationRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals1->setValue(Operand::EQUALS);
    mEquals2->setValue(Operand::EQUALS);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = 120;
    const FirstGradeRelationManager& m = *mNativeTaskManager;
    mOperand1_1->setFloatValue(m.mNumTask1Operand1);
    mOperand1_2->setFloatValue(m.mNumTask1Operand2);
    mResult1->setFloatValue(m.mNumTask1Result);
    mOperand2_1->setFloatValue(m.mNumTask2Operand1);
    mOperand2_2->setFloatValue(m.mNumTask2Operand2);
    mResult2->setFloatValue(m.mNumTask2Result);
    placeEdgeToEdge({mOperand1_1.get(), mOperator1.get(), mOperand1_2.get(), mEquals1.get(), mResult1.get()},
                              TASK_POSITION_LEFT, TASK_POSITION_TOP);
    // The second row starts 90 below the first operand's bottom edge. The top was reset to 120
    // above, so repeated calls do not push the rows down.
    TASK_POSITION_TOP += mOperand1_1->height() + 90;
    const double y = TASK_POSITION_TOP;
    const double w1 = w(*mOperand2_1), wOp = w(*mOperator2), w2 = w(*mOperand2_2);
    const double wEq = w(*mEquals2), wRes = w(*mResult2);
    switch (slot()) {
        case FirstGradeRelationManager::TASK_TYPE_RIGHT_OPERAND:
            placeEdgeToEdge({mOperand2_1.get(), mOperator2.get()}, 50, y);
            // Leaves 300 for writing between the operator and the equals sign. mShiftMaxX is the
            // furthest start at which the equals sign and result still end RIGHT_MARGIN before the
            // edge: widths of 60 and 100 give GAME_WIDTH - 263.
            mShiftCurrentX = 50 + w1 + wOp + 300;
            mShiftMaxX = GAME_WIDTH - wEq - wRes - RIGHT_MARGIN;
            mShift1 = wEq;
            // The height is set here because step7PositionShiftableObjects changes only x.
            mEquals2->y = mResult2->y = float(y);
            step7PositionShiftableObjects();
            emptySlot(*mOperand2_2, y);
            break;
        case FirstGradeRelationManager::TASK_TYPE_LEFT_OPERAND:
            // With the first number hidden, everything from the operator on can move. The shifts
            // are running sums of widths: 40, 60 and 50 give 40, 100 and 150, so the items stay
            // edge to edge.
            mShiftCurrentX = 50 + 350;
            mShiftMaxX = GAME_WIDTH - wOp - w2 - wEq - wRes - RIGHT_MARGIN;
            mShift1 = wOp;
            mShift2 = mShift1 + w2;
            mShift3 = mShift2 + wEq;
            mOperator2->y = mOperand2_2->y = mEquals2->y = mResult2->y = float(y);
            step7PositionShiftableObjects();
            emptySlot(*mOperand2_1, y);
            break;
        default:
            placeEdgeToEdge({mOperand2_1.get(), mOperator2.get(), mOperand2_2.get(), mEquals2.get()}, 50, y);
            // The hidden result is the last item, so nothing to its right needs to move.
            mShiftCurrentX = mShiftMaxX = 0;
            emptySlot(*mResult2, y);
            break;
    }
}

void FirstGradeRelationRenderer::step5ShowTask() {
    for (const auto& d : {mOperand1_1, mOperator1, mOperand1_2, mEquals1, mResult1, mOperand2_1, mOperator2,
                          mOperand2_2, mEquals2, mResult2})
        d->visible = true;
}

// Relies on the shifts that step4PrepareConfiguredTaskForDisplay computed for the same slot; call
// it after each change of mShiftCurrentX, which moves nothing by itself.
void FirstGradeRelationRenderer::step7PositionShiftableObjects() {
    switch (slot()) {
        case FirstGradeRelationManager::TASK_TYPE_RIGHT_OPERAND:
            mEquals2->x = float(mShiftCurrentX);
            mResult2->x = float(mShiftCurrentX + mShift1);
            break;
        case FirstGradeRelationManager::TASK_TYPE_LEFT_OPERAND:
            mOperator2->x = float(mShiftCurrentX);
            mOperand2_2->x = float(mShiftCurrentX + mShift1);
            mEquals2->x = float(mShiftCurrentX + mShift2);
            mResult2->x = float(mShiftCurrentX + mShift3);
            break;
        default:
            break;
    }
}

void FirstGradeRelationRenderer::step9SetFinalPositionAndShowAnswer() {
    Operand& answer = hiddenDisplay();
    const double aw = w(answer);
    switch (slot()) {
        case FirstGradeRelationManager::TASK_TYPE_RIGHT_OPERAND: {
            const double start = 50 + w(*mOperand2_1) + w(*mOperator2);
            // Measured from the present positions, since the equals sign may have moved since the
            // layout.
            const double gap = mEquals2->x - mOperator2->x - w(*mOperator2);
            // A narrower answer is centred: start 200, gap 300 and width 100 put it at 300.
            // Otherwise it begins at start and the equals sign moves to its end, so a width of 320
            // puts that sign at 520.
            if (gap > aw) {
                answer.x = float(start + (gap - aw) / 2);
            } else {
                answer.x = float(start);
                mShiftCurrentX = start + aw;
                step7PositionShiftableObjects();
            }
            break;
        }
        case FirstGradeRelationManager::TASK_TYPE_LEFT_OPERAND: {
            // The answer ends where the operator begins. With the operator at 400, a width of 100
            // gives x = 300; a width of 380 would give 20, so the answer is held at 50 and the
            // operator moves to 430.
            const double x = mOperator2->x - aw;
            if (x < 50) {
                answer.x = 50;
                mShiftCurrentX = 50 + aw;
                step7PositionShiftableObjects();
            } else {
                answer.x = float(x);
            }
            break;
        }
        default:
            answer.x = float(50 + w(*mOperand2_1) + w(*mOperator2) + w(*mOperand2_2) + w(*mEquals2));
            break;
    }
    answer.visible = true;
}
