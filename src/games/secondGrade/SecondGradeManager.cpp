/*
 * Draws whole-number tasks for the four operations, one switch case per mode or pair of modes.
 * Each case sets the operator sign, draws its numbers and passes them through a small lambda to
 * setTask, which takes left operand, right operand and result. Subtractions draw the second number
 * below the first, and divisions start from the divisor and quotient, so results are positive
 * whole numbers.
 */
#include "games/secondGrade/SecondGradeManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

// These ranges cover 21 ids, as many as drawCase has case labels; a new mode has to be added in
// both places.
bool SecondGradeManager::servesMode(int mode) {
    return mode == 26 || mode == 27 || (mode >= 29 && mode <= 32) || (mode >= 34 && mode <= 48);
}

bool SecondGradeManager::drawCase() {
    auto u = [](int a, int b) { return getRandomInt(a, b); };
    auto add = [&](int a, int b) { setTask(a, b, a + b); };
    // first on the left when the flip draw exceeds 0.5.
    auto addFlipped = [&](int first, int other) {
        if (keepOrder()) add(first, other);
        else add(other, first);
    };
    // The table factor k can stand on either side, so both 3 * 7 and 7 * 3 come up.
    auto mulFlipped = [&](int k, int n) {
        if (keepOrder()) setTask(k, n, k * n);
        else setTask(n, k, k * n);
    };
    auto subtract = [&](int m, int n) { setTask(m, n, m - n); };

    switch (mConfigTaskMode) {
        case GM::MODE_020_ADDITION_UP_TO_20:
        case GM::MODE_020_ADDITION_UP_TO_100: {
            setOperatorSign(11);
            // s is the sum and is drawn before a, whose range depends on it. Both addends are at
            // least 1: s = 12 and a = 5 give 5 + 7.
            const int s = u(2, mConfigTaskMode == GM::MODE_020_ADDITION_UP_TO_20 ? 20 : 100), a = u(1, s - 1);
            add(a, s - a);
            return true;
        }
        case GM::MODE_020_ADD_2DIGIT_AND_1DIGIT_NUMBER: {
            setOperatorSign(11);
            const int a = u(1, 9), b = u(10, 99);
            addFlipped(a, b);
            return true;
        }
        case GM::MODE_020_ADD_2_MULTIPLES_OF_10: {
            setOperatorSign(11);
            const int a = 10 * u(1, 10), b = 10 * u(1, 10);
            addFlipped(a, b);
            return true;
        }
        case GM::MODE_020_ADD_MULTIPLES_OF_10_OR_100: {
            setOperatorSign(11);
            const int d = u(1, 9);
            const int a = random() > 0.5 ? 10 * d : 100 * d;
            int b;
            if (random() < 0.33) b = 10 * u(1, 9);
            else if (random() < 0.66) b = 100 * u(1, 9);
            else b = u(1, 999);
            addFlipped(a, b);
            return true;
        }
        case GM::MODE_020_ADD_2_2DIGIT_NUMBERS: {
            setOperatorSign(11);
            // The ceiling is picked before the operands and shared by both, which makes smaller
            // numbers more frequent than a plain draw up to 99. The sum may pass 100.
            const int M = pick({60, 80, 99});
            const int a = u(10, M), b = u(10, M);
            add(a, b);
            return true;
        }
        case GM::MODE_020_ADDITION_WITH_3DIGIT_NUMBERS: {
            setOperatorSign(11);
            const int M = pick({200, 300, 500, 999});
            const int a = u(100, M), b = u(1, M);
            addFlipped(a, b);
            return true;
        }
        case GM::MODE_021_SUBTRACTION_UP_TO_20: {
            setOperatorSign(12);
            const int s = u(2, 20), a = u(1, s - 1);
            subtract(s, a);
            return true;
        }
        case GM::MODE_021_SUBTRACT_1DIGIT_FROM_2DIGIT: {
            setOperatorSign(12);
            // s is at least 10 and a at most 9, so the difference is never below 1.
            const int s = u(10, pick({30, 50, 70, 99})), a = u(1, 9);
            subtract(s, a);
            return true;
        }
        case GM::MODE_021_SUBTRACT_2_2DIGITS_NUMBERS: {
            setOperatorSign(12);
            // Starting s at 12 leaves at least 10 and 11 for a, so both numbers have two digits
            // and s stays larger.
            const int s = u(12, pick({30, 50, 70, 99})), a = u(10, s - 1);
            subtract(s, a);
            return true;
        }
        case GM::MODE_021_SUBTRACT_MULTIPLES_OF_10:
        case GM::MODE_021_SUBTRACT_MULTIPLES_OF_100: {
            setOperatorSign(12);
            const bool tens = mConfigTaskMode == GM::MODE_021_SUBTRACT_MULTIPLES_OF_10;
            const int k = tens ? 10 : 100;
            // The draw is made in units of k and scaled afterwards: s = 14 and a = 6 with k = 100
            // give 1400 - 600 = 800. Tens reach 100, hundreds reach 2000.
            const int s = u(2, tens ? 10 : 20), a = u(1, s - 1);
            subtract(k * s, k * a);
            return true;
        }
        case GM::MODE_021_SUBTRACT_MULTIPLES_OF_10_OR_100: {
            setOperatorSign(12);
            int m, n;
            // Half of the tasks start from a multiple of 10 and half from a multiple of 100; the
            // number taken away may be a round one or any smaller number.
            if (random() > 0.5) {
                const int s = u(2, 10);
                if (random() > 0.5) {
                    const int a = u(1, s - 1);
                    m = 10 * s, n = 10 * a;
                } else {
                    m = 10 * s;
                    n = u(1, m - 1);
                }
            } else {
                // One draw serves both thresholds, so the three forms get 33 %, 33 % and 34 %.
                const double r = random();
                if (r < 0.33) {
                    const int s = u(2, 9), a = u(1, s - 1);
                    m = 100 * s, n = 100 * a;
                } else if (r < 0.66) {
                    // No order between s and a is needed here, as 10 * a is at most 90 and 100 * s
                    // at least 100.
                    const int s = u(1, 9), a = u(1, 9);
                    m = 100 * s, n = 10 * a;
                } else {
                    m = 100 * u(1, 9);
                    n = u(1, m - 1);
                }
            }
            subtract(m, n);
            return true;
        }
        case GM::MODE_021_SUBTRACT_3DIGIT_NUMBERS: {
            setOperatorSign(12);
            const int s = u(100, pick({200, 300, 500, 999})), a = u(1, s - 1);
            subtract(s, a);
            return true;
        }
        case GM::MODE_022_MULTIPLICATION_2_3_4: {
            setOperatorSign(13);
            // The value list is one longer than the threshold list, as in the two cases below;
            // keep that when adding a factor.
            const int k = byThresholds({0.33, 0.66}, {2, 3, 4});
            const int n = u(1, 10);
            mulFlipped(k, n);
            return true;
        }
        case GM::MODE_022_MULTIPLICATION_2_3_4_5_10: {
            setOperatorSign(13);
            const int k = byThresholds({0.2, 0.4, 0.6, 0.8}, {2, 3, 4, 5, 10});
            const int n = u(1, 10);
            mulFlipped(k, n);
            return true;
        }
        case GM::MODE_022_MULTIPLICATION_6_7_8_9: {
            setOperatorSign(13);
            const int k = byThresholds({0.25, 0.5, 0.75}, {6, 7, 8, 9});
            const int n = u(1, 10);
            mulFlipped(k, n);
            return true;
        }
        case GM::MODE_022_MULTIPLICATION_UP_TO_5:
        case GM::MODE_022_MULTIPLICATION_UP_TO_10: {
            setOperatorSign(13);
            const int top = mConfigTaskMode == GM::MODE_022_MULTIPLICATION_UP_TO_5 ? 5 : 10;
            const int a = u(1, top), b = u(1, top);
            setTask(a, b, a * b);
            return true;
        }
        case GM::MODE_022_DIVISORS_QUOTIENTS_UP_TO_5:
        case GM::MODE_022_DIVISORS_QUOTIENTS_UP_TO_10: {
            setOperatorSign(14);
            const int top = mConfigTaskMode == GM::MODE_022_DIVISORS_QUOTIENTS_UP_TO_5 ? 5 : 10;
            const int a = u(1, top), b = u(1, top);
            // a is the divisor and b the quotient, so the division has no remainder: 6 and 7 give
            // 42 / 6 = 7.
            setTask(a * b, a, b);
            return true;
        }
        default: return false;
    }
}
