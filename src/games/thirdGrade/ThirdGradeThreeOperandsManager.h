/*
 * Fixes the shared three-operand manager to the third grade and adds no state of its own.
 */
#pragma once
// The three-operand tasks of the third grade.
#include "games/ThreeOperandsManager.h"

using ThirdGradeThreeOperandsRenderer = ThreeOperandsRenderer;

class ThirdGradeThreeOperandsManager : public ThreeOperandsManager {
public:
    explicit ThirdGradeThreeOperandsManager(bool withRenderer = true) : ThreeOperandsManager(Grade::Third, withRenderer) {}
    // Hides the base's two-argument form, so callers pass only the mode.
    static bool servesMode(int mode) { return ThreeOperandsManager::servesMode(Grade::Third, mode); }
};
