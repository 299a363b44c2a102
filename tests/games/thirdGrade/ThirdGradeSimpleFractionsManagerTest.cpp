/*
 * Draws thousands of tasks for two modes and four ranges and checks the rules each one must keep,
 * then checks how typed answers are judged. The left fraction is the expanded one on show, and the
 * right one is its reduced answer. The second test sets both fractions by hand, so judging is
 * checked apart from the random draws. The generator test fixes the random seed first, so a
 * failure can be repeated.
 */
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>

#include "platform/Random.h"

namespace {

using Int = int64_t;
Int I(double v) { return static_cast<Int>(v); }

TEST(ThirdGradeSimpleFractionsManager, ShownFractionsAreNeverInLowestTerms) {
    pf::seedRandom(186);
    for (int mode : {85, 186}) {
        for (int range = 0; range < 4; ++range) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " range " << range);
            ThirdGradeSimpleFractionsManager m(false);
            m.startLevel(mode, 0, range);
            // Ranges 0 to 3 allow shown denominators up to 10, 20, 50 and 100. The expansion is at
            // least 2, so the answer's denominator can reach only half of that, which is 5 for
            // range 0.
            const Int M = range == 3 ? 100 : range == 2 ? 50 : range == 1 ? 20 : 10;
            std::deque<TaskTuple> recent;
            Int largestAnswerDen = 0;
            for (int i = 0; i < 3000; ++i) {
                m.step3GenerateTask();
                const Fraction &shown = m.mLeftFraction, &answer = m.mRightFraction;
                const Int st = I(shown.mValueTop), sb = I(shown.mValueBottom);
                const Int at = I(answer.mValueTop), ab = I(answer.mValueBottom);
                EXPECT_EQ(shown.mValueLeft + answer.mValueLeft, 0);
                EXPECT_LE(sb, M);
                EXPECT_GE(ab, 2);
                EXPECT_LE(ab, M / 2);
                EXPECT_TRUE(at >= 1 && at < ab);
                EXPECT_EQ(std::gcd(at, ab), 1);
                // The same value, expanded by a whole number of at least 2.
                EXPECT_EQ(st * ab, at * sb);
                EXPECT_GE(sb / ab, 2);
                EXPECT_EQ(sb % ab, 0);
                largestAnswerDen = std::max(largestAnswerDen, ab);
                TaskTuple tuple{shown.mValueTop, shown.mValueBottom};
                // Top and bottom are compared as shown, so 2/4 and 3/6 count as different tasks
                // although both reduce to 1/2.
                for (const auto& t : recent) ASSERT_NE(t, tuple);
                recent.push_back(tuple);
                if (recent.size() > 3) recent.pop_front();
                EXPECT_FALSE(m.mCurrentAnswerTopEntered || m.mCurrentAnswerBottomEntered);
                // Stops at the first bad draw, as the remaining thousands would only repeat the
                // message.
                if (HasFailure()) return;
            }
            // The limit must also be reached, or a generator that drew only small denominators
            // would pass.
            EXPECT_EQ(largestAnswerDen, M / 2);
            EXPECT_EQ(m.redrawBoundHits(), 0u);
        }
    }
}

TEST(ThirdGradeSimpleFractionsManager, OnlyTheExactReducedPairIsRight) {
    ThirdGradeSimpleFractionsManager m(false);
    m.startLevel(186, 0, 0);
    m.mLeftFraction.setFration(6, 8);
    m.mRightFraction.setFration(3, 4);
    const struct {
        bool topEntered, bottomEntered;
        double top, bottom;
        bool right;
    } cases[] = {
        {true, true, 3, 4, true},   {true, true, 6, 8, false},  {true, true, 9, 12, false},
        {true, true, 4, 3, false},  {true, false, 3, 4, false}, {false, true, 3, 4, false},
        {true, true, 3.0, 4.0, true},  // "3,0" written with a comma is still 3
    };
    // The numbers alone are not enough: 3 and 4 with one part not entered must still be wrong.
    for (const auto& c : cases) {
        m.mCurrentAnswerTop = c.top;
        m.mCurrentAnswerBottom = c.bottom;
        m.mCurrentAnswerTopEntered = c.topEntered;
        m.mCurrentAnswerBottomEntered = c.bottomEntered;
        EXPECT_EQ(m.step4ProcessAnswer({}), c.right) << c.top << "/" << c.bottom;
    }
}

}  // namespace
