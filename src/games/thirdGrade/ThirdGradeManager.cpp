/*
 * Draws one third-grade task for the configured mode. Each branch sets the operator sign (11 plus,
 * 12 minus, 13 times, 14 divided by), draws numbers within limits that keep the task solvable at
 * this level, and stores both operands and the result through setTask. Modes with their own number
 * pattern are handled in the switch; the single-factor tables follow it, because their factor is
 * computed from the mode number.
 */
#include "games/thirdGrade/ThirdGradeManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

// The literal ranges must stay in step with the branches of drawCase: a mode accepted here without
// a branch there ends in its final return false.
bool ThirdGradeManager::servesMode(int mode) {
    return mode == 49 || mode == 50 || (mode >= 53 && mode <= 58) || (mode >= 60 && mode <= 66) ||
           (mode >= 68 && mode <= 82) || mode == 86 || mode == 87 || mode == 122 || (mode >= 204 && mode <= 214);
}

bool ThirdGradeManager::drawCase() {
    const int m = mConfigTaskMode;
    // Both ends must be inclusive for the limits below to work: a total of 2 leaves u(1, 1) for
    // the first addend.
    auto u = [](int a, int b) { return getRandomInt(a, b); };
    // The first-drawn number on the left when the swap draw exceeds 0.5.
    auto swapped = [&](double first, double second, double result) {
        if (keepOrder()) setTask(first, second, result);
        else setTask(second, first, result);
    };
    // Modes 54 and 122 hide an operand, never the result, whatever the task type.
    auto hideAnOperand = [&] {
        mTaskType = random() > 0.5 ? TASK_TYPE_LEFT_OPERAND : TASK_TYPE_RIGHT_OPERAND;
        mCaseSetSlot = true;
    };
    // Builds the dividend from divisor and quotient, so the division has no remainder: k = 7 and q
    // = 8 give 56 : 7 = 8. Callers must keep k above zero.
    auto divide = [&](int k, int q) { setTask(k * q, k, q); };

    switch (m) {
        case GM::MODE_023_ADDITION_UP_TO_100: {
            setOperatorSign(11);
            // The total is drawn first and then split, which holds the sum to 100 and both addends
            // to at least 1.
            const int t = u(2, 100), a = u(1, t - 1);
            setTask(a, t - a, t);
            return true;
        }
        case GM::MODE_023_ADD_2_NUMBERS_UP_TO_3DIGITS: {
            setOperatorSign(11);
            const int M = pick({200, 300, 500, 999});
            // The limit applies to each addend, not to the sum: 999 + 999 = 1998 is possible. Only
            // the first number is sure to have three digits.
            const int a = u(100, M), b = u(1, M);
            swapped(a, b, a + b);
            return true;
        }
        case GM::MODE_023_ADD_2_NUMBERS_WITH_4DIGITS: {
            setOperatorSign(11);
            const int M = pick({2000, 3000, 5000, 9999});
            const int a = u(1000, M), b = u(1000, M);
            swapped(a, b, a + b);
            return true;
        }
        case GM::MODE_023_COMPLETE_SENTENCE_UP_TO_3DIGITS: {
            setOperatorSign(11);
            // Splitting a drawn total keeps the sum within the limit and the hidden addend at 1 or
            // more.
            const int t = u(2, pick({200, 300, 500, 999})), a = u(1, t - 1);
            setTask(a, t - a, t);
            hideAnOperand();
            return true;
        }
        case GM::MODE_024_SUBTRACTION_UP_TO_100:
        case GM::MODE_024_SUBTRACT_2_2DIGITS_NUMBERS:
        case GM::MODE_024_SUBTRACT_2_3DIGITS_NUMBERS:
        case GM::MODE_024_COMPLETE_SENTENCE_UP_TO_3DIGITS:
        case GM::MODE_024_SUBTRACT_NUMBERS_WITH_4OR5DIGITS: {
            setOperatorSign(12);
            // In each branch sub is bounded by mn - 1, so mn must be drawn first and the
            // difference is at least 1.
            int mn, sub;
            if (m == GM::MODE_024_SUBTRACTION_UP_TO_100) {
                mn = u(2, 100), sub = u(1, mn - 1);
            } else if (m == GM::MODE_024_SUBTRACT_2_2DIGITS_NUMBERS) {
                // Starting at 12 leaves two choices, 10 and 11, even for the smallest minuend,
                // while both numbers keep two digits.
                mn = u(12, pick({30, 50, 70, 99})), sub = u(10, mn - 1);
            } else if (m == GM::MODE_024_SUBTRACT_2_3DIGITS_NUMBERS) {
                mn = u(102, pick({200, 300, 500, 999})), sub = u(100, mn - 1);
            } else if (m == GM::MODE_024_COMPLETE_SENTENCE_UP_TO_3DIGITS) {
                mn = u(102, pick({200, 300, 500, 999})), sub = u(1, mn - 1);
            } else {
                // The two lists belong together by position, giving 1002 to 5000 or 9999 and 10002
                // to 50000 or 99999. Both picks must take the same position, or a lower limit of
                // 10002 could meet an upper limit of 5000.
                mn = u(pick({1002, 1002, 10002, 10002}), pick({5000, 9999, 50000, 99999})), sub = u(1, mn - 1);
            }
            setTask(mn, sub, mn - sub);
            if (m == GM::MODE_024_COMPLETE_SENTENCE_UP_TO_3DIGITS) hideAnOperand();
            return true;
        }
        case GM::MODE_025_MULTIPLY_2_3_4_5_10:
        case GM::MODE_025_MULTIPLY_6_7_8_9: {
            setOperatorSign(13);
            // There is one threshold fewer than there are values; evenly spaced cuts give each
            // factor the same share of a uniform draw from 0 to 1.
            const int k = m == GM::MODE_025_MULTIPLY_2_3_4_5_10 ? byThresholds({0.2, 0.4, 0.6, 0.8}, {2, 3, 4, 5, 10})
                                                                  : byThresholds({0.25, 0.5, 0.75}, {6, 7, 8, 9});
            const int n = u(1, 10);
            swapped(k, n, k * n);
            return true;
        }
        case GM::MODE_025_TABLES_TO_10:
        case GM::MODE_025_TABLES_TO_12: {
            setOperatorSign(13);
            const int top = m == GM::MODE_025_TABLES_TO_10 ? 10 : 12;
            const int a = u(1, top), b = u(1, top);
            // Both factors come from the same range, so no swap is needed to vary their order.
            setTask(a, b, a * b);
            return true;
        }
        case GM::MODE_025_MULTIPLY_NUMBERS_ENDING_IN_0: {
            setOperatorSign(13);
            int a = u(1, 9);
            const int b = u(1, 9);
            // Scaling comes after both digits are drawn, so only one factor carries the zeros: 7
            // and 4 can become 700 x 4 = 2800.
            a *= byThresholds({0.33, 0.66}, {10, 100, 1000});
            swapped(a, b, a * b);
            return true;
        }
        case GM::MODE_025_MULTIPLY_1DIGIT_BY_2DIGIT:
        case GM::MODE_025_MULTIPLY_1DIGIT_BY_3DIGIT: {
            setOperatorSign(13);
            const bool two = m == GM::MODE_025_MULTIPLY_1DIGIT_BY_2DIGIT;
            const int a = u(1, 9);
            const int b = two ? u(10, pick({30, 50, 70, 99})) : u(100, pick({300, 500, 700, 999}));
            swapped(a, b, a * b);
            return true;
        }
        case GM::MODE_025_MULTIPLY_BY_A_MULTIPLE_OF_10: {
            setOperatorSign(13);
            const int a = 10 * u(1, 9), b = u(1, 9);
            swapped(a, b, a * b);
            return true;
        }
        case GM::MODE_026_DIVISION_2_3_4_5_10: {
            setOperatorSign(14);
            const int k = byThresholds({0.2, 0.4, 0.6, 0.8}, {2, 3, 4, 5, 10});
            divide(k, u(1, 10));
            return true;
        }
        case GM::MODE_026_DVISION_6_7_8_9: {
            setOperatorSign(14);
            const int k = byThresholds({0.25, 0.5, 0.75}, {6, 7, 8, 9});
            divide(k, u(1, 10));
            return true;
        }
        case GM::MODE_026_DIVISION_UP_TO_10:
        case GM::MODE_026_DIVISION_UP_TO_12: {
            setOperatorSign(14);
            const int top = m == GM::MODE_026_DIVISION_UP_TO_10 ? 10 : 12;
            const int k = u(1, top), q = u(1, top);
            divide(k, q);
            return true;
        }
        case GM::MODE_026_DIVIDE_NUMBERS_ENDING_IN_0: {
            setOperatorSign(14);
            const int k = u(1, 12), q = u(1, 12);
            // The zeros go into the quotient and so reach the dividend as well: k = 12, q = 5 and
            // factor 100 give 6000 : 12 = 500.
            divide(k, q * byThresholds({0.5}, {10, 100}));
            return true;
        }
        case GM::MODE_027_ADD_DECIMALS:
        case GM::MODE_027_SUBRACT_DECIMALS: {
            // D sets the finest decimal place: 10 for tenths, 100 for hundredths, 1000 for
            // thousandths.
            const int D = pick({10, 100, 1000});
            double left, right, result;
            if (m == GM::MODE_027_ADD_DECIMALS) {
                setOperatorSign(11);
                // Numerators run from 1 to D - 1, so neither addend is a whole number: w1 = 3 and
                // n1 = 25 with D = 100 give 3.25.
                const int w1 = u(0, 9), n1 = u(1, D - 1), w2 = u(0, 9), n2 = u(1, D - 1);
                left = w1 + double(n1) / D, right = w2 + double(n2) / D;
                result = left + right;
            } else {
                setOperatorSign(12);
                // With b at most a and y below x, the subtraction needs no borrowing and stays
                // positive: 5.7 - 2.3 = 3.4 comes from a = 5, x = 7, b = 2, y = 3.
                const int a = u(0, 9), x = u(2, D - 1), b = u(0, a), y = u(1, x - 1);
                left = a + double(x) / D, right = b + double(y) / D;
                result = left - right;
            }
            // Most decimal fractions have no exact binary form, so 0.1 + 0.2 comes out slightly
            // above 0.3; rounding removes such residue before the values are stored.
            setTask(round6(left), round6(right), round6(result));
            return true;
        }
        default: break;
    }
    if (m == GM::MODE_026_MULTIPLY_BY_1 || m == GM::MODE_026_MULTIPLY_BY_10 ||
        (m >= GM::MODE_026_MULTIPLY_BY_2 && m <= GM::MODE_026_MULTIPLY_BY_9)) {
        setOperatorSign(13);
        // The subtraction needs consecutive mode numbers: 204 gives factor 2 and 211 gives factor
        // 9. Factors 1 and 10 are outside that run and are tested by name.
        const int k = m == GM::MODE_026_MULTIPLY_BY_1 ? 1 : m == GM::MODE_026_MULTIPLY_BY_10 ? 10 : m - 202;
        // The order is drawn before the other factor here.
        const bool kFirst = random() > 0.5;
        const int n = u(1, 10);
        if (kFirst) setTask(k, n, k * n);
        else setTask(n, k, k * n);
        return true;
    }
    if (m == GM::MODE_026_DIVIDE_BY_1 || (m >= GM::MODE_026_DIVIDE_BY_2 && m <= GM::MODE_026_DIVIDE_BY_10)) {
        setOperatorSign(14);
        // Here 74 gives divisor 2 and 82 gives 10, so renumbering these modes would change the
        // divisor without any error.
        const int k = m == GM::MODE_026_DIVIDE_BY_1 ? 1 : m - 72;
        divide(k, u(1, 12));
        return true;
    }
    return false;
}
