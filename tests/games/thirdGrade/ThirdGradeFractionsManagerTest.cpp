/*
 * Draws third-grade fraction sums (mode 83) and differences (mode 84) and checks denominators,
 * reduced results and repetition for each of the four ranges. A second test waits for 1/2 + 1/2
 * and judges several written forms of the whole result through storePart and step4ProcessAnswer.
 */
#include "games/thirdGrade/ThirdGradeFractionsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>

#include "platform/Random.h"

namespace {

using Int = int64_t;
// Fraction fields are doubles, while std::gcd takes integers and the cross products below should
// be exact.
Int I(double v) { return static_cast<Int>(v); }

TEST(ThirdGradeFractionsManager, SumsAndDifferencesFollowTheRanges) {
    pf::seedRandom(83);
    for (int mode : {83, 84}) {
        for (int range = 0; range < 4; ++range) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " range " << range);
            ThirdGradeFractionsManager m(false);
            m.startLevel(mode, 0, range);
            EXPECT_EQ(m.mWithLeftInput, mode == 83);  // set by the level start
            const int M = range == 3 ? 100 : range == 2 ? 50 : range == 1 ? 20 : 10;
            std::deque<TaskTuple> recent;
            bool sawMixed = false;
            for (int i = 0; i < 2000; ++i) {
                m.step3GenerateTask();
                const Fraction &L = m.mLOperandFraction, &R = m.mROperandFraction, &Res = m.mResultFraction;
                EXPECT_EQ(m.mOperatorSign, mode == 83 ? 11 : 12);
                EXPECT_EQ(m.mWithLeftInput, mode == 83 && range == 3);
                EXPECT_EQ(L.mValueBottom, R.mValueBottom);
                const Int d = I(L.mValueBottom), a = I(L.mValueTop), b = I(R.mValueTop);
                // With denominator 2 the only proper operands are 1/2 and 1/2, whose sum is 1 and
                // whose difference is 0. That fits just the range whose sums may reach a whole.
                EXPECT_GE(d, (mode == 83 && range == 3) ? 2 : 3);
                EXPECT_LE(d, M);
                EXPECT_TRUE(a >= 1 && a < d && b >= 1 && b < d);
                EXPECT_EQ(L.mValueLeft + R.mValueLeft, 0);
                const Int p = I(Res.mValueLeft) * I(Res.mValueBottom) + I(Res.mValueTop);
                // Compares by cross multiplication, without division: for 3/8 + 1/8 = 1/2 both
                // sides are 8, from 1 x 8 and 4 x 2.
                EXPECT_EQ(p * d, (mode == 83 ? a + b : a - b) * I(Res.mValueBottom));
                if (mode == 84 || range != 3) {
                    // A proper fraction in lowest terms, never 0.
                    EXPECT_EQ(Res.mValueLeft, 0);
                    EXPECT_GE(Res.mValueTop, 1);
                    EXPECT_LT(Res.mValueTop, Res.mValueBottom);
                }
                // A numerator of 0 is left out because whole sums keep an unreduced denominator:
                // gcd(0, 4) is 4.
                if (Res.mValueTop > 1) {
                    EXPECT_EQ(std::gcd(I(Res.mValueTop), I(Res.mValueBottom)), 1);
                }
                sawMixed |= Res.mValueLeft > 0;
                TaskTuple tuple{Res.mValueLeft, Res.mValueTop, Res.mValueBottom};
                // Compared before it is added, so a result must differ from the four before it.
                for (const auto& t : recent) ASSERT_NE(t, tuple);
                recent.push_back(tuple);
                if (recent.size() > 4) recent.pop_front();
            }
            EXPECT_EQ(sawMixed, mode == 83 && range == 3);
            EXPECT_EQ(m.redrawBoundHits(), 0u);
        }
    }
}

TEST(ThirdGradeFractionsManager, WholeSumsKeepTheSquaredDenominatorAndJudgeByValue) {
    pf::seedRandom(1);
    ThirdGradeFractionsManager m(false);
    m.startLevel(83, 0, 3);
    bool found = false;
    for (int i = 0; i < 50000 && !found; ++i) {
        m.step3GenerateTask();
        found = m.mLOperandFraction.compareExact(1, 2) && m.mROperandFraction.compareExact(1, 2);
    }
    ASSERT_TRUE(found);
    // 1 0/4: the denominator is 2 x 2, not reduced to the operands' 2.
    EXPECT_TRUE(m.mResultFraction.compareExact(0, 4, 1));
    // The whole part 1 alone, and 2/2, are right.
    m.storePart(FractionAnswerParts::PART_LEFT, true, 1);
    EXPECT_TRUE(m.step4ProcessAnswer({}));
    // Without clearing, the whole part 1 would stay and the next answer would read 1 2/2.
    m.clearAnswerParts();
    m.storePart(FractionAnswerParts::PART_TOP, true, 2);
    m.storePart(FractionAnswerParts::PART_BOTTOM, true, 2);
    EXPECT_TRUE(m.step4ProcessAnswer({}));
    m.storePart(FractionAnswerParts::PART_BOTTOM, true, 3);
    EXPECT_FALSE(m.step4ProcessAnswer({}));
    // The wrong 2/3 also takes back the completion that 2/2 had set.
    EXPECT_FALSE(m.mCurrentTaskCompleted);
    // A new task forgets the parts.
    m.step3GenerateTask();
    EXPECT_FALSE(m.mCurrentAnswerTopEntered || m.mCurrentAnswerBottomEntered || m.mCurrentAnswerLeftEntered);
}

}  // namespace
