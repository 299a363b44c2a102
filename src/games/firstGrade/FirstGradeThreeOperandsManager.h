/*
 * Ties the shared three-operand manager to Grade::First; the constructor and servesMode must pass
 * the same grade for the served modes to match the tasks.
 */
#pragma once
// The three-operand tasks of the first grade.
#include "games/ThreeOperandsManager.h"

using FirstGradeThreeOperandsRenderer = ThreeOperandsRenderer;

class FirstGradeThreeOperandsManager : public ThreeOperandsManager {
public:
    explicit FirstGradeThreeOperandsManager(bool withRenderer = true) : ThreeOperandsManager(Grade::First, withRenderer) {}
    static bool servesMode(int mode) { return ThreeOperandsManager::servesMode(Grade::First, mode); }
};
