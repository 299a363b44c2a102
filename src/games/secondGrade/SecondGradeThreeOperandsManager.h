/*
 * Fixes the grade of the shared three-operand manager to the second, for construction and mode
 * check alike, and adds no logic of its own.
 */
#pragma once
// The three-operand tasks of the second grade.
#include "games/ThreeOperandsManager.h"

using SecondGradeThreeOperandsRenderer = ThreeOperandsRenderer;

class SecondGradeThreeOperandsManager : public ThreeOperandsManager {
public:
    explicit SecondGradeThreeOperandsManager(bool withRenderer = true) : ThreeOperandsManager(Grade::Second, withRenderer) {}
    static bool servesMode(int mode) { return ThreeOperandsManager::servesMode(Grade::Second, mode); }
};
