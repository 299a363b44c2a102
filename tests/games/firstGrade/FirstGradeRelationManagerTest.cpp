/*
 * Checks pairs of related equations, first over seeded draws and then on one task set by hand. For
 * modes 118 and 23 the draws are tested for correct arithmetic, a shared total, number bounds and
 * an even choice of the hidden slot. One manager serves every mode and range in turn, and
 * drawAndCheck reseeds and starts the level for each. The second test skips drawing and feeds
 * replies straight to the judging step.
 */
#include "games/firstGrade/FirstGradeRelationManager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "../WholeTaskProperties.h"

namespace {

using namespace wholetest;
using M = FirstGradeRelationManager;

std::string show(const M& m) {
    std::ostringstream s;
    s << m.mNumTask1Operand1 << "," << m.mNumTask1Operand2 << "," << m.mNumTask1Result << " / " << m.mNumTask2Operand1
      << "," << m.mNumTask2Operand2 << "," << m.mNumTask2Result << " slot " << m.mTaskType;
    return s.str();
}

TEST(FirstGradeRelationManager, TwoEquationsOfOneFactFamily) {
    M m(false);
    for (int mode : {118, 23}) {
        for (int range : {0, 1, 4}) {
            std::map<int, int> slots;
            drawAndCheck<M>(
                m, mode, 0, range, 2000,
                [&](const M& t) -> std::string {
                    // Mode 23 puts the addition first, as in 3 + 4 = 7 over 7 - 4 = 3; mode 118
                    // starts with the subtraction.
                    const bool additionFirst = mode == 23;
                    const double a1 = t.mNumTask1Operand1, b1 = t.mNumTask1Operand2, c1 = t.mNumTask1Result;
                    const double a2 = t.mNumTask2Operand1, b2 = t.mNumTask2Operand2, c2 = t.mNumTask2Result;
                    const bool firstOk = additionFirst ? a1 + b1 == c1 : a1 - b1 == c1;
                    const bool secondOk = additionFirst ? a2 - b2 == c2 : a2 + b2 == c2;
                    // The subtraction starts with the addition's total.
                    const double total = additionFirst ? c1 : c2;
                    const double minuend = additionFirst ? a2 : a1;
                    if (!firstOk || !secondOk || total != minuend) return "not one family: " + show(t);
                    for (double v : {a1, b1, c1, a2, b2, c2})
                        if (v < 1 || v > (range == 0 ? 10 : 20)) return "bounds " + show(t);
                    ++slots[t.mTaskType];
                    return {};
                },
                [](const M& t) { return TaskTuple{t.mNumTask1Operand1, t.mNumTask1Operand2, t.mNumTask1Result}; });
            // Of 2000 draws each slot must take 567 to 766. A slot that was never drawn reads as 0
            // from the map and fails here.
            for (int s : {0, 1, 2}) EXPECT_NEAR(slots[s] / 2000.0, 1 / 3.0, 0.05) << mode;
        }
    }
}

TEST(FirstGradeRelationManager, JudgesTheHiddenNumberOfTheSecondEquation) {
    M m(false);
    m.startLevel(23, 0, 0);
    // The second row reads 7 - 3 = 4, so a written 3 is right only while the right operand is
    // hidden.
    m.mNumTask2Operand1 = 7, m.mNumTask2Operand2 = 3, m.mNumTask2Result = 4;
    const AnswerArray three{0, 3, -1, -1, -1, -1, -1, 0, -1};
    m.mTaskType = M::TASK_TYPE_RIGHT_OPERAND;
    EXPECT_TRUE(m.step4ProcessAnswer(three));
    m.mTaskType = M::TASK_TYPE_RESULT;
    EXPECT_FALSE(m.step4ProcessAnswer(three));
    m.mTaskType = M::TASK_TYPE_LEFT_OPERAND;
    EXPECT_TRUE(m.step4ProcessAnswer({0, 7, -1, -1, -1, -1, -1, 0, -1}));
    // The 1 behind the digit slots is the minus flag: -7 is refused where 7 was accepted.
    EXPECT_FALSE(m.step4ProcessAnswer({0, 7, -1, -1, -1, -1, -1, 1, -1}));
}

}  // namespace
