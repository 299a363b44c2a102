/*
 * Generates tasks a op b = r for the division, decimal, signed-integer, chosen-range and table
 * modes. drawCase picks a helper from the configured mode; the helper sets the operator sign and
 * writes both operands and the result into the shared members. Apart from those by powers of ten,
 * divisions are built backwards from divisor and quotient, so they come out even. drawUpTo and
 * drawProducts also fix the hidden slot, which follows from the mode id. When the right operand is
 * hidden, step4ProcessAnswer puts the written number into the row before the base class handles
 * the answer.
 */
#include "games/generic/ThreeNumbersManager.h"

#include <algorithm>
#include <cmath>

#include "games/RangeAndTypeButtonRenderer.h"
#include "renderer/Operand.h"
#include "utils/GameModes.h"

using GM = GameEngineModes;

namespace {
constexpr int PLUS = 11, MINUS = 12, TIMES = 13, DIVIDE = 14;

// 10 becomes 11, 20 becomes 21, 30 becomes 31: quotients that are not a round ten.
int skipRoundTens(int q) { return q % 10 == 0 ? q + 1 : q; }
}  // namespace

ThreeNumbersManager::ThreeNumbersManager(bool withRenderer) : WholeNumberFamily("ThreeNumbersManager") {
    // The hidden slot of type 3 is drawn once per task: a repeat is drawn again with the same slot.
    mSlotDrawnPerAttempt = false;
    // step4ProcessAnswer tests mNativeTaskRenderer before drawing, so the manager also works when
    // this is skipped.
    if (withRenderer) createRenderer();
}

ThreeNumbersManager::~ThreeNumbersManager() = default;

// Most modes are accepted by id range, so an id added between two bounds is accepted here at once
// and needs its own branch in drawCase.
bool ThreeNumbersManager::servesMode(int mode) {
    return (mode >= GM::MODE_034_DIV_FACTS_TO_12 && mode <= GM::MODE_034_DIV_NUM_ENDING_IN_0) ||
           mode == GM::MODE_036_ADD_DECIMALS || mode == GM::MODE_036_SUBTRACT_DECIMALS ||
           (mode >= GM::MODE_037_ADD_DECIMALS && mode <= GM::MODE_037_DIVIDE_DECIMALS) ||
           (mode >= GM::MODE_040_ADD_DECIMALS && mode <= GM::MODE_040_DIVIDE_DECIMALS) ||
           (mode >= GM::MODE_042_ADD_INTEGERS && mode <= GM::MODE_042_DIVIDE_INTEGERS) ||
           (mode >= GM::MODE_REMAKE_215_ADDIEREN_10 && mode <= GM::MODE_REMAKE_282_10x10_x10);
}

// drawUpTo takes its limit from this list, so the task numbers follow the catalogue entry of the
// mode.
std::vector<int> ThreeNumbersManager::rangeNumbers(int mode) {
    return RangeAndTypeButtonRenderer::catalogueEntry(mode).ranges.ints;
}

// Returns false without touching the task when the mode has no helper. The helpers assume a mode
// of their own group, as several treat the last one as their default or else case.
bool ThreeNumbersManager::drawCase() {
    const int mode = mConfigTaskMode;
    if (mode >= GM::MODE_034_DIV_FACTS_TO_12 && mode <= GM::MODE_034_DIV_NUM_ENDING_IN_0) {
        drawDivision(mode);
    } else if (mode == GM::MODE_036_ADD_DECIMALS || mode == GM::MODE_036_SUBTRACT_DECIMALS ||
               mode == GM::MODE_037_ADD_DECIMALS || mode == GM::MODE_037_SUBTRACT_DECIMALS ||
               mode == GM::MODE_040_ADD_DECIMALS || mode == GM::MODE_040_SUBTRACT_DECIMALS) {
        drawDecimalSum(mode);
    } else if (mode == GM::MODE_037_MULT_DECIMAL_BY_1DIGIT || mode == GM::MODE_037_MULT_DECIMALS ||
               mode == GM::MODE_040_MULT_DECIMALS) {
        drawDecimalProduct(mode);
    } else if (mode == GM::MODE_037_MULT_DECIMAL_BY_POWER_OF_10 || mode == GM::MODE_040_MULT_DECIMALS_BY_POWER_OF_10) {
        drawPowerOfTen(true);
    } else if (mode == GM::MODE_037_DIVIDE_DECIMAL_BY_POWER_OF_10 ||
               mode == GM::MODE_040_DIVIDE_DECIMALS_BY_POWER_OF_10) {
        drawPowerOfTen(false);
    } else if (mode == GM::MODE_037_DIVIDE_NUM_WITH_DECIMAL_QUOTIENTS || mode == GM::MODE_037_DIVIDE_DECIMALS ||
               mode == GM::MODE_040_DIVIDE_DECIMALS) {
        drawDecimalQuotient(mode);
    } else if (mode >= GM::MODE_042_ADD_INTEGERS && mode <= GM::MODE_042_DIVIDE_INTEGERS) {
        drawSigned(mode);
    } else if (mode >= GM::MODE_REMAKE_215_ADDIEREN_10 && mode <= GM::MODE_REMAKE_232_SUBTRACT_100) {
        drawUpTo(mode);
    } else if ((mode >= GM::MODE_REMAKE_233_MULTIPLICATION_1x && mode <= GM::MODE_REMAKE_256_MULTIPLICATION_x12) ||
               (mode >= GM::MODE_REMAKE_263_10x10_1x && mode <= GM::MODE_REMAKE_282_10x10_x10)) {
        drawTable(mode);
    } else if (mode >= GM::MODE_REMAKE_257_MULTIPLICATION_100 && mode <= GM::MODE_REMAKE_262_DIVISION_100) {
        drawProducts(mode);
    } else {
        return false;  // 178 and 179 are conversions to and from fractions, not tasks of this row
    }
    return true;
}

// The divisor b and quotient r are drawn and the dividend is their product, so no remainder can
// occur. The range index only changes the ceilings t3 and t4 of the three- and four-digit modes.
void ThreeNumbersManager::drawDivision(int mode) {
    setOperatorSign(DIVIDE);
    const int index = mTaskRange;
    const int t3 = index == 1 ? 500 : index == 2 ? 700 : index >= 3 ? 999 : 300;
    const int t4 = index == 1 ? 5000 : index == 2 ? 7000 : index >= 3 ? 9999 : 3000;
    int b = 1, r = 1;
    switch (mode) {
        case GM::MODE_034_DIV_FACTS_TO_12: {
            const int p = getRandomInt(1, 12), q = getRandomInt(1, 12);
            b = p, r = q;
            break;
        }
        case GM::MODE_034_DIV_2DIGIT_BY_1DIGIT:
            // The divisor 1 is kept rare: only the 40 % branch can give it, so it comes up in
            // about 4 % of tasks.
            b = random() < 0.4 ? getRandomInt(1, 9) : getRandomInt(2, 9);
            r = getRandomInt(int(10.0 / b + 1), int(99.0 / b));
            break;
        case GM::MODE_034_DIV_3DIGIT_BY_1DIGIT:
            b = random() < 0.2 ? getRandomInt(1, 9) : getRandomInt(2, 9);
            // The bounds keep the dividend above 100 and at most t3. With b = 7 and t3 = 300, r
            // runs from int(15.28) = 15 to int(42.86) = 42, giving dividends from 105 to 294.
            r = getRandomInt(int(100.0 / b + 1), int(double(t3) / b));
            break;
        case GM::MODE_034_DIV_3DIGIT_BY_2DIGIT:
            b = getRandomInt(10, 99);
            r = getRandomInt(int(100.0 / b + 1), int(double(t3) / b));
            break;
        case GM::MODE_034_DIV_4DIGIT_BY_1DIGIT:
            b = random() < 0.2 ? getRandomInt(1, 9) : getRandomInt(2, 9);
            r = getRandomInt(int(1000.0 / b + 1), int(double(t4) / b));
            break;
        case GM::MODE_034_DIV_4DIGIT_BY_2DIGIT:
            b = getRandomInt(10, 99);
            r = getRandomInt(int(1000.0 / b + 1), int(double(t4) / b));
            break;
        default: {  // MODE_034_DIV_NUM_ENDING_IN_0
            const int k = getRandomInt(1, 12);
            // One draw against both thresholds: 30 % tens, 36 % hundreds, 34 % thousands.
            // (Read as two fresh draws the hundreds would come in 46 % of tasks; the
            // single draw keeps the thresholds rising as in the power-of-ten modes.)
            const double u = random();
            r = u < 0.3 ? 10 * k : u < 0.66 ? 100 * k : 1000 * k;
            b = getRandomInt(1, 12);
            break;
        }
    }
    mNumOperand2 = b;
    mNumResult = r;
    mNumOperand1 = double(b) * r;
}

// Both operands are a whole part plus a fraction of at least one hundredth or thousandth. Only
// grade 6 with thousandths raises the whole parts to 99.
void ThreeNumbersManager::drawDecimalSum(int mode) {
    const bool add = mode == GM::MODE_036_ADD_DECIMALS || mode == GM::MODE_037_ADD_DECIMALS ||
                     mode == GM::MODE_040_ADD_DECIMALS;
    const bool grade6 = mode == GM::MODE_040_ADD_DECIMALS || mode == GM::MODE_040_SUBTRACT_DECIMALS;
    const bool thousandths = mTaskRange != 0;
    const int fMax = thousandths ? 999 : 99;
    const double div = thousandths ? 1000 : 100;
    const int wMax = grade6 && thousandths ? 99 : 9;
    double a, b, r;
    if (add) {
        setOperatorSign(PLUS);
        const int w1 = getRandomInt(0, wMax), f1 = getRandomInt(1, fMax);
        const int w2 = getRandomInt(0, wMax), f2 = getRandomInt(1, fMax);
        a = w1 + f1 / div, b = w2 + f2 / div, r = a + b;
    } else {
        setOperatorSign(MINUS);
        // f1 starts at 2 so that f2 has a range left below it. With w2 <= w1 and f2 < f1 the
        // difference stays positive and the whole part lends nothing, as in 5.30 - 2.07 = 3.23.
        const int w1 = getRandomInt(0, wMax), f1 = getRandomInt(2, fMax);
        const int w2 = getRandomInt(0, w1), f2 = getRandomInt(1, f1 - 1);
        a = w1 + f1 / div, b = w2 + f2 / div, r = a - b;
    }
    mNumOperand1 = round6(a), mNumOperand2 = round6(b), mNumResult = round6(r);
}

void ThreeNumbersManager::drawDecimalProduct(int mode) {
    setOperatorSign(TIMES);
    // Grade 6 multiplies decimals of hundredths, as grade 5 does at its second range.
    const bool hundredths = mode == GM::MODE_040_MULT_DECIMALS || mTaskRange != 0;
    const int fMax = hundredths ? 99 : 9;
    const double div = hundredths ? 100 : 10;
    double a, b;
    if (mode == GM::MODE_037_MULT_DECIMAL_BY_1DIGIT) {
        const int w = getRandomInt(0, 9), f = getRandomInt(1, fMax);
        a = w + f / div;
        int k = getRandomInt(1, 9);
        // A drawn 1 is drawn again three times out of four, which lowers its share from 1 in 9 to
        // 1 in 27.
        if (k == 1 && random() > 0.25) k = getRandomInt(1, 9);
        b = k;
    } else {
        const int w1 = getRandomInt(0, 9), f1 = getRandomInt(1, fMax);
        const int w2 = getRandomInt(0, 9), f2 = getRandomInt(1, fMax);
        a = w1 + f1 / div, b = w2 + f2 / div;
    }
    // Two factors in hundredths give at most four decimals, for example 2.37 * 1.05 = 2.4885,
    // while the double product can carry a tiny binary error.
    mNumResult = round6(a * b);
    mNumOperand1 = round6(a), mNumOperand2 = round6(b);
}

// Builds a as the integer m shifted by k decimal places, with b a power of ten. The weights for k
// depend on b, which keeps the results of both directions within five decimals.
void ThreeNumbersManager::drawPowerOfTen(bool multiply) {
    setOperatorSign(multiply ? TIMES : DIVIDE);
    int m = random() < 0.5 ? getRandomInt(1, 9999) : getRandomInt(1, 99999);
    // Without a final zero in m, the operand a has exactly k decimals.
    if (m % 10 == 0) m += 1;
    const double u = random();
    int b;
    if (multiply) b = u < 0.2 ? 10 : u < 0.5 ? 100 : u < 0.75 ? 1000 : 10000;
    else b = u < 0.2 ? 10 : u < 0.5 ? 100 : u < 0.8 ? 1000 : 10000;
    int k = 1;
    // Dividing by 10000 keeps k = 1, since the quotient already has five decimals then.
    if (!(b == 10000 && !multiply)) {
        const double v = random();
        if (multiply) {
            // k is never smaller than the number of zeros in b, so multiplying never has to append
            // zeros: m = 4237, b = 100 and k = 3 give 4.237 * 100 = 423.7.
            switch (b) {
                case 10: k = v < 0.1 ? 1 : v < 0.4 ? 2 : v < 0.7 ? 3 : 4; break;
                case 100: k = v < 0.2 ? 2 : v < 0.6 ? 3 : 4; break;
                case 1000: k = v < 0.2 ? 3 : v < 0.6 ? 4 : 5; break;
                default: k = v < 0.5 ? 4 : 5; break;
            }
        } else {
            // Here k shrinks as b grows: m = 4237, b = 100 and k = 2 give 42.37 / 100 = 0.4237.
            switch (b) {
                case 10: k = v < 0.2 ? 1 : v < 0.5 ? 2 : v < 0.8 ? 3 : 4; break;
                case 100: k = v < 0.33 ? 1 : v < 0.7 ? 2 : 3; break;
                default: k = v < 0.5 ? 1 : 2; break;
            }
        }
    }
    const double a = m / std::pow(10.0, k);
    const double r = multiply ? a * b : a / b;
    mNumOperand1 = round6(a), mNumOperand2 = b, mNumResult = round6(r);
}

void ThreeNumbersManager::drawDecimalQuotient(int mode) {
    setOperatorSign(DIVIDE);
    double a, b, r;
    if (mode == GM::MODE_037_DIVIDE_NUM_WITH_DECIMAL_QUOTIENTS) {
        const int q = skipRoundTens(getRandomInt(2, 20));
        const int d = getRandomInt(2, 20);
        b = d;
        r = (random() < 0.7 || d > 12) ? q / 10.0 : q / 100.0;
        // Rounding comes before the test for a whole number, because a binary error in b * r would
        // make a whole dividend look fractional.
        a = round6(b * r);
        if (a != std::trunc(a)) {
            const double scale = (random() < 0.7 || d > 12) ? 10 : 100;
            // Scaling both sides by the same factor leaves r unchanged: 4.2 / 6 = 0.7 becomes 42 /
            // 60 = 0.7.
            a *= scale, b *= scale;
        }
    } else if (mode == GM::MODE_037_DIVIDE_DECIMALS && mTaskRange == 0) {
        const int q = skipRoundTens(getRandomInt(2, 20));
        // The cap keeps q * d at 99 or less, so the dividend is at most 9.9. For q = 13 and d = 7
        // the task is 9.1 / 0.7 = 13.
        const int d = getRandomInt(2, int(99.0 / q));
        a = q * d / 10.0, b = d / 10.0, r = q;
    } else {  // hundredths; grade 6 divides as grade 5 does at its second range
        const int q = skipRoundTens(getRandomInt(2, 30));
        const int d = getRandomInt(2, int(999.0 / q));
        a = q * d / 100.0;
        // Both forms share the dividend q * d / 100. A small d splits the two decimals between
        // divisor and quotient, as in 3.12 / 2.4 = 1.3 for q = 13 and d = 24; a d from 100 up
        // leaves the quotient whole, as in 6 / 1.5 = 4 for q = 4 and d = 150.
        if (d < 100) b = d / 10.0, r = q / 10.0;
        else b = d / 100.0, r = q;
    }
    mNumOperand1 = round6(a), mNumOperand2 = round6(b), mNumResult = round6(r);
}

// Expects positive operands. Both become negative in 25 % of tasks, only the left in 25 %, only
// the right in 35 %, and neither in 15 %. The result must be computed afterwards.
void ThreeNumbersManager::drawSigns() {
    if (random() < 0.5) {
        mNumOperand1 = -mNumOperand1;
        if (random() < 0.5) mNumOperand2 = -mNumOperand2;
    } else if (random() < 0.7) {
        mNumOperand2 = -mNumOperand2;
    }
}

void ThreeNumbersManager::drawSigned(int mode) {
    const int index = mTaskRange;
    if (mode == GM::MODE_042_DIVIDE_INTEGERS) {
        setOperatorSign(DIVIDE);
        int b, bigQ;
        if (index == 0) {
            b = random() < 0.6 ? getRandomInt(2, 5) : getRandomInt(1, 10);
            // The largest b of each range still leaves bigQ = 2 (20 / 10, 100 / 50, 1000 / 500),
            // so the draw from 2 to bigQ below is never empty.
            bigQ = 20 / b;
        } else if (index == 1) {
            b = random() < 0.6 ? getRandomInt(2, 20) : getRandomInt(1, 50);
            bigQ = 100 / b;
        } else {
            b = random() < 0.6 ? getRandomInt(2, 100) : getRandomInt(1, 500);
            bigQ = 1000 / b;
        }
        const int q = random() < 0.6 ? getRandomInt(2, bigQ) : getRandomInt(1, bigQ);
        mNumOperand1 = double(b) * q;
        mNumOperand2 = b;
        // The dividend is already a multiple of b, so the signs change only the sign of the
        // quotient: 15 / 3 may become -15 / 3 = -5.
        drawSigns();
        mNumResult = mNumOperand1 / mNumOperand2;
        return;
    }
    int n;
    // n limits the size of the operands, not of the result; multiplication gets smaller limits in
    // the upper ranges.
    if (mode == GM::MODE_042_MULTIPLY_INTEGERS) n = index == 0 ? 10 : index == 1 ? 20 : index == 2 ? 50 : 100;
    else n = index == 0 ? 10 : index == 1 ? 20 : index == 2 ? 100 : 1000;
    mNumOperand1 = getRandomInt(1, n);
    mNumOperand2 = getRandomInt(1, n);
    drawSigns();
    switch (mode) {
        case GM::MODE_042_ADD_INTEGERS:
            setOperatorSign(PLUS);
            mNumResult = mNumOperand1 + mNumOperand2;
            break;
        case GM::MODE_042_SUBTRACT_INTEGERS:
            setOperatorSign(MINUS);
            mNumResult = mNumOperand1 - mNumOperand2;
            break;
        default:
            setOperatorSign(TIMES);
            mNumResult = mNumOperand1 * mNumOperand2;
            break;
    }
}

// The ids run in groups of three: the group number alternates between addition and subtraction,
// and the place within the group gives the hidden slot.
void ThreeNumbersManager::drawUpTo(int mode) {
    const int row = (mode - GM::MODE_REMAKE_215_ADDIEREN_10) / 3;  // 0 to 5
    const bool add = row % 2 == 0;
    setOperatorSign(add ? PLUS : MINUS);
    // The number of the chosen range button; an index past the mode's buttons takes its last.
    const std::vector<int> numbers = rangeNumbers(mode);
    // An empty list falls back to 10.
    const int limit = numbers.empty() ? 10 : numbers[std::min<size_t>(size_t(mTaskRange), numbers.size() - 1)];
    // The sum comes first, from 2 to limit, and then p from 1 to s - 1, so q is at least 1. With
    // limit 10 and both draws at 0.5, s = int(6.5) = 6, p = int(3.5) = 3 and q = 3.
    const int s = int(2 + random() * (limit - 1));
    const int p = int(1 + random() * (s - 1));
    const int q = s - p;
    if (add) mNumOperand1 = p, mNumOperand2 = q, mNumResult = s;
    else mNumOperand1 = s, mNumOperand2 = p, mNumResult = q;
    mTaskType = (mode - GM::MODE_REMAKE_215_ADDIEREN_10) % 3;
    // Goes with mTaskType: the slot comes from this case, not from a separate draw.
    mCaseSetSlot = true;
}

void ThreeNumbersManager::drawTable(int mode) {
    setOperatorSign(TIMES);
    const int top = mTaskRange == 0 ? 10 : 12;
    double a, b;
    // The tests rise with the ids, so each needs only an upper bound. Subtracting the offset gives
    // the fixed factor, 239 - 232 = 7 for instance, on the left or right by group. Only the first
    // two groups use top.
    if (mode <= GM::MODE_REMAKE_244_MULTIPLICATION_12x) a = mode - 232, b = getRandomInt(1, top);
    else if (mode <= GM::MODE_REMAKE_256_MULTIPLICATION_x12) a = getRandomInt(1, top), b = mode - 244;
    else if (mode <= GM::MODE_REMAKE_272_10x10_10x) a = mode - 262, b = getRandomInt(1, 10);
    else a = getRandomInt(1, 10), b = mode - 272;
    mNumOperand1 = a, mNumOperand2 = b, mNumResult = a * b;
}

// Draws two factors whose product stays within big; a division shows that product as its dividend.
void ThreeNumbersManager::drawProducts(int mode) {
    const bool multiply = mode <= GM::MODE_REMAKE_259_MULTIPLICATION_100;
    setOperatorSign(multiply ? TIMES : DIVIDE);
    const int big = mTaskRange == 0 ? 50 : 100;
    const double u = random();
    int p;
    if (u > 0.9) p = getRandomInt(1, big / 2);
    else if (u > 0.7) p = big == 50 ? getRandomInt(2, 16) : getRandomInt(2, 33);
    else p = big == 50 ? getRandomInt(3, 12) : getRandomInt(3, 25);
    // p is at most big / 2, so t is at least 2 and the q ranges below are never empty. With big =
    // 100 and p = 14, t is 7 and the product at most 98.
    const int t = big / p;
    const double v = random();
    int q;
    if (t > 3) q = v > 0.8 ? getRandomInt(2, t) : getRandomInt(3, t);
    else q = v > 0.8 ? getRandomInt(1, t) : getRandomInt(2, t);
    int first = p, second = q;
    // p and q are drawn from different ranges, so swapping them half the time evens out the two
    // places.
    if (!(random() > 0.5)) std::swap(first, second);
    if (multiply) mNumOperand1 = first, mNumOperand2 = second, mNumResult = double(p) * q;
    else mNumResult = first, mNumOperand2 = second, mNumOperand1 = double(p) * q;
    mTaskType = (mode - GM::MODE_REMAKE_257_MULTIPLICATION_100) % 3;
    mCaseSetSlot = true;
}

// The written number goes into the row only if it can be read, sign included, and a renderer
// exists. Its last argument is true for a negative value. The base class gets the answer in all
// cases.
bool ThreeNumbersManager::step4ProcessAnswer(const AnswerArray& result) {
    if (mTaskType == TASK_TYPE_RIGHT_OPERAND && mNativeTaskRenderer && Answer::isRecognised(result) &&
        !Answer::hasUnreadableSign(result)) {
        const double v = converResultToNumber(result);
        mNativeTaskRenderer->mOperand2->setFloatValue(v, false, false, v < 0);
    }
    return WholeNumberTaskManager::step4ProcessAnswer(result);
}
