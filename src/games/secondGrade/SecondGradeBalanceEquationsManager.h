/*
 * Fixes the first argument of the shared balance-equation manager to false, in the constructor and
 * in servesMode alike, so both refer to the same variant.
 */
#pragma once
// The balance equations of the second grade.
#include "games/BalanceEquationsManager.h"

using SecondGradeBalanceEquationsRenderer = BalanceEquationsRenderer;

class SecondGradeBalanceEquationsManager : public BalanceEquationsManager {
public:
    explicit SecondGradeBalanceEquationsManager(bool withRenderer = true) : BalanceEquationsManager(false, withRenderer) {}
    static bool servesMode(int mode) { return BalanceEquationsManager::servesMode(false, mode); }
};
