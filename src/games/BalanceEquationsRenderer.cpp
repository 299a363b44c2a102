/*
 * Lays out the seven displays of a balance equation in one row and leaves room for the number to
 * be found. The manager's task type picks the hidden display. Items before it are placed once from
 * the left, while those behind it hang on mShiftCurrentX plus stored offsets, so one value moves
 * them together. step4 must run before step7 and step9, because it sets those offsets and the
 * row's positions. step9 then fits the answer into the room and closes up the row if the answer is
 * too wide.
 */
#include "games/BalanceEquationsRenderer.h"

#include <algorithm>

#include "games/BalanceEquationsManager.h"
#include "renderer/Operand.h"

namespace {
// The least room left for the hidden number, in the same units as the x positions; a wider number
// gets its own width instead.
constexpr double MIN_GAP = 200;
}  // namespace

// The displays must exist before step2 goes through them, so step1 comes first.
BalanceEquationsRenderer::BalanceEquationsRenderer(BalanceEquationsManager* manager, double rowTop)
    : mNativeTaskManager(manager), mRowTop(rowTop) {
    step1Initialize();
    step2HideTask();
}

// Clamping keeps a task type outside 0 to 3 from indexing past the four-entry tables below.
int BalanceEquationsRenderer::slot() const { return std::clamp(mNativeTaskManager->mTaskType, 0, 3); }

// The pointers do not own the displays; they stay valid as long as the shared members hold them.
// Numbers sit at the even indices 0, 2, 4 and 6, signs at the odd ones, and the index tables rely
// on this order.
std::vector<Operand*> BalanceEquationsRenderer::row() const {
    return {mLOperand1.get(), mLOperator.get(), mLOperand2.get(), mEquals.get(),
            mROperand1.get(), mROperator.get(), mROperand2.get()};
}

Operand& BalanceEquationsRenderer::hiddenDisplay() const {
    static constexpr int NUMBER_AT[4] = {0, 2, 4, 6};
    return *row()[NUMBER_AT[slot()]];
}

// Empty when the last number is hidden. With the second number hidden (index 2) it returns the
// items at 3 to 6: the equals sign, R1, the right sign and R2.
std::vector<Operand*> BalanceEquationsRenderer::behindGap() const {
    static constexpr int NUMBER_AT[4] = {0, 2, 4, 6};
    const std::vector<Operand*> items = row();
    return {items.begin() + NUMBER_AT[slot()] + 1, items.end()};
}

void BalanceEquationsRenderer::step1Initialize() {
    mLOperand1 = makeOperand(), mLOperator = makeOperand(), mLOperand2 = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(Operand::EQUALS);
    mROperand1 = makeOperand(), mROperator = makeOperand(), mROperand2 = makeOperand();
    for (const auto& d : {mLOperand1, mLOperator, mLOperand2, mEquals, mROperand1, mROperator, mROperand2}) insert(d);
}

void BalanceEquationsRenderer::step2HideTask() {
    for (Operand* d : row()) d->visible = false;
}

void BalanceEquationsRenderer::step3SetOperatorSign(int operatorSign) {
    mLOperator->setValue(operatorSign);
    mROperator->setValue(operatorSign);
}

void BalanceEquationsRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(Operand::EQUALS);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = mRowTop;
    const BalanceEquationsManager& m = *mNativeTaskManager;
    mLOperand1->setFloatValue(m.mNumLeftOperand1);
    mLOperand2->setFloatValue(m.mNumLeftOperand2);
    mROperand1->setFloatValue(m.mNumRightOperand1);
    mROperand2->setFloatValue(m.mNumRightOperand2);
    Operand& hidden = hiddenDisplay();
    // Measured while the display still holds the number, so this has to come before emptySlot
    // clears it.
    const double gap = std::max<double>(w(hidden), MIN_GAP);

    const std::vector<Operand*> items = row();
    const std::vector<Operand*> behind = behindGap();
    // With the second number hidden, 7 - 4 - 1 = 2 items stand before the gap; with the first
    // hidden there are none and the gap starts at x 50.
    const size_t before = items.size() - behind.size() - 1;  // items placed from x 50
    double x = TASK_POSITION_LEFT;
    for (size_t i = 0; i < before; ++i) {
        items[i]->x = float(x);
        items[i]->y = float(TASK_POSITION_TOP);
        x += w(*items[i]);
    }
    double* offsets[] = {&mShift1, &mShift2, &mShift3, &mShift4, &mShift5};
    mShift1 = mShift2 = mShift3 = mShift4 = mShift5 = 0;
    double run = 0;
    for (size_t i = 0; i < behind.size(); ++i) {
        // The first item behind the gap has offset 0 and no field of its own. Widths 60, 80 and 70
        // give offsets 60 and 140 and a run of 210.
        if (i > 0) *offsets[i - 1] = run;
        behind[i]->y = float(TASK_POSITION_TOP);
        run += w(*behind[i]);
    }
    if (behind.empty()) {
        mShiftCurrentX = mShiftMaxX = 0;
    } else {
        mShiftCurrentX = x + gap;
        // The largest mShiftCurrentX at which the last item still ends within GAME_WIDTH.
        mShiftMaxX = GAME_WIDTH - run;
    }
    step7PositionShiftableObjects();
    emptySlot(hidden, TASK_POSITION_TOP);
}

// This shows the hidden number's display too, which step4 has emptied by then.
void BalanceEquationsRenderer::step5ShowTask() {
    for (Operand* d : row()) d->visible = true;
}

void BalanceEquationsRenderer::step7PositionShiftableObjects() {
    const std::vector<Operand*> behind = behindGap();
    const double offsets[] = {0, mShift1, mShift2, mShift3, mShift4, mShift5};
    for (size_t i = 0; i < behind.size(); ++i) behind[i]->x = float(mShiftCurrentX + offsets[i]);
}

// The answer is measured from what its display holds now, so its value has to be set before this
// call.
void BalanceEquationsRenderer::step9SetFinalPositionAndShowAnswer() {
    Operand& answer = hiddenDisplay();
    const double aw = w(answer);
    // Between the item before the gap and the first one behind it.
    auto fitBetween = [&](Operand& before, Operand& after) {
        const double start = before.x + w(before);
        const double space = after.x - start;
        // With the room starting at 300 and ending at 500, an answer 120 wide goes to 300 + (200 -
        // 120) / 2 = 340. One 240 wide starts at 300 and moves the items behind it to 540.
        if (space > aw) {
            answer.x = float(start + (space - aw) / 2);
        } else {
            answer.x = float(start);
            mShiftCurrentX = start + aw;
            step7PositionShiftableObjects();
        }
    };
    switch (slot()) {
        case BalanceEquationsManager::TASK_TYPE_LEFT_OPERAND_1:
            answer.x = float(mLOperator->x - aw);  // may begin left of x 50
            break;
        case BalanceEquationsManager::TASK_TYPE_LEFT_OPERAND_2: fitBetween(*mLOperator, *mEquals); break;
        case BalanceEquationsManager::TASK_TYPE_RIGHT_OPERAND_1: fitBetween(*mEquals, *mROperator); break;
        // Nothing stands behind the last number, so it starts where the widths of the other six
        // items end.
        default: {
            double x = 50;
            for (Operand* d : row())
                if (d != &answer) x += w(*d);
            answer.x = float(x);
            break;
        }
    }
    answer.visible = true;
}
