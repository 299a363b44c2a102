/*
 * Tests tasks with two operands on each side of the equals sign, where one of the four is the slot
 * to fill in. Random draws check for every mode and range that both sides balance within the bound
 * and that the slots come up equally often. A fixed equation then checks the judging of answers in
 * each slot.
 */
#include "games/BalanceEquationsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "WholeTaskProperties.h"

namespace {

using namespace wholetest;
using M = BalanceEquationsManager;

std::string show(const M& m) {
    std::ostringstream s;
    s << m.mNumLeftOperand1 << " " << m.mNumLeftOperand2 << " = " << m.mNumRightOperand1 << " "
      << m.mNumRightOperand2 << " slot " << m.mTaskType;
    return s.str();
}

TEST(BalanceEquationsManager, BothSidesBalanceInsideTheBound) {
    struct Row {
        bool third;
        int mode;
        bool plus;
    } rows[] = {{false, 120, false}, {true, 121, true}, {true, 119, true}, {true, 123, false}, {true, 59, false}};
    for (const Row& row : rows) {
        M m(row.third, false);
        for (int range : {0, 1, 2, 3, 4, 5}) {
            const int bound = M::bound(row.mode, range);
            std::map<int, int> slots;
            drawAndCheck<M>(
                m, row.mode, 0, range, 2000,
                [&](const M& t) -> std::string {
                    if (t.mOperatorSign != (row.plus ? 11 : 12)) return "sign";
                    const double l1 = t.mNumLeftOperand1, l2 = t.mNumLeftOperand2;
                    const double r1 = t.mNumRightOperand1, r2 = t.mNumRightOperand2;
                    for (double v : {l1, l2, r1, r2})
                        if (v < 1 || v > bound || !isWhole(v)) return "bounds " + show(t);
                    if (row.plus ? l1 + l2 != r1 + r2 : l1 - l2 != r1 - r2) return "unbalanced " + show(t);
                    // With equal minuends, balance forces equal subtrahends too, as in 12 - 5 = 12
                    // - 5, and the answer could be copied from the other side.
                    if (!row.plus && l1 == r1) return "same minuends " + show(t);
                    ++slots[t.mTaskType];
                    return {};
                },
                [](const M& t) {
                    return TaskTuple{t.mNumLeftOperand1, t.mNumLeftOperand2, t.mNumRightOperand1, t.mNumRightOperand2};
                });
            // Each slot must take between 21 and 29 percent of the draws, which is 420 to 580 of
            // 2000.
            for (int s : {0, 1, 2, 3}) EXPECT_NEAR(slots[s] / 2000.0, 0.25, 0.04) << row.mode;
        }
    }
    EXPECT_EQ(M::bound(120, 4), 99);
    EXPECT_EQ(M::bound(120, 5), 99);
    EXPECT_EQ(M::bound(59, 0), 100);
    EXPECT_EQ(M::bound(119, 9), 999);
}

TEST(BalanceEquationsManager, JudgesEachOfTheFourSlots) {
    M m(true, false);
    m.startLevel(121, 0, 0);
    // Overwrites the drawn task with 12 + 5 = 9 + 8, after startLevel so that the values stay. The
    // four numbers differ, so each slot accepts just its own.
    m.mNumLeftOperand1 = 12, m.mNumLeftOperand2 = 5, m.mNumRightOperand1 = 9, m.mNumRightOperand2 = 8;
    const double values[] = {12, 5, 9, 8};
    for (int slot = 0; slot < 4; ++slot) {
        m.mTaskType = slot;
        for (int other = 0; other < 4; ++other) {
            const int v = int(values[other]);
            // Digits stand from index 1 on and -1 marks an unused place: 12 is written as 1, 2 and
            // 5 as a single 5.
            AnswerArray a{0, -1, -1, -1, -1, -1, -1, 0, -1};
            if (v >= 10) a[1] = v / 10, a[2] = v % 10;
            else a[1] = v;
            EXPECT_EQ(m.step4ProcessAnswer(a), slot == other || values[slot] == values[other]) << slot << other;
        }
    }
}

}  // namespace
