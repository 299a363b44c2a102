/*
 * Checks whole-number tasks in the four basic operations: that drawn operands and results stay
 * inside the limit of their range, that small ranges yield exactly the expected pairs, and that
 * written digits are read correctly. Modes 0 to 3 are one operation each, while 4 to 6 mix them,
 * and mTaskMode then holds the operation drawn. That is why the checks branch on mTaskMode and not
 * on the requested mode.
 */
#include "games/generic/SimleMathTaskManager.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "../WholeTaskProperties.h"

namespace {

using namespace wholetest;
using M = SimleMathTaskManager;

std::string show(const M& m) {
    std::ostringstream s;
    s << m.mMathOperand1 << " op" << m.mTaskMode << " " << m.mMathOperand2 << " = " << m.mMathResult;
    return s.str();
}

TEST(SimleMathTaskManager, EveryOperationStaysInsideTheLimitOfEveryRange) {
    M m(false);
    for (int mode = 0; mode <= 6; ++mode) {
        for (int range : {0, 1, 2, 3, 4, 5, 9}) {
            // Ranges above 5 share the last limit, which range 9 is there to prove.
            const int L = M::LIMITS[range > 5 ? 5 : range];
            // The first callback returns an empty string for a correct task and a description
            // otherwise; the second builds the tuple that identifies a task, with the operation as
            // its last value.
            drawAndCheck<M>(
                m, mode, 3, range, 2000,
                [&](const M& t) -> std::string {
                    const int a = t.mMathOperand1, b = t.mMathOperand2, r = t.mMathResult;
                    if (t.limit() != L) return "limit " + std::to_string(t.limit());
                    // Mode 4 adds or subtracts, 6 multiplies or divides, and 5 may do all four.
                    const bool opOk = mode <= 3 ? t.mTaskMode == mode
                                      : mode == 4 ? t.mTaskMode <= 1
                                      : mode == 6 ? t.mTaskMode >= 2
                                                  : t.mTaskMode <= 3;
                    if (!opOk) return "operation " + show(t);
                    switch (t.mTaskMode) {
                        case 0:
                            if (a + b != r || a < 1 || b < 1 || r < 2 || r > L) return "addition " + show(t);
                            break;
                        case 1:
                            // A result of at least 1 means a > b, so neither zero nor a negative
                            // number appears; a is the largest of the three, so limiting it is
                            // enough.
                            if (a - b != r || b < 1 || r < 1 || a > L) return "subtraction " + show(t);
                            break;
                        case 2:
                            if (a * b != r || a < 2 || b < 2 || r > L) return "multiplication " + show(t);
                            break;
                        default:
                            // Multiplying back catches a remainder that integer division would
                            // hide: 7 / 2 gives 3, but 2 * 3 is not 7. The bound L / 2 follows
                            // from a divisor of at least 2.
                            if (b < 2 || a != b * r || a > L || r < 1 || r > L / 2) return "division " + show(t);
                            break;
                    }
                    return {};
                },
                [](const M& t) { return TaskTuple{double(t.mMathOperand1), double(t.mMathOperand2), 0, double(t.mTaskMode)}; });
        }
    }
}

TEST(SimleMathTaskManager, SmallestLimitGivesEightProductsAndSeventeenQuotients) {
    M m(false);
    std::set<std::pair<int, int>> products, quotients;
    std::set<int> quotientsOfFive;
    pf::seedRandom(11);
    m.startLevel(2, 0, 0);
    for (int i = 0; i < 3000; ++i) {
        m.step3GenerateTask();
        products.insert({m.mMathOperand1, m.mMathOperand2});
    }
    m.startLevel(3, 0, 0);
    for (int i = 0; i < 5000; ++i) {
        m.step3GenerateTask();
        quotients.insert({m.mMathOperand1, m.mMathOperand2});
        // Packs dividend and divisor into one number, so 10 : 2 is stored as 1002.
        if (m.mMathResult == 5) quotientsOfFive.insert(m.mMathOperand1 * 100 + m.mMathOperand2);
    }
    EXPECT_EQ(products, (std::set<std::pair<int, int>>{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 3}, {4, 2}, {5, 2}}));
    // With a limit of 10 the divisors 2, 3, 4 and 5 allow 5, 3, 2 and 2 quotients, and 6 to 10
    // allow one each: 12 + 5 = 17. A quotient of 5 can come from 10 : 2 alone, as 5 : 1 has too
    // small a divisor.
    EXPECT_EQ(quotients.size(), 17u);
    EXPECT_EQ(quotientsOfFive, (std::set<int>{1002}));
}

TEST(SimleMathTaskManager, MixedModesKeepOperationAndSlotThroughRedraws) {
    M m(false);
    pf::seedRandom(5);
    // Type 3 asks for a mixed slot, yet after a draw mTaskType must hold one of the concrete slots
    // 0 to 2.
    m.startLevel(5, 3, 0);
    for (int i = 0; i < 500; ++i) {
        m.step3GenerateTask();
        ASSERT_GE(m.mTaskType, 0);
        ASSERT_LE(m.mTaskType, 2);
    }
    // 6 + 2 and then 6 x 2 is no repeat: the operation is part of the tuple.
    m.startLevel(5, 0, 0);
    m.updateDontRepeatList({6, 2, 0, 0});
    EXPECT_FALSE(m.wasTaskAlreadyUsed({6, 2, 0, 2}));
    EXPECT_TRUE(m.wasTaskAlreadyUsed({6, 2, 0, 0}));
}

// The written number as written: minus and comma count (the frame's reading rule).
TEST(SimleMathTaskManager, ReadsTheWrittenMinusAndComma) {
    M m(false);
    m.startLevel(0, 0, 0);
    struct Case {
        int hidden;
        // The digits start at index 1 and -1 marks an empty place. Index 7 is the minus flag, and
        // index 8 tells after how many digits the comma stands, with -1 for none.
        AnswerArray written;
        bool right;
    } cases[] = {
        {5, {0, 5, -1, -1, -1, -1, -1, 0, -1}, true},
        {5, {0, 5, -1, -1, -1, -1, -1, 1, -1}, false},  // -5 is not 5
        {12, {0, 1, 2, -1, -1, -1, -1, 0, 1}, false},   // 1,2 is not 12
        {5, {0, 5, 0, -1, -1, -1, -1, 0, 1}, true},     // 5,0 is 5
        {5, {0, 0, 5, -1, -1, -1, -1, 0, -1}, true},    // a leading zero
        {10, {0, 10, -1, -1, -1, -1, -1, 0, -1}, false},
        {10, {0, 1, 10, -1, -1, -1, -1, 0, -1}, false},
        {100, {0, 1, 0, 0, -1, -1, -1, 0, -1}, true},
    };
    for (const Case& c : cases) {
        // Type 0 hides the result, so the answer is judged against mMathResult. The operands are
        // left as they were and need not fit it.
        m.mTaskType = 0;
        m.mMathResult = c.hidden;
        EXPECT_EQ(m.step4ProcessAnswer(c.written), c.right) << c.hidden;
    }
}

}  // namespace
