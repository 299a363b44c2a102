/*
 * Draws tasks that turn a fraction into a decimal and checks the fraction's form, the expected
 * number and how often the whole part is 0. A second test sets the expected number by hand and
 * judges written replies against it, so it depends on no draw.
 */
#include "games/generic/FractionsToNumbersManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>

#include "platform/Random.h"

namespace {

TEST(FractionsToNumbersManager, FractionsOfTenthsAndHundredths) {
    const struct {
        int mode, maxWhole;
        bool reduced;
    } rules[] = {{124, 9, true}, {146, 9, false}, {147, 9, true}, {159, 99, true}, {195, 99, true}};
    pf::seedRandom(124);
    for (const auto& rule : rules) {
        SCOPED_TRACE(testing::Message() << "mode " << rule.mode);
        FractionsToNumbersManager m(false);
        m.startLevel(rule.mode, 0, 0);
        std::deque<TaskTuple> recent;
        int zeroWhole = 0;
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            m.step3GenerateTask();
            const Fraction& f = m.mLOperandFraction;
            EXPECT_TRUE(f.mValueLeft >= 0 && f.mValueLeft <= rule.maxWhole);
            EXPECT_TRUE(f.mValueTop >= 1 && f.mValueTop < f.mValueBottom);
            // Reduced modes need lowest terms and a denominator that divides 100, such as 4 or 25,
            // so the decimal ends within two places. The other mode keeps tenths and hundredths as
            // they are, so 50/100 may stand.
            if (rule.reduced) {
                EXPECT_EQ(std::gcd(int64_t(f.mValueTop), int64_t(f.mValueBottom)), 1);
                EXPECT_EQ(100 % int64_t(f.mValueBottom), 0);
            } else {
                EXPECT_TRUE(f.mValueBottom == 10 || f.mValueBottom == 100);
            }
            EXPECT_EQ(m.mNumResult, TaskManagerScaffold::round6(f.mValueLeft + f.mValueTop / f.mValueBottom));
            zeroWhole += f.mValueLeft == 0;
            TaskTuple tuple{f.mValueLeft, f.mValueTop, f.mValueBottom};
            // The fraction is compared as written: 1/10 and 10/100 count as different tasks.
            for (const auto& t : recent) ASSERT_NE(t, tuple);
            recent.push_back(tuple);
            if (recent.size() > 3) recent.pop_front();
        }
        // This fits 15% forced zeros with the rest spread evenly over 0 to maxWhole: 0.235 for a
        // maximum of 9 and 0.1585 for 99.
        const double expectedZero = 0.15 + 0.85 / (rule.maxWhole + 1);
        EXPECT_NEAR(double(zeroWhole) / n, expectedZero, 0.03);
    }
}

// The last entry of a reply counts the digits before the comma: 1 turns the digits 0, 7 into 0,7,
// 0 turns them into ,07, and -1 means no comma was written.
TEST(FractionsToNumbersManager, JudgesTheWrittenDecimalByValue) {
    FractionsToNumbersManager m(false);
    m.startLevel(147, 0, 0);
    m.mNumResult = 0.07;
    EXPECT_TRUE(m.step4ProcessAnswer({0, 0, 0, 7, -1, -1, -1, 0, 1}));    // 0,07
    EXPECT_TRUE(m.step4ProcessAnswer({0, 0, 7, -1, -1, -1, -1, 0, 0}));   // ,07
    EXPECT_FALSE(m.step4ProcessAnswer({0, 0, 7, -1, -1, -1, -1, 0, 1}));  // 0,7
    EXPECT_FALSE(m.step4ProcessAnswer({0, 0, 0, 7, -1, -1, -1, 1, 1}));   // -0,07
    m.mNumResult = 0.5;
    EXPECT_TRUE(m.step4ProcessAnswer({0, 0, 5, 0, -1, -1, -1, 0, 1}));  // 0,50
    m.mNumResult = 3.75;
    EXPECT_TRUE(m.step4ProcessAnswer({0, 3, 7, 5, -1, -1, -1, 0, 1}));
    EXPECT_FALSE(m.step4ProcessAnswer({0, 3, 7, 5, -1, -1, -1, 0, -1}));  // no comma: 375
}

}  // namespace
