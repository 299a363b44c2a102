/*
 * Passes true to the shared balance-equation manager in both the constructor and the mode check;
 * the two must stay equal to describe the same tasks.
 */
#pragma once
// The balance equations of the third grade.
#include "games/BalanceEquationsManager.h"

using ThirdGradeBalanceEquationsRenderer = BalanceEquationsRenderer;

class ThirdGradeBalanceEquationsManager : public BalanceEquationsManager {
public:
    explicit ThirdGradeBalanceEquationsManager(bool withRenderer = true) : BalanceEquationsManager(true, withRenderer) {}
    static bool servesMode(int mode) { return BalanceEquationsManager::servesMode(true, mode); }
};
