#include "utils/MyStats.h"

#include <gtest/gtest.h>

namespace {

TEST(MyStats, ShowsNothingInTheFirstSecondThenFramesAndMemory) {
    MyStats stats;
    for (unsigned t = 0; t <= 1000; t += 100) stats.onFrame(t);
    EXPECT_EQ(stats.statsText->text(), "");
    stats.onFrame(1001);
    const std::string shown = stats.statsText->text();
    // Eleven frames counted before the refresh, then memory now and at most.
    ASSERT_EQ(shown.rfind("11 ", 0), 0u) << shown;
    EXPECT_NE(shown.find('/'), std::string::npos) << shown;
    EXPECT_GT(stats.mem, 0);
    EXPECT_EQ(stats.memMax, stats.mem);
    EXPECT_EQ(stats.fps, 1u);
    // The next refresh only after another 1000 ms.
    stats.onFrame(2001);
    EXPECT_EQ(stats.statsText->text(), shown);
    stats.onFrame(2002);
    EXPECT_EQ(stats.statsText->text().rfind("2 ", 0), 0u) << stats.statsText->text();
}

TEST(MyStats, NumbersInTheirShortestForm) {
    EXPECT_EQ(MyStats::formatNumber(58.0), "58");
    EXPECT_EQ(MyStats::formatNumber(58.5), "58.5");
    EXPECT_EQ(MyStats::formatNumber(0), "0");
}

}  // namespace
