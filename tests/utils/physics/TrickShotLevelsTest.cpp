/*
 * Checks the trick-shot level rules: difficulty from progress, the placing of bars, the tutorial
 * level and the turning of a bar by finger. The generator takes its random source as a function,
 * so a test can pass a seeded stream for repeatable levels or a constant to force a crowded
 * canvas. Base levels are checked by their ranges and distances over many seeds, not by exact
 * layouts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "utils/physics/trick_shot/TrickShotLevels.h"

using namespace trick_levels;

namespace {
// The returned function shares ownership of the engine, so the engine outlives this call and
// copies of the function continue one stream. Values lie in [0, 1).
TrickShotLevelGenerator::Random seeded(uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}
}  // namespace

TEST(TrickShotLevels, DifficultyFollowsTheProgressBar) {
    // green markers: up to 14 markers, 15 to 20, 21 or more
    const int table[12][3] = {{1, 1, 2}, {1, 1, 2}, {1, 2, 3}, {2, 3, 4}, {2, 4, 5}, {3, 4, 5},
                              {3, 5, 6}, {4, 5, 6}, {4, 6, 7}, {5, 6, 7}, {5, 7, 7}, {6, 7, 7}};
    for (int p = 0; p < 14; ++p) {
        // The table ends at row 11, which also serves 12 and 13 green markers.
        const int* row = table[std::min(p, 11)];
        // Totals 14, 15, 20 and 21 lie on the two borders between the columns.
        EXPECT_EQ(difficulty(p, 14), row[0]) << p;
        EXPECT_EQ(difficulty(p, 15), row[1]) << p;
        EXPECT_EQ(difficulty(p, 20), row[1]) << p;
        EXPECT_EQ(difficulty(p, 21), row[2]) << p;
    }
}

TEST(TrickShotLevels, FreeTestRejectsOnlyCornersStrictlyInside) {
    // The box is given as place and size, so it spans 100 to 200 on both axes.
    std::vector<Box> boxes{{100, 100, 100, 100}};
    struct Case {
        double x0, y0, x1, y1;
        bool free;
    } cases[] = {
        {200, 100, 300, 200, true},   // touching edges
        {0, 0, 100, 100, true},       // touching at a corner
        {150, 150, 250, 250, false},  // its corner inside the box
        {50, 50, 250, 250, false},    // the box inside it
        {120, 50, 180, 250, true},    // crossing without a corner inside either
        {300, 300, 400, 400, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(freeFromCollision(boxes, c.x0, c.y0, c.x1, c.y1), c.free) << c.x0 << "," << c.y0;
}

TEST(TrickShotLevels, BaseLevelsKeepTheirItemsApartOverManySeeds) {
    // Indexed by difficulty; entry 0 is unused because difficulties start at 1. Two corner bars
    // and at most ten random ones give the 12 at difficulty 7.
    const int atMost[] = {0, 5, 6, 7, 8, 9, 10, 12};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // One generator makes all seven levels of a seed, so anything left from the previous level
        // would show in the checks below.
        TrickShotLevelGenerator generator(seeded(seed));
        for (int d = 1; d <= 7; ++d) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " difficulty " << d);
            Level level = generator.createBaseLevel(d);
            EXPECT_GE(level.targetX, 392);
            EXPECT_LT(level.targetX, 888);
            EXPECT_GE(level.targetY, 197);
            EXPECT_LT(level.targetY, 383);
            EXPECT_EQ(level.blockerWidth, 580);
            ASSERT_GE(level.bars.size(), 2u);
            EXPECT_LE(int(level.bars.size()), atMost[d]);
            // One box for each bar plus two more; boxes kept from an earlier level would raise the
            // count.
            EXPECT_EQ(generator.mLevelBoxes.size(), level.bars.size() + 2);
            const Bar& right = level.bars[0];
            const Bar& left = level.bars[1];
            // The first two bars have ranges of their own in the lower corners, mirrored about x =
            // 640. The loop below therefore skips them when it checks the random bars' ranges.
            EXPECT_TRUE(right.x >= 1010 && right.x < 1195 && right.y >= 575 && right.y < 715);
            EXPECT_TRUE(left.x >= 85 && left.x < 270 && left.y >= 575 && left.y < 715);
            for (size_t i = 0; i < level.bars.size(); ++i) {
                const Bar& b = level.bars[i];
                EXPECT_GE(b.angle, 0);
                EXPECT_LT(b.angle, 180);
                EXPECT_EQ(b.oldAngle, b.angle);
                for (size_t j = 0; j < i; ++j) {
                    // A bar of any angle stays within 75 of its centre: 155 apart on one axis.
                    const Bar& o = level.bars[j];
                    EXPECT_TRUE(std::abs(b.x - o.x) >= 155 || std::abs(b.y - o.y) >= 155) << i << " " << j;
                }
                if (i < 2) continue;
                EXPECT_GE(b.x, 85);
                EXPECT_LT(b.x, 1195);
                EXPECT_GE(b.y, 85);
                EXPECT_LT(b.y, 705);
                EXPECT_TRUE(freeFromCollision(generator.mExclusionBoxes, b.x - 75, b.y - 75, b.x + 75, b.y + 75));
                EXPECT_TRUE(std::abs(b.x - level.targetX) >= 127 || std::abs(b.y - level.targetY) >= 127);
            }
        }
    }
}

TEST(TrickShotLevels, CrowdedCanvasGivesFewerBarsAndEnds) {
    // Every candidate lands on the same place, across the blocker's box: none is free.
    int draws = 0;
    TrickShotLevelGenerator generator([&draws] { ++draws; return 0.5; });
    Level level = generator.createBaseLevel(7);
    // Only the corner bars remain, as they are placed without the search for a free spot.
    EXPECT_EQ(level.bars.size(), 2u);
    // target 2, corner bars 2 x 3, ten random bars of 100 candidates with 2 draws each
    EXPECT_EQ(draws, 2 + 6 + 10 * TrickShotLevelGenerator::RANDOM_BAR_TRIES * 2);
}

TEST(TrickShotLevels, TutorialAndTheSlotLimit) {
    TrickShotLevelGenerator generator(seeded(3));
    Level level = generator.addVeryFirstLevel();
    EXPECT_EQ(level.targetX, 800);
    EXPECT_EQ(level.targetY, 300);
    EXPECT_EQ(level.blockerWidth, 360);
    ASSERT_EQ(level.bars.size(), 1u);
    EXPECT_EQ(level.bars[0].x, 100);
    EXPECT_EQ(level.bars[0].y, 600);
    EXPECT_EQ(level.bars[0].angle, -45);
    // Unlike in base levels, oldAngle differs from angle here; 55 is also the angle that
    // tutorialSnap returns.
    EXPECT_EQ(level.bars[0].oldAngle, 55);
    // The tutorial bar already fills one slot, so MAX_BARS - 1 more fit. They lie one unit apart,
    // which shows that addBar itself doesn't test for overlap.
    for (int i = 1; i < MAX_BARS; ++i) EXPECT_TRUE(generator.addBar(100 + i, 100, 10));
    EXPECT_FALSE(generator.addBar(50, 50, 10));
    EXPECT_EQ(int(generator.level().bars.size()), MAX_BARS);
}

TEST(TrickShotLevels, TutorialSnapTable) {
    // Half turns don't matter: 235, -125, 415 and -305 all equal 55 modulo 180. The limits 50 and
    // 60 are outside, and 421 and -311 reduce to 61 and 49, so they don't snap.
    struct Case {
        double angle;
        bool snaps;
    } cases[] = {{52, true}, {55, true}, {59.9, true}, {60, false}, {50, false},  {235, true},
                 {-125, true}, {415, true}, {-305, true}, {421, false}, {-311, false}, {145, false}};
    for (const Case& c : cases) {
        auto snapped = tutorialSnap(c.angle);
        EXPECT_EQ(snapped.has_value(), c.snaps) << c.angle;
        if (snapped) {
            // The result is 55 itself, not the nearest equivalent: 235 also gives 55.
            EXPECT_EQ(*snapped, 55);
        }
    }
}

TEST(TrickShotLevels, BarTurnsWithTheFingerAndAddsUp) {
    // Grabbed at the right end; the finger goes a quarter turn round the centre.
    BarTurn turn = BarTurn::start(0.3, 400, 300, 475, 300);
    EXPECT_NEAR(turn.angleAt(475, 300), 0.3, 1e-12);
    // With y pointing down, going from the right end to the point below the centre adds a quarter
    // turn.
    EXPECT_NEAR(turn.angleAt(400, 375), 0.3 + M_PI / 2, 1e-12);
    // A second turn starts from where the first left the bar.
    BarTurn again = BarTurn::start(turn.angleAt(400, 375), 400, 300, 400, 375);
    // The finger stops just below the centre line because an atan2 angle jumps from pi to -pi
    // there. The tiny offset turns the bar by about 1.3e-6 rad less, hence the wider tolerance.
    EXPECT_NEAR(again.angleAt(325, 300.0001), 0.3 + M_PI, 1e-5);
}
