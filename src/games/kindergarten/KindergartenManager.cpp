/*
 * Draws small sums and differences by choosing the total first and splitting it, so no number
 * exceeds the mode's top.
 */
#include "games/kindergarten/KindergartenManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

bool KindergartenManager::servesMode(int mode) {
    return mode >= GM::MODE_017_ADDITION_UP_TO_5 && mode <= GM::MODE_017_SUBTRACTION_UP_TO_10;
}

bool KindergartenManager::drawCase() {
    const int m = mConfigTaskMode;
    if (!servesMode(m)) return false;
    const bool adding = m == GM::MODE_017_ADDITION_UP_TO_5 || m == GM::MODE_017_ADDITION_UP_TO_10;
    const int top = m == GM::MODE_017_ADDITION_UP_TO_5 || m == GM::MODE_017_SUBTRACTION_UP_TO_5 ? 5 : 10;
    setOperatorSign(adding ? 11 : 12);
    // A total of at least 2 leaves both parts at least 1: s = 5 and a = 2 give 2 + 3 = 5 or 5 - 2
    // = 3.
    const int s = getRandomInt(2, top);
    const int a = getRandomInt(1, s - 1);
    if (adding) setTask(a, s - a, s);
    else setTask(s, a, s - a);
    return true;
}
