/*
 * Draws one addition or subtraction for the mode and range in mConfigTaskMode and mTaskRange. Each
 * branch of drawCase sets the sign, 11 for plus or 12 for minus, and hands both operands and the
 * result to setTask. The switch covers the individually named modes; the two runs of ten modes
 * that add or subtract a fixed number are worked out from the mode number after it. servesMode
 * states the same modes as plain numbers, so a mode added to one has to be added to the other.
 */
#include "games/firstGrade/FirstGradeManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

bool FirstGradeManager::servesMode(int mode) {
    return (mode >= 11 && mode <= 16) || (mode >= 18 && mode <= 22) || mode == 24 || mode == 25 ||
           (mode >= 98 && mode <= 117);
}

bool FirstGradeManager::drawCase() {
    const int m = mConfigTaskMode;
    const bool range0 = mTaskRange == 0;
    auto u = [](int a, int b) { return getRandomInt(a, b); };
    // a + b = s with s drawn first, or s - a.
    auto sum = [&](int top) {
        setOperatorSign(11);
        // The total starts at 2 so that a has at least one possible value and both addends are 1
        // or more: s = 7 and a = 3 give 3 + 4 = 7.
        const int s = u(2, top), a = u(1, s - 1);
        setTask(a, s - a, s);
    };
    auto difference = [&](int top, int times = 1) {
        setOperatorSign(12);
        // Scaling by times comes after the draw, so s = 7, a = 3 and times = 10 give 70 - 30 = 40;
        // the result is never 0.
        const int s = u(2, top), a = u(1, s - 1);
        setTask(times * s, times * a, times * (s - a));
    };
    // first and other in the flipped order (first on the left when the draw exceeds 0.5).
    auto flipped = [&](int first, int other) {
        if (keepOrder()) setTask(first, other, first + other);
        else setTask(other, first, first + other);
    };
    switch (m) {
        case GM::MODE_018_ADDITION_UP_TO_10: sum(10); return true;
        case GM::MODE_018_ADDITION_UP_TO_18: sum(18); return true;
        case GM::MODE_018_ADDITION_UP_TO_20: sum(20); return true;
        case GM::MODE_018_ADD_MULTIPLE_OF_10: {
            setOperatorSign(11);
            const int t = 10 * u(1, 10), b = u(1, range0 ? 10 : 20);
            flipped(t, b);
            return true;
        }
        case GM::MODE_018_ADD_2_MULTIPLES_OF_10: {
            setOperatorSign(11);
            const int a = 10 * u(1, 10), b = 10 * u(1, 10);
            setTask(a, b, a + b);
            return true;
        }
        case GM::MODE_018_ADD_DOUBLES: {
            setOperatorSign(11);
            const int a = u(1, range0 ? 10 : 20);
            setTask(a, a, 2 * a);
            return true;
        }
        case GM::MODE_019_SUBTRACT_UP_TO_10: difference(10); return true;
        case GM::MODE_019_SUBTRACT_UP_TO_18: difference(18); return true;
        case GM::MODE_019_SUBTRACT_UP_TO_20: difference(20); return true;
        case GM::MODE_019_SUBTRACT_MULTIPLES_OF_10: difference(10, 10); return true;
        case GM::MODE_019_SUBTRACT_A_MULTIPLE_OF_10: {
            setOperatorSign(12);
            // In the wider range a can reach 20, so s has to start at 20 to keep the result from
            // going below 0.
            const int s = range0 ? 10 * u(1, 10) : 10 * u(2, 10);
            const int a = u(1, range0 ? 10 : 20);
            setTask(s, a, s - a);
            return true;
        }
        case GM::MODE_019_SUBTRACT_1DIGIT_FROM_2DIGIT: {
            setOperatorSign(12);
            const int s = u(10, 99), a = u(1, 9);
            setTask(s, a, s - a);
            return true;
        }
        case GM::MODE_019_SUBTRACT_2_2DIGIT_NUMBERS: {
            setOperatorSign(12);
            // One of three ceilings is drawn first; s starts at 11 so that the range 10 to s - 1
            // is never empty.
            const int s = u(11, pick({30, 50, 99})), a = u(10, s - 1);
            setTask(s, a, s - a);
            return true;
        }
        default: break;
    }
    if (m >= 98 && m <= 107) {
        // Subtracting k: the minuend runs from k + 1 to the bound on the range button.
        static const int X0[10] = {11, 12, 13, 14, 15, 16, 17, 18, 20, 20};
        static const int X1[10] = {20, 20, 20, 20, 20, 20, 20, 20, 30, 30};
        // Modes 98 to 107 become k = 1 to 10, which keeps the index k - 1 inside both tables. Mode
        // 106 gives k = 9 and x from 10 to 20 or 30, so the difference is at least 1.
        const int k = m - 97;
        setOperatorSign(12);
        const int x = u(k + 1, range0 ? X0[k - 1] : X1[k - 1]);
        setTask(x, k, x - k);
        return true;
    }
    if (m >= 108 && m <= 117) {
        // Mode 108 adds 1 and mode 117 adds 10.
        const int k = m - 107;
        setOperatorSign(11);
        const int b = u(1, range0 ? 10 : 20);
        flipped(k, b);
        return true;
    }
    return false;
}
