/*
 * Draws a fraction or mixed number and a whole number, then multiplies or divides them into
 * mResultFraction. In step3GenerateTask the mode selects the bound, the operation and the order of
 * the operands, and the range button widens the bound. The reduced result is what
 * step4ProcessAnswer and expectedAnswer use, so a task has to be drawn before either is called.
 */
#include "games/generic/FractionsWholeNumbersManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

FractionsWholeNumbersManager::FractionsWholeNumbersManager(bool withRenderer)
    : FractionAnswerManager(4, "FractionsWholeNumbersManager", 13) {
    if (withRenderer) linkRenderer(createRenderer(this));
}

FractionsWholeNumbersManager::~FractionsWholeNumbersManager() = default;

bool FractionsWholeNumbersManager::servesMode(int mode) {
    switch (mode) {
        case GM::MODE_035_MULTIPLY_FRAC_BY_1DIGIT_WHOLE_NUM:
        case GM::MODE_039_MULT_FRAC_BY_WHOLE_NUM:
        case GM::MODE_039_MULT_MIXED_NUM_BY_WHOLE_NUM:
        case GM::MODE_039_DIVIDE_FRAC_BY_WHOLE_NUM:
        case GM::MODE_039_DIVIDE_WHOLE_NUM_BY_FRAC:
        case GM::MODE_041_MULT_MIXED_NUM_BY_WHOLE_NUM:
        case GM::MODE_041_DIVIDE_MIXED_NUM_BY_WHOLE_NUM:
            return true;
        default:
            return false;
    }
}

void FractionsWholeNumbersManager::step3GenerateTask() {
    // A product is the same in either order, so a random draw may settle it; the divisions fix the
    // order, because exchanging their operands would change the result.
    enum class Swap { Coin, Always, Never };
    enum class Op { Multiply, DivideByWhole, WholeByFraction };
    const int mode = mConfigTaskMode;
    const int r = mTaskRange;
    mSwapOperatorsOrder = false;
    drawNewTask([&](TaskTuple& tuple) {
        int M, W = 0;
        Swap swap = Swap::Coin;
        Op op = Op::Multiply;
        bool withWhole = false;
        switch (mode) {
            case GM::MODE_035_MULTIPLY_FRAC_BY_1DIGIT_WHOLE_NUM: M = r == 0 ? 10 : 20; break;
            case GM::MODE_039_MULT_FRAC_BY_WHOLE_NUM: M = r == 0 ? 6 : r == 1 ? 10 : 20; break;
            case GM::MODE_039_MULT_MIXED_NUM_BY_WHOLE_NUM: M = r == 0 ? 6 : r == 1 ? 10 : 20, withWhole = true; break;
            case GM::MODE_039_DIVIDE_FRAC_BY_WHOLE_NUM:
                M = r == 0 ? 6 : r == 1 ? 10 : 20, swap = Swap::Never, op = Op::DivideByWhole;
                break;
            case GM::MODE_039_DIVIDE_WHOLE_NUM_BY_FRAC:
                M = r == 0 ? 6 : r == 1 ? 10 : 20, swap = Swap::Always, op = Op::WholeByFraction;
                break;
            case GM::MODE_041_MULT_MIXED_NUM_BY_WHOLE_NUM:
                M = r == 0 ? 6 : r == 1 ? 10 : r == 2 ? 20 : 50, withWhole = true;
                break;
            case GM::MODE_041_DIVIDE_MIXED_NUM_BY_WHOLE_NUM:
                M = r == 0 ? 6 : r == 1 ? 10 : r == 2 ? 20 : 50, withWhole = true, swap = Swap::Never,
                op = Op::DivideByWhole;
                break;
            default:
                return false;
        }
        // The whole part stays below the bound: M = 10 allows 0 to 9. Since 0 can be drawn, a
        // mixed-number mode can also give a plain fraction.
        if (withWhole) W = M - 1;
        setOperatorSign(op == Op::Multiply ? 13 : 14);
        // A proper fraction divided by a whole number stays below 1 and has no whole part, as in
        // 3/4 divided by 2 = 3/8.
        setWithLeftInput(mode != GM::MODE_039_DIVIDE_FRAC_BY_WHOLE_NUM);
        const int w = withWhole ? getRandomInt(0, W) : 0;
        const int d = getRandomInt(2, M);
        // d is at least 2, so this range is never empty and the fraction is always proper.
        const int n = getRandomInt(1, d - 1);
        // The one-digit mode holds k to 2 to 9 although its M is 10 or 20; there M bounds only the
        // denominator.
        const int k = mode == GM::MODE_035_MULTIPLY_FRAC_BY_1DIGIT_WHOLE_NUM ? getRandomInt(2, 9) : getRandomInt(2, M);
        if (swap == Swap::Always || (swap == Swap::Coin && random() > 0.5)) mSwapOperatorsOrder = true;
        mLOperandFraction.setFration(n, d, w);
        mNumOperand2 = k;
        switch (op) {
            case Op::Multiply: mResultFraction = Fraction::multiplyByInteger(mLOperandFraction, k); break;
            case Op::DivideByWhole: mResultFraction = Fraction::divideByInteger(mLOperandFraction, k); break;
            // Here the whole number is the dividend and comes first: 6 divided by 3/4 is 8. The
            // numerator is at least 1, so the divisor is never 0.
            case Op::WholeByFraction: mResultFraction = Fraction::divideIntegerByFraction(k, mLOperandFraction); break;
        }
        mResultFraction.reduceFractionAsInteger();
        // The tuple holds the reduced result and not the operands, so 1/2 times 3 and 3/4 times 2,
        // both 1 1/2, give the same tuple.
        tuple = {mResultFraction.mValueLeft, mResultFraction.mValueTop, mResultFraction.mValueBottom};
        return true;
    });
    clearAnswerParts();
}

// The argument is ignored: the reply is judged from the answer parts held by the base class, which
// step3GenerateTask clears for each new task.
bool FractionsWholeNumbersManager::step4ProcessAnswer(const AnswerArray&) {
    return judgeAndShowAnswerParts(mResultFraction, mNativeTaskRenderer);
}

nlohmann::json FractionsWholeNumbersManager::expectedAnswer() const {
    return fractionAnswer("result", mResultFraction);
}
