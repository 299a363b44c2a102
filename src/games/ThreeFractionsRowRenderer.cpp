/*
 * Lays out and shows a row of three fractions in which one group is the answer slot.
 * step1Initialize creates the displays and has to run before anything else; step 4 places them
 * from left to right with a running x, and step 5 makes them visible. placeItemsAfterSlot later
 * moves whatever stands behind the slot. All of them go by the same slot numbers: 0 result, 1
 * right, 2 left.
 */
#include "games/ThreeFractionsRowRenderer.h"

#include <algorithm>

#include "AppSettings.h"
#include "renderer/Operand.h"

namespace {
constexpr int EQUALS = 15;
}

void ThreeFractionsRowRenderer::step1Initialize() {
    mLeftGroup = makeGroup(mLFracLeftOperand, mLFracTopOperand, mLFracBottomOperand, mLFracSeparator);
    mRightGroup = makeGroup(mRFracLeftOperand, mRFracTopOperand, mRFracBottomOperand, mRFracSeparator);
    mResultGroup = makeGroup(mResFracLeftOperand, mResFracTopOperand, mResFracBottomOperand, mResFracSeparator);
    // The operator gets no value yet, because it changes with the task and is set in step 3; the
    // equals sign is constant.
    mOperator = makeOperand();
    mEquals = makeOperand();
    mEquals->setValue(EQUALS);
    insertGroup(mLeftGroup);
    insert(mOperator);
    insertGroup(mRightGroup);
    insert(mEquals);
    insertGroup(mResultGroup);
}

void ThreeFractionsRowRenderer::step2HideTask() {
    setGroupVisible(mLeftGroup, false);
    setGroupVisible(mRightGroup, false);
    setGroupVisible(mResultGroup, false);
    mOperator->visible = mEquals->visible = false;
}

void ThreeFractionsRowRenderer::step3SetOperatorSign(int operatorSign) { mOperator->setValue(operatorSign); }

const FractionSlotRenderer::FractionGroup& ThreeFractionsRowRenderer::group(int slot) const {
    switch (slot) {
        case 1: return mRightGroup;
        case 2: return mLeftGroup;
        default: return mResultGroup;
    }
}

pf::DisplayObject* ThreeFractionsRowRenderer::operatorDisplay() const { return mOperator.get(); }
pf::DisplayObject* ThreeFractionsRowRenderer::equalsDisplay() const { return mEquals.get(); }

FractionSlotRenderer::FractionGroup& ThreeFractionsRowRenderer::slotGroup() {
    // group() is const but returns a member of this object, which is not const here, so casting
    // the const away is well defined and saves a second switch.
    return const_cast<FractionGroup&>(group(hiddenSlot()));
}

// Must use the same numbering as group(), or the slot's displays would be paired with another
// fraction's values.
const Fraction& ThreeFractionsRowRenderer::slotFraction() const {
    switch (hiddenSlot()) {
        case 1: return rightFraction();
        case 2: return leftFraction();
        default: return resultFraction();
    }
}

void ThreeFractionsRowRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(EQUALS);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = AppSettings::USE_ZELKOR ? 250 : 310;
    const double y0 = TASK_POSITION_TOP;
    updateOperandHeight();
    double x = TASK_POSITION_LEFT;
    // Room for one input button and a gap behind the slot. With a button of 40 and a gap of 10,
    // the next item starts 50 to the right of the x that layoutSlot returns. A hidden result needs
    // none, since nothing follows it.
    const double afterSlot = mFracInputButtonSize + mGap;
    switch (hiddenSlot()) {
        case 1:
            x = layoutShownGroup(mLeftGroup, leftFraction(), x, y0);
            x = placeItem(*mOperator, x, y0);
            x = layoutSlot(mRightGroup, x, y0) + afterSlot;
            x = placeItem(*mEquals, x, y0);
            layoutShownGroup(mResultGroup, resultFraction(), x, y0);
            break;
        case 2:
            x = layoutSlot(mLeftGroup, x, y0) + afterSlot;
            x = placeItem(*mOperator, x, y0);
            x = layoutShownGroup(mRightGroup, rightFraction(), x, y0);
            x = placeItem(*mEquals, x, y0);
            layoutShownGroup(mResultGroup, resultFraction(), x, y0);
            break;
        default:
            x = layoutShownGroup(mLeftGroup, leftFraction(), x, y0);
            x = placeItem(*mOperator, x, y0);
            x = layoutShownGroup(mRightGroup, rightFraction(), x, y0);
            x = placeItem(*mEquals, x, y0);
            layoutSlot(mResultGroup, x, y0);
            break;
    }
}

void ThreeFractionsRowRenderer::step5ShowTask() {
    const int slot = hiddenSlot();
    // Indexed by slot number, so the order has to match group(). With slot 2 hidden, the loop
    // shows the result and the right operand, and showSlot handles the left one.
    const Fraction* fractions[3] = {&resultFraction(), &rightFraction(), &leftFraction()};
    for (int g = 0; g < 3; ++g)
        if (g != slot) showShownGroup(group(g), *fractions[g]);
    mOperator->visible = mEquals->visible = true;
    showSlot(slotGroup());
}

// Only x positions change; heights and the bar's width stay as the earlier layout left them.
// Numerator and denominator are centred over the wider of the two: at x 100 with widths 20 and 36,
// the numerator goes to 108, the denominator to 100, and 136 is returned. A whole part 18 wide
// would shift all of these by 18.
double ThreeFractionsRowRenderer::placeShownGroupAt(FractionGroup& g, const Fraction& f, double x) {
    const double w = std::max(g.top->width(), g.bottom->width());
    if (f.mValueLeft != 0) {
        g.left->x = float(x);
        x += g.left->width();
    }
    g.separator->x = float(x);
    g.top->x = float(x + (w - g.top->width()) / 2);
    g.bottom->x = float(x + (w - g.bottom->width()) / 2);
    return x + w;
}

void ThreeFractionsRowRenderer::placeItemsAfterSlot(double x) {
    const int slot = hiddenSlot();
    if (slot == 0) return;  // nothing follows the result
    const FractionGroup& g = group(slot);
    // Once the task is completed, no room for a button is reserved and x is used as passed in.
    if (!answerParts().mCurrentTaskCompleted) {
        // Leave room for a pencil button standing right after a written part.
        for (const auto& d : {g.top, g.bottom}) {
            if (!d->visible) continue;
            const double e = d->x + d->width() + mFracInputButtonSize;
            // With x 200, a button of 40 and a gap of 10, a numerator at 150 that is 30 wide gives
            // e = 220 and moves x to 230. The denominator is then compared with 230, so the part
            // reaching further right decides.
            if (e > x) x = e + mGap;
        }
    }
    // Only a hidden left operand has the operator and the right operand behind it; for a hidden
    // right operand, just the equals sign and the result move.
    if (slot == 2) {
        x = placeItem(*mOperator, x, mOperator->y);
        // placeShownGroupAt returns the bare end of the fraction, so the gap before the equals
        // sign is added here.
        x = placeShownGroupAt(mRightGroup, rightFraction(), x) + mGap;
    }
    x = placeItem(*mEquals, x, mEquals->y);
    placeShownGroupAt(mResultGroup, resultFraction(), x);
}
