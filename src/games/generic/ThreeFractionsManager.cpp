/*
 * Builds tasks of the form L op R = Res on three fractions, one of them hidden for the child to
 * write. step3GenerateTask settles the hidden slot first, because the redraw rules in drawEntry
 * depend on it; drawEntry then draws the operands for the configured mode and computes Res from
 * them. The repeat key, the judging and expectedAnswer all take the hidden fraction from
 * slotFraction, so they cannot disagree. startLevel has to come first, as it supplies the mode,
 * slot type and range.
 */
#include "games/generic/ThreeFractionsManager.h"

#include <utility>

#include "utils/GameModes.h"

using GM = GameEngineModes;

ThreeFractionsManager::ThreeFractionsManager(bool withRenderer)
    : FractionAnswerManager(4, "ThreeFractionsManager", 11) {
    if (withRenderer) linkRenderer(createRenderer(this));
}

ThreeFractionsManager::~ThreeFractionsManager() = default;

// A mode accepted here also needs a case in drawEntry, whose default returns false without filling
// in a task. This list uses plain numbers and drawEntry named constants, so both have to be
// changed together.
bool ThreeFractionsManager::servesMode(int mode) {
    switch (mode) {
        case 132: case 133: case 134: case 135: case 136: case 137: case 138: case 139: case 140:
        case 160: case 161: case 162: case 163: case 164: case 165: case 167: case 168:
        case 170: case 172: case 173: case 176: case 177:
        case 187: case 188: case 189: case 190: case 191: case 193:
            return true;
        default:
            return false;
    }
}

const Fraction& ThreeFractionsManager::slotFraction() const {
    switch (mTaskType) {
        case TASK_TYPE_RIGHT_OPERAND: return mROperandFraction;
        case TASK_TYPE_LEFT_OPERAND: return mLOperandFraction;
        default: return mResultFraction;
    }
}

void ThreeFractionsManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange);
    mTaskType = taskType;
}

void ThreeFractionsManager::step3GenerateTask() {
    if (mConfigTaskType == TASK_TYPE_ALL) mTaskType = mTypesAll[static_cast<int>(random() * 3)];
    else mTaskType = mConfigTaskType;
    drawNewTask([this](TaskTuple& tuple) {
        if (!drawEntry()) return false;
        const Fraction& slot = slotFraction();
        // The key holds the hidden fraction alone, so two tasks with the same answer have the same
        // key even when the shown fractions differ.
        tuple = {slot.mValueLeft, slot.mValueTop, slot.mValueBottom};
        return true;
    });
    clearAnswerParts();
}

// Fills the three fractions in place and sets the operator sign and whether a whole part can be
// entered. An unknown mode returns false and leaves the fractions of the previous task in them.
bool ThreeFractionsManager::drawEntry() {
    const int r = mTaskRange;
    const int type = mTaskType;
    Fraction& L = mLOperandFraction;
    Fraction& R = mROperandFraction;
    Fraction& Res = mResultFraction;
    auto draw = [](int from, int to) { return getRandomInt(from, to); };
    // Needs d of at least 2, which is why no denominator draw starts lower: 2 gives 1, and 5 gives
    // 1 to 4.
    auto proper = [](int d) { return getRandomInt(1, d - 1); };
    auto chance = [](double p) { return random() < p; };
    // Zero redraw: a whole result only where the result is the hidden slot.
    auto zeroRedraw = [&] { return Res.mValueTop == 0 && type != TASK_TYPE_RESULT; };
    // Whole redraw: a reduced product or quotient over 1 only where it is hidden.
    auto wholeRedraw = [&] { return Res.mValueBottom == 1 && type != TASK_TYPE_RESULT; };
    // Larger first: the larger value becomes L; equal values are drawn again.
    bool equalValues = false;
    auto largerFirst = [&] {
        // Cross-multiplying compares the values without dividing, so the equality test is exact:
        // 1/2 and 2/3 give 3 and 4, and the two are swapped. Equality is just recorded here; the
        // redraw test of the calling case has to look at equalValues.
        const double l = L.improperNumerator() * R.mValueBottom;
        const double rr = R.improperNumerator() * L.mValueBottom;
        equalValues = l == rr;
        if (l < rr) std::swap(L, R);
    };
    // The arguments run from range 3 down to 1, and the last serves range 0 and any other:
    // maxDenom(100, 50, 20, 10) is 50 for range 2.
    auto maxDenom = [r](int r3, int r2, int r1, int other) {
        switch (r) {
            case 3: return r3;
            case 2: return r2;
            case 1: return r1;
            default: return other;
        }
    };
    int M = 10, W = 9;

    switch (mConfigTaskMode) {
        case GM::MODE_035_ADD_FRAC_WITH_LIKE_DENOM: {
            setOperatorSign(11);
            setWithLeftInput(r == 3);
            M = maxDenom(100, 50, 20, 10);
            int d, a, b;
            if (r == 3) {
                d = draw(2, M), a = proper(d), b = proper(d);
            } else {
                // These bounds keep the sum below 1: with d = 5 and a = 2, b is at most 2 and the
                // sum at most 4/5. d starts at 3, since d = 2 would leave no value for a.
                d = draw(3, M), a = draw(1, d - 2), b = draw(1, d - a - 1);
            }
            L.setFration(a, d);
            R.setFration(b, d);
            Res = Fraction::add(L, R, true);
            return true;
        }
        case GM::MODE_035_SUBTACT_FRAC_WITH_LIKE_DENOM:
        case GM::MODE_038_SUBTRAC_FRAC_WITH_LIKE_DENOM: {
            setOperatorSign(12);
            setWithLeftInput(false);
            M = maxDenom(100, 50, 20, 10);
            // a starts at 2 so that a smaller b exists, and d at 3 so that such an a exists. The
            // difference is therefore at least 1/d.
            const int d = draw(3, M), a = draw(2, d - 1), b = draw(1, a - 1);
            L.setFration(a, d);
            R.setFration(b, d);
            Res = Fraction::subtract(L, R, true);
            return true;
        }
        case GM::MODE_035_ADD_MIXED_NUM_WITH_LIKE_DENOM:
        case GM::MODE_038_ADD_MIXED_NUM_WITH_LIKE_DENOM:
            setOperatorSign(11);
            setWithLeftInput(true);
            M = r == 1 ? 100 : 20, W = M - 1;
            // A sum such as 1 2/5 + 3/5 = 2 has no fraction part left, so as a shown result it is
            // drawn again.
            redrawWhile(
                [&] {
                    const int w1 = draw(0, W), d = draw(2, M), a = proper(d), w2 = draw(0, W), b = proper(d);
                    L.setFration(a, d, w1);
                    R.setFration(b, d, w2);
                    Res = Fraction::add(L, R, true);
                },
                zeroRedraw);
            return true;
        case GM::MODE_035_SUBTRACT_MIXED_NUM_WITH_LIKE_DENOM:
        case GM::MODE_038_SUBTRACT_MIXED_NUM_WITH_LIKE_DENOM:
        case GM::MODE_041_SUBTRAC_FRAC_WITH_LIKE_DENOM: {
            const bool grade6 = mConfigTaskMode == GM::MODE_041_SUBTRAC_FRAC_WITH_LIKE_DENOM;
            setOperatorSign(12);
            setWithLeftInput(true);
            if (grade6) M = maxDenom(100, 50, 20, 10);
            else M = r == 1 ? 100 : 20;
            W = M - 1;
            redrawWhile(
                [&] {
                    // With grade6 a missing whole part has a chance of 10 % whatever the range;
                    // otherwise 0 is just one of the W + 1 equally likely draws.
                    const int w1 = grade6 ? (chance(0.1) ? 0 : draw(1, W)) : draw(0, W);
                    int d, a;
                    // Without a whole part a must be at least 2, or the range for b below would be
                    // empty; hence the larger minimum for d.
                    if (w1 > 0) d = draw(2, M), a = draw(1, d - 1);
                    else d = draw(3, M), a = draw(2, d - 1);
                    L.setFration(a, d, w1);
                    // b counts d-ths up to one less than the whole of L, so the difference is at
                    // least 1/d: 2 3/5 is 13 fifths, b is at most 12, and 12 fifths is 2 2/5.
                    const int b = draw(1, w1 * d + a - 1);
                    R.setFrationCalcLeft(b, d);
                    if (grade6 && chance(0.1)) R.mValueLeft = 0;
                    Res = Fraction::subtract(L, R, true);
                },
                [&] {
                    // b may be a multiple of d, which leaves R whole; like a whole result, that is
                    // kept only where it is the hidden slot.
                    return (Res.mValueTop == 0 && type != TASK_TYPE_RESULT) ||
                           (R.mValueTop == 0 && type != TASK_TYPE_RIGHT_OPERAND);
                });
            return true;
        }
        case GM::MODE_035_ADD_FRAC_WITH_UNLIKE_DENOM:
        case GM::MODE_038_ADD_FRAC_WITH_UNLIKE_DENOM:
            setOperatorSign(11);
            // Both operands are proper fractions, so the sum alone can need a whole part, as in
            // 1/2 + 2/3 = 1 1/6.
            setWithLeftInput(type == TASK_TYPE_RESULT);
            M = r == 1 ? 20 : 10;
            redrawWhile(
                [&] {
                    const int d1 = draw(2, M), a = proper(d1), d2 = drawUnlike(d1, M), b = proper(d2);
                    L.setFration(a, d1);
                    R.setFration(b, d2);
                    Res = Fraction::add(L, R);
                },
                zeroRedraw);
            return true;
        case GM::MODE_035_SUBTRAC_FRAC_WITH_UNLIKE_DENOM:
        case GM::MODE_038_SUBTRAC_FRAC_WITH_UNLIKE_DENOM:
            setOperatorSign(12);
            setWithLeftInput(false);
            M = r == 1 ? 20 : 10;
            redrawWhile(
                [&] {
                    const int d1 = draw(2, M), a = proper(d1), d2 = drawUnlike(d1, M), b = proper(d2);
                    L.setFration(a, d1);
                    R.setFration(b, d2);
                    // Has to run before the subtraction to keep it from going negative. Once equal
                    // values are ruled out, the difference of two proper fractions lies between 0
                    // and 1, so a whole result need not be tested for.
                    largerFirst();
                    Res = Fraction::subtract(L, R);
                },
                [&] { return equalValues; });
            return true;
        case GM::MODE_035_ADD_FRAC_WITH_DENOM_10_100: {
            setOperatorSign(11);
            setWithLeftInput(true);
            if (chance(0.5)) {
                const int a = draw(1, 9), b = draw(1, 99);
                L.setFration(a, 10);
                R.setFration(b, 100);
            } else {
                const int a = draw(1, 99), b = draw(1, 9);
                L.setFration(a, 100);
                R.setFration(b, 10);
            }
            Res = Fraction::add(L, R);
            return true;
        }
        case GM::MODE_035_ADD_MIXED_NUM_WITH_UNLIKE_DENOM:
        case GM::MODE_038_ADD_MIXED_NUM_WITH_UNLIKE_DENOM:
        case GM::MODE_035_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM:
        case GM::MODE_038_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM: {
            const bool sub = mConfigTaskMode == GM::MODE_035_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM ||
                             mConfigTaskMode == GM::MODE_038_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM;
            setOperatorSign(sub ? 12 : 11);
            setWithLeftInput(true);
            // The limits do not rise with the range here: range 2 has the largest, 100, and range
            // 3 is back at 10.
            M = maxDenom(10, 100, 20, 10), W = M - 1;
            // Different values can still differ by a whole number, as 3 1/2 and 1 2/4 do, so
            // subtraction is tested both for equality and for a whole result.
            redrawWhile(
                [&] {
                    const int w1 = draw(0, W), d1 = draw(2, M), a = proper(d1);
                    const int w2 = draw(0, W), d2 = drawUnlike(d1, M), b = proper(d2);
                    L.setFration(a, d1, w1);
                    R.setFration(b, d2, w2);
                    if (sub) {
                        // Whole parts count in the comparison: 1 1/2 against 2 1/3 gives 9 and 14,
                        // so they are swapped.
                        largerFirst();
                        Res = Fraction::subtract(L, R);
                    } else {
                        Res = Fraction::add(L, R);
                    }
                },
                [&] { return (sub && equalValues) || zeroRedraw(); });
            return true;
        }
        case GM::MODE_038_ADD_FRAC_WITH_LIKE_DENOM:
            setOperatorSign(11);
            setWithLeftInput(type == TASK_TYPE_RESULT);
            M = maxDenom(100, 50, 20, 10);
            // Unlike the MODE_035 case for like denominators, no range keeps the sum below 1 here,
            // so a whole sum has to be caught by a redraw.
            redrawWhile(
                [&] {
                    const int d = draw(2, M), a = proper(d), b = proper(d);
                    L.setFration(a, d);
                    R.setFration(b, d);
                    Res = Fraction::add(L, R, true);
                },
                zeroRedraw);
            return true;
        case GM::MODE_039_MULT_FRACTIONS: {
            setOperatorSign(13);
            setWithLeftInput(false);
            M = r == 1 ? 20 : 10;
            const int d1 = draw(2, M), a = proper(d1), d2 = draw(2, M), b = proper(d2);
            L.setFration(a, d1);
            R.setFration(b, d2);
            // The product of two proper fractions is below 1, so neither a whole part nor a redraw
            // is needed.
            Res = Fraction::multiply(L, R);
            return true;
        }
        case GM::MODE_039_MULT_MIXED_NUM_BY_FRAC:
            setOperatorSign(13);
            setWithLeftInput(true);
            M = r == 0 ? 6 : r == 1 ? 10 : 20, W = M - 1;
            redrawWhile(
                [&] {
                    // An even chance decides which side is the mixed number; its whole part starts
                    // at 1, so exactly one side is mixed.
                    if (chance(0.5)) {
                        const int w1 = draw(1, W), d1 = draw(2, M), a = proper(d1), d2 = draw(2, M), b = proper(d2);
                        L.setFration(a, d1, w1);
                        R.setFration(b, d2);
                    } else {
                        const int d1 = draw(2, M), a = proper(d1), w2 = draw(1, W), d2 = draw(2, M), b = proper(d2);
                        L.setFration(a, d1);
                        R.setFration(b, d2, w2);
                    }
                    Res = Fraction::multiply(L, R);
                    // Has to come before the redraw test, which looks for a denominator of 1: 1
                    // 1/2 * 2/3 is 6/6 and is recognised as whole only once reduced to 1/1.
                    Res.reduceFractionAsInteger();
                },
                wholeRedraw);
            return true;
        case GM::MODE_039_MULT_MIXED_NUMBERS:
        case GM::MODE_039_DIVIDE_FRAC_AND_MIXED_NUMBERS:
        case GM::MODE_041_MULT_FRAC_AND_MIXED_NUM:
        case GM::MODE_041_DIVIDE_FRAC_AND_MIXED_NUM: {
            const int mode = mConfigTaskMode;
            const bool divide = mode == GM::MODE_039_DIVIDE_FRAC_AND_MIXED_NUMBERS || mode == GM::MODE_041_DIVIDE_FRAC_AND_MIXED_NUM;
            const bool mixed = mode == GM::MODE_041_MULT_FRAC_AND_MIXED_NUM || mode == GM::MODE_041_DIVIDE_FRAC_AND_MIXED_NUM;
            setOperatorSign(divide ? 14 : 13);
            setWithLeftInput(true);
            M = r == 0 ? 6 : r == 1 ? 10 : 20, W = M - 1;
            redrawWhile(
                [&] {
                    const int w1 = draw(0, W), d1 = draw(2, M), a = proper(d1);
                    const int w2 = draw(0, W), d2 = draw(2, M), b = proper(d2);
                    L.setFration(a, d1, w1);
                    R.setFration(b, d2, w2);
                    Res = divide ? Fraction::divide(L, R) : Fraction::multiply(L, R);
                    Res.reduceFractionAsInteger();
                },
                wholeRedraw);
            // Done after the loop, so that wholeRedraw tests the reduced result before its whole
            // part is split off. The two MODE_039 cases skip this step.
            if (mixed) Res.calcLeft();
            return true;
        }
        case GM::MODE_039_DIVIDE_FRACTIONS:
            setOperatorSign(14);
            setWithLeftInput(true);
            M = r == 1 ? 20 : 10;
            redrawWhile(
                [&] {
                    const int d1 = draw(2, M), a = proper(d1), d2 = draw(2, M), b = proper(d2);
                    L.setFration(a, d1);
                    R.setFration(b, d2);
                    Res = Fraction::divide(L, R);
                    Res.reduceFractionAsInteger();
                },
                wholeRedraw);
            Res.calcLeft();
            // Replaces the setting made above: the proper operands need no whole part, but the
            // quotient may, as in 3/4 : 1/2 = 1 1/2.
            setWithLeftInput(type == TASK_TYPE_RESULT);
            return true;
        case GM::MODE_041_ADD_FRAC_WITH_LIKE_DENOM:
        case GM::MODE_041_ADD_FRAC_WITH_UNLIKE_DENOM:
        case GM::MODE_041_SUBTRAC_FRAC_WITH_UNLIKE_DENOM: {
            const int mode = mConfigTaskMode;
            const bool like = mode == GM::MODE_041_ADD_FRAC_WITH_LIKE_DENOM;
            const bool sub = mode == GM::MODE_041_SUBTRAC_FRAC_WITH_UNLIKE_DENOM;
            // The chance that an operand has no whole part, drawn separately for L and R.
            const double zeroWhole = sub ? 0.1 : 0.2;
            setOperatorSign(sub ? 12 : 11);
            setWithLeftInput(true);
            M = maxDenom(100, 50, 20, 10), W = M - 1;
            redrawWhile(
                [&] {
                    const int w1 = chance(zeroWhole) ? 0 : draw(1, W);
                    const int d1 = draw(2, M), a = proper(d1);
                    const int w2 = chance(zeroWhole) ? 0 : draw(1, W);
                    const int d2 = like ? d1 : drawUnlike(d1, M), b = proper(d2);
                    L.setFration(a, d1, w1);
                    R.setFration(b, d2, w2);
                    if (sub) {
                        largerFirst();
                        Res = Fraction::subtract(L, R);
                    } else {
                        Res = Fraction::add(L, R, like);
                    }
                },
                [&] { return (sub && equalValues) || zeroRedraw(); });
            return true;
        }
        default:
            return false;
    }
}

bool ThreeFractionsManager::step4ProcessAnswer(const AnswerArray&) {
    return judgeAndShowAnswerParts(slotFraction(), mNativeTaskRenderer);
}

nlohmann::json ThreeFractionsManager::expectedAnswer() const {
    const char* hidden = mTaskType == TASK_TYPE_RIGHT_OPERAND  ? "right"
                         : mTaskType == TASK_TYPE_LEFT_OPERAND ? "left"
                                                               : "result";
    return fractionAnswer(hidden, slotFraction());
}
