/*
 * Ties the shared three-operand manager to Grade::Fourth; the constructor and servesMode must pass
 * the same grade for the served modes to match the tasks.
 */
#pragma once
// The three-operand tasks of the fourth grade.
#include "games/ThreeOperandsManager.h"

using FourthGradeThreeOperandsRenderer = ThreeOperandsRenderer;

class FourthGradeThreeOperandsManager : public ThreeOperandsManager {
public:
    explicit FourthGradeThreeOperandsManager(bool withRenderer = true) : ThreeOperandsManager(Grade::Fourth, withRenderer) {}
    static bool servesMode(int mode) { return ThreeOperandsManager::servesMode(Grade::Fourth, mode); }
};
