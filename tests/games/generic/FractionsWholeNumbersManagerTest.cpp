/*
 * Draws tasks that join a fraction and a whole number by multiplication or division, and checks
 * every mode against a table in all four ranges. Results are verified by cross-multiplying in
 * integers, so no rounding can hide a wrong fraction. A second test draws until one known task
 * with a whole result turns up, then answers it in two forms through the stored answer parts.
 */
#include "games/generic/FractionsWholeNumbersManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>

#include "platform/Random.h"

namespace {

using Int = int64_t;
Int I(double v) { return static_cast<Int>(v); }

// Fraction times k, fraction divided by k, and k divided by the fraction.
enum class Op { Mul, DivByK, KByFrac };
enum class Swap { Coin, Always, Never };

TEST(FractionsWholeNumbersManager, EveryModeFollowsItsTable) {
    const struct {
        int mode;
        Op op;
        Swap swap;
        bool board;
        // Largest denominator for ranges 0 to 3; outside mode 141 it also caps the whole number.
        int maxDen[4];
        bool mixed;
    } rules[] = {
        {141, Op::Mul, Swap::Coin, true, {10, 20, 20, 20}, false},
        {169, Op::Mul, Swap::Coin, true, {6, 10, 20, 20}, false},
        {171, Op::Mul, Swap::Coin, true, {6, 10, 20, 20}, true},
        {174, Op::DivByK, Swap::Never, false, {6, 10, 20, 20}, false},
        {175, Op::KByFrac, Swap::Always, true, {6, 10, 20, 20}, false},
        {192, Op::Mul, Swap::Coin, true, {6, 10, 20, 50}, true},
        {194, Op::DivByK, Swap::Never, true, {6, 10, 20, 50}, true},
    };
    pf::seedRandom(141);
    for (const auto& rule : rules) {
        for (int range = 0; range < 4; ++range) {
            SCOPED_TRACE(testing::Message() << "mode " << rule.mode << " range " << range);
            FractionsWholeNumbersManager m(false);
            m.startLevel(rule.mode, 0, range);
            const int M = rule.maxDen[range];
            std::deque<TaskTuple> recent;
            int swapped = 0, sawWhole = 0;
            const int n = 2000;
            for (int i = 0; i < n; ++i) {
                m.step3GenerateTask();
                const Fraction &F = m.mLOperandFraction, &Res = m.mResultFraction;
                const Int k = I(m.mNumOperand2), d = I(F.mValueBottom), w = I(F.mValueLeft), t = I(F.mValueTop);
                EXPECT_EQ(m.mOperatorSign, rule.op == Op::Mul ? 13 : 14);
                EXPECT_EQ(m.mWithLeftInput, rule.board);
                EXPECT_TRUE(d >= 2 && d <= M);
                EXPECT_TRUE(t >= 1 && t < d);
                // Only mixed modes may have a whole part, and it stays below the range's largest
                // denominator.
                EXPECT_TRUE(w >= 0 && w <= (rule.mixed ? M - 1 : 0));
                if (rule.mode == 141) {
                    EXPECT_TRUE(k >= 2 && k <= 9);
                } else {
                    EXPECT_TRUE(k >= 2 && k <= M);
                }
                // Improper, whole part 0, in lowest terms, and of the right value.
                EXPECT_EQ(Res.mValueLeft, 0);
                if (Res.mValueTop > 1) {
                    EXPECT_EQ(std::gcd(I(Res.mValueTop), I(Res.mValueBottom)), 1);
                }
                // p is the numerator with the whole part folded in: 2 3/4 gives 2 * 4 + 3 = 11.
                // Times 3 the result is 33/4, and the check compares 33 * 4 with 11 * 3 * 4, both
                // 132.
                const Int p = w * d + t, rt = I(Res.mValueTop), rb = I(Res.mValueBottom);
                switch (rule.op) {
                    case Op::Mul: EXPECT_EQ(rt * d, p * k * rb); break;
                    case Op::DivByK: EXPECT_EQ(rt * d * k, p * rb); break;
                    case Op::KByFrac: EXPECT_EQ(rt * p, k * d * rb); break;
                }
                // A proper fraction divided by k stays below 1, while a mixed one need not: 5 1/2
                // divided by 2 is 11/4.
                if (rule.op == Op::DivByK && !rule.mixed) {
                    EXPECT_LT(Res.mValueTop, Res.mValueBottom);
                }
                swapped += m.mSwapOperatorsOrder;
                sawWhole += w > 0;
                // The result identifies the task here, not its operands: 1/2 * 4 and 2/3 * 3 both
                // give 2 and may not fall within four tasks of each other.
                TaskTuple tuple{Res.mValueLeft, Res.mValueTop, Res.mValueBottom};
                for (const auto& x : recent) ASSERT_NE(x, tuple);
                recent.push_back(tuple);
                if (recent.size() > 4) recent.pop_front();
                // EXPECT failures don't stop a test, so this ends it at the first bad task instead
                // of reporting on thousands more.
                if (HasFailure()) return;
            }
            switch (rule.swap) {
                case Swap::Always: EXPECT_EQ(swapped, n); break;
                case Swap::Never: EXPECT_EQ(swapped, 0); break;
                case Swap::Coin:
                    // Of 2000 tasks, 801 to 1399 must be swapped.
                    EXPECT_GT(swapped, n * 4 / 10);
                    EXPECT_LT(swapped, n * 7 / 10);
                    break;
            }
            EXPECT_EQ(sawWhole > 0, rule.mixed);
            EXPECT_EQ(m.redrawBoundHits(), 0u);
        }
    }
}

TEST(FractionsWholeNumbersManager, WholeResultsAnswerAsTheWholePartAlone) {
    FractionsWholeNumbersManager m(false);
    m.startLevel(175, 0, 0);
    pf::seedRandom(2);
    bool found = false;
    for (int i = 0; i < 50000 && !found; ++i) {
        m.step3GenerateTask();
        // Waits for 6 divided by 1/6, which is 36; both 6s are the upper limit of range 0 in this
        // mode. The draw count is capped, so a task that never comes fails the assertion below
        // instead of looping forever.
        found = m.mNumOperand2 == 6 && m.mLOperandFraction.compareExact(1, 6);
    }
    ASSERT_TRUE(found);
    EXPECT_TRUE(m.mResultFraction.compareExact(36, 1));
    EXPECT_TRUE(m.mSwapOperatorsOrder);
    m.storePart(FractionAnswerParts::PART_LEFT, true, 36);
    // The reply is empty because the answer comes from the stored parts.
    EXPECT_TRUE(m.step4ProcessAnswer({}));
    // Without this the 36 stored as the left part would still be there when 72/2 is judged.
    m.clearAnswerParts();
    m.storePart(FractionAnswerParts::PART_TOP, true, 72);
    m.storePart(FractionAnswerParts::PART_BOTTOM, true, 2);
    EXPECT_TRUE(m.step4ProcessAnswer({}));
}

}  // namespace
