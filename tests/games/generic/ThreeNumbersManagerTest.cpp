/*
 * Draws large numbers of whole-number and decimal tasks from ThreeNumbersManager with fixed seeds
 * and checks them against a table of rules, one row for each tested mode. A task is a op b = r,
 * with the sign coded as 11 for plus, 12 for minus, 13 for times and 14 for divided by, and
 * mTaskType names the hidden slot: 0 the result, 1 the right operand, 2 the left one. Further
 * tests measure how often certain draws occur, judge written answers with minus and comma, and
 * check how the renderer draws a negative answer.
 */
#include "games/generic/ThreeNumbersManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "../WholeTaskProperties.h"
#include "games/WholeNumberTaskManager.h"
#include "renderer/Operand.h"
#include "utils/GameManagerLoader.h"

namespace {

using namespace wholetest;
using M = ThreeNumbersManager;

std::string show(const M& m) {
    std::ostringstream s;
    s.precision(10);
    s << m.mNumOperand1 << " [" << m.mOperatorSign << "] " << m.mNumOperand2 << " = " << m.mNumResult
      << " slot " << m.mTaskType;
    return s.str();
}

// r = a op b, exactly for whole numbers and to 6 places for decimals.
bool adds_up(const M& m) {
    const double a = m.mNumOperand1, b = m.mNumOperand2, r = m.mNumResult;
    double want;
    switch (m.mOperatorSign) {
        case 11: want = a + b; break;
        case 12: want = a - b; break;
        case 13: want = a * b; break;
        default:
            // A zero divisor counts as a failed task before the division is tried. In floating
            // point the division would give infinity or NaN instead of stopping.
            if (b == 0) return false;
            want = a / b;
            break;
    }
    // The expected value is rounded before the exact comparison because decimals carry binary
    // noise: 0.1 + 0.2 gives 0.30000000000000004, which would not equal a result stored as 0.3.
    return TaskManagerScaffold::round6(want) == r;
}

// One mode's rules. The values in ranges are handed to the level start and also to holds, where
// several rows use them as an index into a table of limits, so a new range needs an entry in that
// row's table.
struct Row {
    int mode;
    std::vector<int> ranges;
    int sign;
    std::function<bool(const M&, int range)> holds;
};

// Every row runs over its ranges with the result hidden and with mixed slots. The arithmetic and
// the sign are checked for all rows alike; what differs between modes sits in the row's predicate.
TEST(ThreeNumbersManager, EveryModeKeepsItsRulesOverSeededDraws) {
    // True when the quotient has no fraction part. The predicates run after adds_up has refused a
    // zero divisor, so this division is not reached with one.
    auto divisible = [](const M& m) { return isWhole(m.mNumOperand1 / m.mNumOperand2); };
    const Row rows[] = {
        {125, {0}, 14, [](const M& m, int) { return between(m.mNumOperand2, 1, 12) && between(m.mNumResult, 1, 12); }},
        {126, {0}, 14, [](const M& m, int) { return between(m.mNumOperand1, 11, 99) && between(m.mNumOperand2, 1, 9); }},
        {127, {0, 1, 2, 3, 5}, 14,
         [](const M& m, int r) {
             // Largest dividend for each range index. Index 5 is drawn as well, so the table needs
             // six entries although the limit stays at 999 from index 3 on.
             const int t[] = {300, 500, 700, 999, 999, 999};
             return between(m.mNumOperand1, 101, t[r]) && between(m.mNumOperand2, 1, 9);
         }},
        {128, {0, 3}, 14,
         [](const M& m, int r) {
             // Just the first and the last range are drawn, so zero against non-zero is enough to
             // choose the limit: 300 for range 0 and 999 for range 3.
             return between(m.mNumOperand1, 101, r ? 999 : 300) && between(m.mNumOperand2, 10, 99);
         }},
        {129, {0, 1, 2, 3}, 14,
         [](const M& m, int r) {
             const int t[] = {3000, 5000, 7000, 9999};
             return between(m.mNumOperand1, 1001, t[r]) && between(m.mNumOperand2, 1, 9);
         }},
        {130, {0, 3}, 14,
         [](const M& m, int r) {
             return between(m.mNumOperand1, 1001, r ? 9999 : 3000) && between(m.mNumOperand2, 10, 99);
         }},
        {131, {0}, 14,
         [](const M& m, int) {
             const double r = m.mNumResult;
             // The quotient is a multiple of 10 up to 120, of 100 up to 1200 or of 1000 up to
             // 12000. 110 passes the first test and 1100 the second, while 1110 fails all three.
             // With a divisor of at most 12, the dividend cannot exceed 12000 x 12 = 144000.
             const bool round = (r <= 120 && std::fmod(r, 10) == 0) || (r <= 1200 && std::fmod(r, 100) == 0) ||
                                (r <= 12000 && std::fmod(r, 1000) == 0);
             return round && between(m.mNumOperand2, 1, 12) && m.mNumOperand1 <= 12 * 1000 * 12;
         }},
        {142, {0}, 11, [](const M& m, int) { return between(m.mNumOperand1, 0.01, 9.99) && places(m.mNumOperand1, 2) && !isWhole(m.mNumOperand2); }},
        {150, {1}, 11, [](const M& m, int) { return between(m.mNumOperand2, 0.001, 9.999) && places(m.mNumOperand2, 3) && !isWhole(m.mNumOperand1); }},
        {180, {2}, 11, [](const M& m, int) { return between(m.mNumOperand1, 0.001, 99.999) && places(m.mNumOperand1, 3); }},
        {143, {0}, 12, [](const M& m, int) { return m.mNumResult > 0 && places(m.mNumResult, 2); }},
        {151, {1}, 12, [](const M& m, int) { return m.mNumResult > 0 && places(m.mNumResult, 3); }},
        {181, {2}, 12, [](const M& m, int) { return m.mNumResult > 0 && between(m.mNumOperand1, 0, 99.999); }},
        {153, {0, 1}, 13,
         [](const M& m, int r) { return places(m.mNumOperand1, r + 1) && isWhole(m.mNumOperand2) && between(m.mNumOperand2, 1, 9); }},
        {154, {0, 1}, 13, [](const M& m, int r) { return places(m.mNumOperand1, r + 1) && places(m.mNumOperand2, r + 1); }},
        {182, {2}, 13, [](const M& m, int) { return places(m.mNumOperand1, 2) && places(m.mNumResult, 4); }},
        {152, {2}, 13,
         [](const M& m, int) {
             const double b = m.mNumOperand2;
             // digits never ending in 0 and at least one decimal place: a is never whole
             return (b == 10 || b == 100 || b == 1000 || b == 10000) && places(m.mNumResult, 5) &&
                    places(m.mNumOperand1, 5) && !isWhole(m.mNumOperand1);
         }},
        {183, {2}, 13, [](const M& m, int) { return places(m.mNumResult, 5); }},
        {155, {2}, 14, [](const M& m, int) { return places(m.mNumResult, 5) && places(m.mNumOperand1, 4); }},
        {184, {2}, 14, [](const M& m, int) { return places(m.mNumResult, 5); }},
        {156, {2}, 14, [](const M& m, int) { return places(m.mNumResult, 2) && m.mNumResult > 0; }},
        {157, {0, 1}, 14, [](const M& m, int) { return m.mNumResult >= 0.2 && places(m.mNumOperand1, 2); }},
        {185, {2}, 14, [](const M& m, int) { return m.mNumResult >= 0.2 && places(m.mNumOperand2, 2); }},
        {196, {0, 1, 2, 3}, 11,
         [](const M& m, int r) {
             const int n[] = {10, 20, 100, 1000};
             // The limits apply to the size without the sign, so -10 is allowed in range 0. An
             // operand of 0 is not.
             return std::fabs(m.mNumOperand1) <= n[r] && std::fabs(m.mNumOperand2) <= n[r] && m.mNumOperand1 != 0 &&
                    m.mNumOperand2 != 0;
         }},
        {197, {0, 3}, 12, [](const M& m, int r) { return std::fabs(m.mNumOperand2) <= (r ? 1000 : 10); }},
        {198, {0, 1, 2, 3}, 13,
         [](const M& m, int r) {
             const int n[] = {10, 20, 50, 100};
             return std::fabs(m.mNumOperand1) <= n[r] && std::fabs(m.mNumOperand2) <= n[r];
         }},
        {199, {0, 1, 2}, 14,
         [&](const M& m, int r) {
             const int n[] = {20, 100, 1000};
             // A quotient of at least 1 in size also rules out a dividend of 0, which the
             // divisibility test alone would let through.
             return divisible(m) && std::fabs(m.mNumOperand1) <= n[r] && std::fabs(m.mNumResult) >= 1;
         }},
        {215, {0, 1, 4}, 11,
         [](const M& m, int r) {
             // The slot must be 0 even when type 3 asks for mixed slots: this mode sets the hidden
             // part itself. Both addends are at least 1, so the smallest sum is 2.
             return m.mTaskType == 0 && between(m.mNumResult, 2, r == 0 ? 6 : 10) && m.mNumOperand1 >= 1 &&
                    m.mNumOperand2 >= 1;
         }},
        {217, {1}, 11, [](const M& m, int) { return m.mTaskType == 2 && m.mNumResult <= 10; }},
        {220, {1}, 12,
         [](const M& m, int) { return m.mTaskType == 2 && between(m.mNumOperand1, 2, 10) && m.mNumResult >= 1; }},
        {224, {2, 3}, 12, [](const M& m, int) { return m.mTaskType == 0 && m.mNumOperand1 <= 20 && m.mNumResult >= 1; }},
        {229, {3}, 11, [](const M& m, int) { return m.mTaskType == 2 && m.mNumResult <= 100; }},
        {231, {0}, 12, [](const M& m, int) { return m.mTaskType == 1 && m.mNumOperand1 <= 20; }},
        {241, {0, 1}, 13,
         [](const M& m, int r) { return m.mNumOperand1 == 9 && between(m.mNumOperand2, 1, r ? 12 : 10); }},
        {253, {0, 1}, 13,
         [](const M& m, int r) { return m.mNumOperand2 == 9 && between(m.mNumOperand1, 1, r ? 12 : 10); }},
        {263, {2}, 13, [](const M& m, int) { return m.mNumOperand1 == 1 && between(m.mNumOperand2, 1, 10); }},
        {282, {2}, 13, [](const M& m, int) { return m.mNumOperand2 == 10 && between(m.mNumOperand1, 1, 10); }},
        {257, {0, 1}, 13,
         [](const M& m, int r) { return m.mTaskType == 0 && m.mNumResult <= (r ? 100 : 50) && m.mNumResult >= 1; }},
        {259, {1}, 13, [](const M& m, int) { return m.mTaskType == 2 && m.mNumResult <= 100; }},
        {260, {0}, 14, [&](const M& m, int) { return m.mTaskType == 0 && divisible(m) && m.mNumOperand1 <= 50; }},
        {262, {1}, 14, [&](const M& m, int) { return m.mTaskType == 2 && divisible(m) && m.mNumOperand1 <= 100; }},
    };
    M m(false);
    for (const Row& row : rows) {
        for (int range : row.ranges) {
            // 0 asks for a hidden result and 3 for a slot drawn anew for each task. The second run
            // shows whether a mode's numbers keep their bounds whichever part is hidden.
            for (int type : {0, 3}) {
                drawAndCheck<M>(
                    m, row.mode, type, range, 2000,
                    [&](const M& t) -> std::string {
                        // The sign comes first because adds_up chooses its operation by it; a
                        // wrong sign would otherwise be reported as wrong arithmetic. The mode's
                        // own bounds come last, and an empty string means the task passed.
                        if (t.mOperatorSign != row.sign) return "sign " + show(t);
                        if (!adds_up(t)) return "does not add up: " + show(t);
                        if (row.sign == 14 && t.mNumOperand2 == 0) return "divides by 0: " + show(t);
                        if (!row.holds(t, range)) return "breaks the mode's bounds: " + show(t);
                        return {};
                    },
                    [](const M& t) { return TaskTuple{t.mNumOperand1, t.mNumOperand2, t.mNumResult, double(t.mTaskMode)}; });
            }
        }
    }
}

TEST(ThreeNumbersManager, EdgeCasesOfTheRules) {
    M m(false);
    // Mode 126 never shows a dividend of 10; 128 at index 0 with b = 99 gives 198 or 297.
    std::set<double> dividends128;
    pf::seedRandom(3);
    m.startLevel(126, 0, 0);
    for (int i = 0; i < 3000; ++i) {
        m.step3GenerateTask();
        ASSERT_NE(m.mNumOperand1, 10);
    }
    m.startLevel(128, 0, 0);
    for (int i = 0; i < 20000; ++i) {
        m.step3GenerateTask();
        // 99 itself lies below the smallest dividend of 101 and 396 above the limit of 300, which
        // leaves 2 x 99 and 3 x 99. Divisors have two digits, so 99 is one of up to 90 values and
        // many draws are needed to see both dividends.
        if (m.mNumOperand2 == 99) dividends128.insert(m.mNumOperand1);
    }
    EXPECT_EQ(dividends128, (std::set<double>{198, 297}));

    // Signed operands: both negative in about 25 %, only a in 25 %, only b in 35 %, neither in 15 %.
    std::map<int, int> signs;
    m.startLevel(196, 0, 3);
    for (int i = 0; i < 20000; ++i) {
        m.step3GenerateTask();
        // Packs the two signs into one key: a negative adds 2 and b negative adds 1, so -3 and 4
        // count under 2.
        ++signs[(m.mNumOperand1 < 0) * 2 + (m.mNumOperand2 < 0)];
    }
    // The tolerance of 0.02 is 400 tasks out of 20000. Chance alone moves these counts by roughly
    // 70, so a failure points to changed probabilities and not to the seed.
    EXPECT_NEAR(signs[3] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(signs[2] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(signs[1] / 20000.0, 0.35, 0.02);
    EXPECT_NEAR(signs[0] / 20000.0, 0.15, 0.02);

    // Type 3: each slot about a third of the tasks; mode 215 hides the result whatever the type.
    std::map<int, int> slots;
    m.startLevel(125, 3, 0);
    for (int i = 0; i < 9000; ++i) {
        m.step3GenerateTask();
        ++slots[m.mTaskType];
    }
    for (int s : {0, 1, 2}) EXPECT_NEAR(slots[s] / 9000.0, 1 / 3.0, 0.03);
    m.startLevel(215, 2, 0);
    std::set<double> sums;
    for (int i = 0; i < 2000; ++i) {
        m.step3GenerateTask();
        EXPECT_EQ(m.mTaskType, 0);
        // Makes one number of the ordered pair, so 2 + 3 gives 203 and 3 + 2 gives 302. A sum s
        // has s - 1 such pairs, and 1 + 2 + 3 + 4 + 5 makes the 15 expected below.
        sums.insert(m.mNumOperand1 * 100 + m.mNumOperand2);
    }
    EXPECT_EQ(sums.size(), 15u);  // sums 2 to 6 with both addends at least 1
    // Mode 131 draws once against 0.3 and 0.66: thousands in 34 % of tasks, and above
    // 1200 only thousands of k = 2 to 12 (two fresh draws would give 0.7 x 0.34).
    int aboveTwelveHundred = 0;
    m.startLevel(131, 0, 0);
    for (int i = 0; i < 20000; ++i) {
        m.step3GenerateTask();
        aboveTwelveHundred += m.mNumResult > 1200;
    }
    // One of the twelve multipliers, k = 1, gives 1000 and is not counted, hence 11/12 of 0.34,
    // about 0.312. With two separate draws the share would be about 0.218, far outside the
    // tolerance.
    EXPECT_NEAR(aboveTwelveHundred / 20000.0, 0.34 * 11 / 12, 0.02);
}

TEST(ThreeNumbersManager, ModesWithoutRulesDrawNothingAndTheLoaderRefusesThem) {
    // 182 and 185 are the counterpart: modes close by in number that do have rules, so a check by
    // a plain number range would not pass.
    EXPECT_FALSE(M::servesMode(178));
    EXPECT_FALSE(M::servesMode(179));
    EXPECT_TRUE(M::servesMode(182));
    EXPECT_TRUE(M::servesMode(185));
    M m(false);
    m.startLevel(178, 0, 0);
    m.step3GenerateTask();  // returns, with nothing in the ring
    // The ring holds the tasks that must not be repeated. An entry here would mean that a task was
    // recorded although none was drawn.
    EXPECT_TRUE(m.dontRepeatList().empty());
    // Reached through game type 36 the conversions install nothing.
    EXPECT_EQ(GameManagerLoader::familyFor(36, 178), nullptr);
    EXPECT_EQ(GameManagerLoader::familyFor(37, 179), nullptr);
}

// Judging: the written number with its minus and comma, in either decimal notation
// (the recogniser reports the decimal sign's place, whichever sign was written).
TEST(ThreeNumbersManager, JudgesTheWrittenNumberWithMinusAndComma) {
    M m(false);
    m.startLevel(197, 1, 0);
    struct Case {
        // The number in the hidden slot, the recogniser's array and the expected verdict. In the
        // array, entries 1 to 6 are digits with -1 for unused places, entry 7 is 1 for a minus,
        // and entry 8 counts the digits before the comma or is -1 without one. So 0, 0, 7 with a 1
        // at the end reads 0,07.
        double hidden;
        AnswerArray written;
        bool right;
    } cases[] = {
        {-5, {0, 5, -1, -1, -1, -1, -1, 1, -1}, true},
        {-5, {0, 5, -1, -1, -1, -1, -1, 0, -1}, false},
        {5, {0, 5, -1, -1, -1, -1, -1, 1, -1}, false},
        {5, {0, 5, 0, -1, -1, -1, -1, 0, 1}, true},    // 5,0
        {12, {0, 1, 2, -1, -1, -1, -1, 0, 1}, false},  // 1,2
        {1.2, {0, 1, 2, -1, -1, -1, -1, 0, 1}, true},
        {0.07, {0, 0, 0, 7, -1, -1, -1, 0, 1}, true},
        {10, {0, 10, -1, -1, -1, -1, -1, 0, -1}, false},  // an unreadable sign is never 10
        {10, {0, 1, 10, -1, -1, -1, -1, 0, -1}, false},
        {100, {0, 10, 0, -1, -1, -1, -1, 0, -1}, false},
    };
    for (const Case& c : cases) {
        m.mTaskType = 1;
        // Just the hidden operand is replaced; the rest of the task is not made to fit, because
        // the answer is compared with the hidden number itself.
        m.mNumOperand2 = c.hidden;
        EXPECT_EQ(m.step4ProcessAnswer(c.written), c.right) << c.hidden;
    }
}

}  // namespace

namespace {

// A hidden right operand of the signed modes: the written answer is drawn in
// brackets exactly when it is negative, green when right and red otherwise.
TEST(ThreeNumbersManager, WrittenRightOperandInBracketsWhenNegative) {
    ThreeNumbersManager m(true);
    pf::seedRandom(4);
    m.startLevel(197, 1, 0);
    m.step3GenerateTask();
    m.mNumOperand2 = -5;
    // Keeps the task true for the new operand: a - (-5) = a + 5.
    m.mNumResult = m.mNumOperand1 + 5;
    ThreeNumbersRenderer& r = *m.mNativeTaskRenderer;
    r.step4PrepareConfiguredTaskForDisplay();
    // The emptied slot keeps the brackets of the shown -5: a question mark stands in them.
    r.step8SetAnswerValue(Answer::notRecognised(), true);
    EXPECT_EQ(r.mOperand2->drawnCodes().front(), Operand::BRACKET_LEFT);

    const AnswerArray minusFive{0, 5, -1, -1, -1, -1, -1, 1, -1};
    EXPECT_TRUE(m.step4ProcessAnswer(minusFive));
    EXPECT_EQ(r.mOperand2->drawnCodes(), (std::vector<int>{Operand::BRACKET_LEFT, Operand::MINUS_GREEN, 35, Operand::BRACKET_RIGHT}));  // green 5
    EXPECT_EQ(r.mOperand2->mCurrentColor, Operand::COLOR_GREEN);
    const AnswerArray five{0, 5, -1, -1, -1, -1, -1, 0, -1};
    // The brackets follow the sign of what was written, not of the hidden number: 5 for -5 loses
    // them, and further down -3 for 3 gets them although it is wrong.
    EXPECT_FALSE(m.step4ProcessAnswer(five));
    EXPECT_EQ(r.mOperand2->drawnCodes(), (std::vector<int>{25}));  // a red 5, no brackets
    EXPECT_EQ(r.mOperand2->mCurrentColor, Operand::COLOR_RED);
    m.mNumOperand2 = 3;
    EXPECT_FALSE(m.step4ProcessAnswer({0, 3, -1, -1, -1, -1, -1, 1, -1}));
    EXPECT_EQ(r.mOperand2->drawnCodes().front(), Operand::BRACKET_LEFT);
}

}  // namespace
