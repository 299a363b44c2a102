/*
 * Draws thousands of decimal-to-fraction tasks and checks them against the limits of their mode
 * and range, then judges hand-written answers to two fixed decimals. The drawing test works on the
 * manager's fields right after step3GenerateTask. The judging test sets the result itself, stores
 * answer parts and calls step4ProcessAnswer, with no screen involved.
 */
#include "games/generic/NumbersToFractionsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "platform/Random.h"

namespace {

TEST(NumbersToFractionsManager, DecimalsFollowTheirModeAndRange) {
    const struct {
        int mode, range, maxWhole, denominator;
    } rules[] = {{89, 0, 9, 100}, {89, 3, 9, 100}, {145, 0, 9, 100}, {145, 1, 99, 1000}, {158, 0, 99, 1000}};
    // A fixed seed makes the draws the same on each run, so a failure can be reproduced.
    pf::seedRandom(89);
    for (const auto& rule : rules) {
        SCOPED_TRACE(testing::Message() << "mode " << rule.mode << " range " << rule.range);
        NumbersToFractionsManager m(false);
        m.startLevel(rule.mode, 0, rule.range);
        std::deque<TaskTuple> recent;
        int tens = 0;
        for (int i = 0; i < 3000; ++i) {
            m.step3GenerateTask();
            const Fraction& f = m.mResultFraction;
            EXPECT_TRUE(m.mWithLeftInput);
            EXPECT_EQ(f.mValueBottom, rule.denominator);
            EXPECT_TRUE(f.mValueLeft >= 0 && f.mValueLeft <= rule.maxWhole);
            // A numerator from 1 to denominator - 1 keeps the decimal from being whole; 0 over 100
            // would show a plain integer.
            EXPECT_TRUE(f.mValueTop >= 1 && f.mValueTop < rule.denominator);
            tens += std::fmod(f.mValueTop, 10) == 0;
            // The shown decimal is the fraction's value, rounded to 6 places.
            EXPECT_EQ(m.mNumOperand, TaskManagerScaffold::round6(f.mValueLeft + f.mValueTop / f.mValueBottom));
            EXPECT_NE(m.mNumOperand, std::trunc(m.mNumOperand));  // never whole
            TaskTuple tuple{f.mValueLeft, f.mValueTop, f.mValueBottom};
            // A task must differ from the four before it. Comparing the parts is enough to compare
            // values, because the denominator is fixed within a rule.
            for (const auto& t : recent) ASSERT_NE(t, tuple);
            recent.push_back(tuple);
            if (recent.size() > 4) recent.pop_front();
        }
        EXPECT_GT(tens, 3000 / 20);  // the multiples of ten are drawn on purpose
        EXPECT_EQ(m.redrawBoundHits(), 0u);
    }
}

TEST(NumbersToFractionsManager, AnyEqualFractionIsRight) {
    NumbersToFractionsManager m(false);
    m.startLevel(89, 0, 0);
    m.mResultFraction.setFration(30, 100, 0);  // 0,3
    // Clears the earlier answer first, so a part left out of the list counts as not written rather
    // than keeping its last value.
    auto judge = [&](std::initializer_list<std::pair<unsigned, double>> written) {
        m.clearAnswerParts();
        for (auto [part, v] : written) m.storePart(part, true, v);
        return m.step4ProcessAnswer({});
    };
    using P = FractionAnswerParts;
    EXPECT_TRUE(judge({{P::PART_TOP, 3}, {P::PART_BOTTOM, 10}}));
    // A written whole part of 0 changes nothing, but 0 alone, as in the next check, is no answer.
    EXPECT_TRUE(judge({{P::PART_TOP, 30}, {P::PART_BOTTOM, 100}, {P::PART_LEFT, 0}}));
    EXPECT_FALSE(judge({{P::PART_LEFT, 0}}));
    m.mResultFraction.setFration(5, 1000, 7);  // 7,005
    EXPECT_TRUE(judge({{P::PART_TOP, 1}, {P::PART_BOTTOM, 200}, {P::PART_LEFT, 7}}));
    // 7005/1000 carries the 7 in its numerator, so no whole part is needed; 5/1000 without the 7
    // is worth 0,005 and fails.
    EXPECT_TRUE(judge({{P::PART_TOP, 7005}, {P::PART_BOTTOM, 1000}}));
    EXPECT_FALSE(judge({{P::PART_TOP, 5}, {P::PART_BOTTOM, 1000}}));
    // Judging an answer through step4ProcessAnswer does not itself complete the task, not even
    // after the right answers above.
    EXPECT_FALSE(m.mCurrentTaskCompleted);
}

}  // namespace
