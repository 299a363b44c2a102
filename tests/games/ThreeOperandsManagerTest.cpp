/*
 * Draws tasks from the manager for every grade and mode in a table and checks each one against
 * bounds, sign and a recomputed result. Further tests measure how often operands come out
 * negative, judge hand-made answers against a result set from outside, and count which grade
 * claims a mode. In each of them a level is started first, because drawing and judging work on the
 * manager's own operand and result fields. Failure texts are built from those same fields.
 */
#include "games/ThreeOperandsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "WholeTaskProperties.h"

namespace {

using namespace wholetest;
using M = ThreeOperandsManager;
using G = M::Grade;

// The sign is printed as its raw number, in the same coding as the table below, so a failure text
// can be compared with its row directly.
std::string show(const M& m) {
    std::ostringstream s;
    s << m.mNumOperand1 << " [" << m.mOperatorSign << "] " << m.mNumOperand2 << " " << m.mNumOperand3 << " = "
      << m.mNumResult;
    return s.str();
}

TEST(ThreeOperandsManager, EveryModeKeepsItsBoundsAndResult) {
    struct Row {
        G grade;
        int mode;
        // Each index listed here is drawn separately and is also the argument handed to size, so
        // adding an index means checking that size has a bound for it.
        std::vector<int> ranges;
        int sign;
        std::function<double(int range)> size;  // largest magnitude of an operand
        bool decimals, signedOperands;
    } rows[] = {
        {G::First, 17, {0, 2}, 11, [](int) { return 10; }, false, false},
        {G::Second, 28, {2}, 11, [](int) { return 10; }, false, false},
        {G::Second, 33, {0, 1, 2, 3}, 11, [](int r) { return r == 0 ? 30 : r == 1 ? 50 : 99; }, false, false},
        {G::Third, 51, {0, 1, 2, 3, 5}, 11, [](int r) { return r == 0 ? 30 : r == 1 ? 50 : r == 2 ? 70 : 99; }, false, false},
        {G::Third, 52, {0, 3}, 11, [](int r) { return r == 0 ? 200 : 999; }, false, false},
        {G::Third, 67, {2}, 13, [](int) { return 9; }, false, false},
        {G::Third, 88, {0, 1}, 11, [](int r) { return r == 0 ? 9.9 : 9.99; }, true, false},
        {G::Third, 144, {0, 1}, 11, [](int r) { return r == 0 ? 9.9 : 9.99; }, true, false},
        {G::Fourth, 97, {2}, 13, [](int) { return 10; }, false, false},
        {G::Fourth, 200, {0, 1, 2, 4}, 11, [](int r) { return r == 0 ? 10 : r == 1 ? 20 : 100; }, false, true},
        {G::Fourth, 201, {0, 2}, 12, [](int r) { return r == 0 ? 10 : 100; }, false, true},
        {G::Fourth, 202, {0, 1, 3}, 13, [](int r) { return r == 0 ? 10 : 20; }, false, true},
    };
    for (const Row& row : rows) {
        M m(row.grade, false);
        for (int range : row.ranges) {
            drawAndCheck<M>(
                m, row.mode, 3, range, 2000,
                [&](const M& t) -> std::string {
                    // Returns a text naming the first broken rule, or an empty string when all of
                    // them hold.
                    if (t.mOperatorSign != row.sign) return "sign " + show(t);
                    const double a = t.mNumOperand1, b = t.mNumOperand2, c = t.mNumOperand3;
                    for (double v : {a, b, c}) {
                        const double mag = std::fabs(v);
                        // Whole-number rows accept magnitudes from 1 up to the bound, so a zero
                        // operand fails here.
                        if (mag > row.size(range) || (!row.decimals && (mag < 1 || !isWhole(v)))) return "bounds " + show(t);
                        // A decimal operand must have a real fractional part: 3.0 fails even
                        // though it is in range. Range 0 asks for one place, the others for two.
                        if (row.decimals && (isWhole(v) || !places(v, range == 0 ? 1 : 2) || v <= 0)) return "decimal " + show(t);
                        if (!row.signedOperands && v < 0) return "negative " + show(t);
                    }
                    // 11 adds, 12 takes both later operands from the first, 13 multiplies.
                    const double want = row.sign == 11 ? a + b + c : row.sign == 12 ? a - b - c : a * b * c;
                    // Binary sums of decimals can miss by the last bits, so the recomputed value
                    // is rounded before the exact comparison.
                    if (TaskManagerScaffold::round6(want) != t.mNumResult) return "result " + show(t);
                    return {};
                },
                [](const M& t) { return TaskTuple{t.mNumOperand1, t.mNumOperand2, t.mNumOperand3}; });
        }
    }
}

TEST(ThreeOperandsManager, SignedOperandsFollowTheThresholds) {
    M m(G::Fourth, false);
    pf::seedRandom(9);
    m.startLevel(200, 0, 2);
    std::map<int, int> pattern;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        m.step3GenerateTask();
        // Packs the three signs into one number: 4 for the first operand, 2 for the second, 1 for
        // the third. Pattern 5 means the first and third are negative.
        ++pattern[(m.mNumOperand1 < 0) * 4 + (m.mNumOperand2 < 0) * 2 + (m.mNumOperand3 < 0)];
    }
    EXPECT_NEAR(pattern[0] / double(n), 0.045, 0.01);  // all positive
    EXPECT_NEAR(pattern[7] / double(n), 0.15, 0.01);   // all negative
    // Patterns 4 to 7 are those with a negative first operand, so this is its share whatever the
    // other two do: about 20000 of 40000, give or take 600.
    EXPECT_NEAR((pattern[4] + pattern[5] + pattern[6] + pattern[7]) / double(n), 0.5, 0.015);
}

TEST(ThreeOperandsManager, DecimalSumsAreJudgedOnTheRoundedValue) {
    M m(G::Third, false);
    m.startLevel(88, 0, 0);
    // Overwrites the drawn task, so the replies below are judged against known numbers.
    m.mNumOperand1 = 1.1, m.mNumOperand2 = 2.2, m.mNumOperand3 = 3.3;
    m.mNumResult = TaskManagerScaffold::round6(1.1 + 2.2 + 3.3);
    EXPECT_TRUE(m.step4ProcessAnswer({0, 6, 6, -1, -1, -1, -1, 0, 1}));      // 6,6
    EXPECT_TRUE(m.step4ProcessAnswer({0, 6, 6, 0, -1, -1, -1, 0, 1}));       // 6,60
    EXPECT_FALSE(m.step4ProcessAnswer({0, 6, 6, -1, -1, -1, -1, 0, -1}));    // 66
    // Only the result changes here and the operands stay as they were, so the verdict has to come
    // from the result field. The minus flag in the next-to-last slot then decides between -8000
    // and 8000.
    m.mNumResult = -8000;
    EXPECT_TRUE(m.step4ProcessAnswer({0, 8, 0, 0, 0, -1, -1, 1, -1}));
    EXPECT_FALSE(m.step4ProcessAnswer({0, 8, 0, 0, 0, -1, -1, 0, -1}));
}

TEST(ThreeOperandsManager, EachGradeServesOnlyItsModes) {
    for (int mode = 0; mode <= 282; ++mode) {
        // Counts the grades that claim the mode. One is required for a mode of this family and
        // zero otherwise, so two grades sharing a mode would fail as well.
        int served = 0;
        for (G g : {G::First, G::Second, G::Third, G::Fourth}) served += M::servesMode(g, mode);
        const bool family = mode == 17 || mode == 28 || mode == 33 || mode == 51 || mode == 52 || mode == 67 ||
                            mode == 88 || mode == 144 || mode == 97 || (mode >= 200 && mode <= 202);
        EXPECT_EQ(served, family ? 1 : 0) << mode;
    }
    M m(G::First, false);
    m.startLevel(97, 0, 0);  // another grade's mode draws nothing
    m.step3GenerateTask();
    EXPECT_TRUE(m.dontRepeatList().empty());
}

}  // namespace
