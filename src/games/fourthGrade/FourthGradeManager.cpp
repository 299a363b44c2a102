/*
 * Draws two factors for modes 90 to 96, may exchange them, and passes them to setTask with their
 * product. The check at the start of drawCase leaves mode 96 as the only one to reach the default
 * branch.
 */
#include "games/fourthGrade/FourthGradeManager.h"

#include <utility>

#include "utils/GameModes.h"

using GM = GameEngineModes;

bool FourthGradeManager::servesMode(int mode) { return mode >= 90 && mode <= 96; }

bool FourthGradeManager::drawCase() {
    const int m = mConfigTaskMode;
    if (!servesMode(m)) return false;
    auto u = [](int a, int b) { return getRandomInt(a, b); };
    setOperatorSign(13);
    int a, b;
    bool swap = true;
    switch (m) {
        case 90: a = u(1, 10), b = u(1, 10), swap = false; break;
        case 91: a = u(1, 12), b = u(1, 12), swap = false; break;
        case 92: a = u(1, 9), b = u(10, pick({30, 50, 70, 99})); break;
        case 93: a = u(1, 9), b = u(100, pick({300, 500, 700, 999})); break;
        case 94: a = u(1, 9), b = u(1000, pick({3000, 5000, 7000, 9999})); break;
        case 95: {
            // One ceiling is drawn for both factors, so they share the same range.
            const int M = pick({30, 50, 70, 99});
            a = u(10, M), b = u(10, M);
            break;
        }
        default: {
            // Numbers ending in zeros: both extra draws are always made, the first for a.
            a = u(1, 12), b = u(1, 12);
            const double u1 = random(), u2 = random();
            // A factor above 9 gets just one zero: 12 becomes 120, while 7 becomes 70 or 700.
            a *= a > 9 || u1 < 0.5 ? 10 : 100;
            b *= b > 9 || u2 < 0.5 ? 10 : 100;
            swap = false;
            break;
        }
    }
    if (swap && !keepOrder()) std::swap(a, b);
    setTask(a, b, double(a) * b);
    return true;
}
