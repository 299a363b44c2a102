/*
 * Checks the generated gravity levels: difficulty from progress and bar length, the fixed
 * tutorial, the limits of random layouts, and replay from an equal random source. The first planet
 * in a level is the one that carries the target, and the helpers rely on that order. Randomness
 * comes in through a seeded function, so a failing layout can be produced again from its seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "utils/physics/gravity/GravityLevels.h"

using gravity_levels::Level;
using gravity_levels::Planet;

namespace {
constexpr double RAD_TO_DEG = 57.29577951308232;

GravityLevelGenerator::Random seeded(uint32_t seed) {
    // The engine is held by shared pointer so that copies of the returned function continue one
    // sequence instead of each restarting it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

double distance(const Planet& p, double x, double y) { return std::hypot(x - p.x, y - p.y); }

// The target stands in the target planet's atmosphere, clear of its core.
void expectTargetInAtmosphere(const Level& level) {
    const Planet& p = level.planets.front();
    double t = distance(p, level.target.x, level.target.y);
    // The atmosphere reaches a beyond the radius r. For r = 90 and a = 130 the target's distance
    // from the centre must lie from 139 to 193; the 1e-9 only absorbs rounding.
    EXPECT_GE(t, p.r + 49 - 1e-9);
    EXPECT_LT(t, p.r + p.a - 27 + 1e-9);
}

// Seen from the sling, the target hides right behind the planet's centre.
void expectTargetBehind(const Level& level) {
    const Planet& p = level.planets.front();
    double sx = 180, sy = 620;
    // Divided by the distance from sling to planet, this cross product is the target's offset from
    // the line through both, so 0 means exactly in line.
    double cross = (p.x - sx) * (level.target.y - sy) - (p.y - sy) * (level.target.x - sx);
    EXPECT_NEAR(cross / std::hypot(p.x - sx, p.y - sy), 0, 1e-6);
    // A target in front of the planet would also be in line; only the greater distance proves it
    // is behind.
    EXPECT_GT(std::hypot(level.target.x - sx, level.target.y - sy), std::hypot(p.x - sx, p.y - sy));
    // For the tutorial planet, 660 across and 220 up from the sling, the slope is 18.43 degrees
    // and the target's angle 71.57.
    double slope = std::atan2(std::abs(p.y - sy), std::abs(p.x - sx)) * RAD_TO_DEG;
    EXPECT_NEAR(level.target.angle, 90 - slope, 1e-9);
}

void expectInside(const Planet& p, double x0, double x1, double y0, double y1) {
    // The whole atmosphere has to fit in the area, not just the solid planet.
    double reach = p.r + p.a;
    EXPECT_GE(p.x - reach, x0 - 1e-9);
    EXPECT_LE(p.x + reach, x1 + 1e-9);
    EXPECT_GE(p.y - reach, y0 - 1e-9);
    EXPECT_LE(p.y + reach, y1 + 1e-9);
}
}  // namespace

TEST(GravityLevels, DifficultyFollowsTheProgressBar) {
    // Bars of 14 and 15 straddle the switch between the two columns. The long bar starts one step
    // harder but reaches 7 one step later, at progress 8.
    struct Case {
        int progress, shortBar, longBar;
    } cases[] = {{0, 1, 2}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 5},
                 {6, 6, 6}, {7, 7, 6}, {8, 7, 7}, {12, 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(gravity_levels::difficulty(c.progress, 10), c.shortBar) << c.progress;
        EXPECT_EQ(gravity_levels::difficulty(c.progress, 14), c.shortBar) << c.progress;
        EXPECT_EQ(gravity_levels::difficulty(c.progress, 15), c.longBar) << c.progress;
        EXPECT_EQ(gravity_levels::difficulty(c.progress, 26), c.longBar) << c.progress;
    }
}

TEST(GravityLevels, TutorialIsTheSameEveryTime) {
    GravityLevelGenerator generator(seeded(1));
    Level level = generator.tutorialLevel();
    ASSERT_EQ(level.planets.size(), 1u);
    const Planet& p = level.planets[0];
    EXPECT_EQ(p.x, 840);
    EXPECT_EQ(p.y, 400);
    EXPECT_EQ(p.r, 90);
    // The tutorial sets its own depth: the rule for random planets would give 80 + 1.4 * 40 = 136
    // for this radius.
    EXPECT_EQ(p.a, 130);
    EXPECT_EQ(p.color, 9083594u);
    EXPECT_NEAR(distance(p, level.target.x, level.target.y), 182.2, 1e-9);
    expectTargetBehind(level);
    // A different seed must change nothing, so the target's place and angle cannot depend on the
    // draws.
    Level again = GravityLevelGenerator(seeded(2)).tutorialLevel();
    EXPECT_EQ(again.target.x, level.target.x);
    EXPECT_EQ(again.target.angle, level.target.angle);
}

TEST(GravityLevels, LayoutsKeepTheirAreasOverManySeeds) {
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        // One generator serves all seven difficulties in turn, so replaying a failure at
        // difficulty 5 means creating levels 1 to 4 from that seed first.
        GravityLevelGenerator generator(seeded(seed));
        for (int difficulty = 1; difficulty <= 7; ++difficulty) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " difficulty " << difficulty);
            Level level = generator.createLevel(difficulty);
            size_t n = level.planets.size();
            switch (difficulty) {
                case 1: case 2: case 3: EXPECT_EQ(n, 1u); break;
                case 4: EXPECT_EQ(n, 2u); break;
                case 5: EXPECT_EQ(n, 3u); break;
                case 6: EXPECT_TRUE(n == 3 || n == 4) << n; break;
                default: EXPECT_TRUE(n >= 3 && n <= 5) << n; break;
            }
            ASSERT_GE(n, 1u);
            const Planet& target = level.planets[0];
            expectTargetInAtmosphere(level);
            if (difficulty <= 4) expectTargetBehind(level);
            if (difficulty == 1) {
                EXPECT_EQ(target.r, std::floor(target.r));
                EXPECT_GE(target.r, 50);
                EXPECT_LE(target.r, 100);
                EXPECT_GE(target.x, 550);
                EXPECT_LT(target.x, 730);
                EXPECT_GE(target.y, 310);
                EXPECT_LT(target.y, 490);
            } else if (difficulty == 2) {
                expectInside(target, 640, 1280, 0, 800);
                // With a = 80 + 1.4 * (r - 50) the reach is 2.4 r + 10. Half of the 640 wide area
                // is 320, which gives r = 129.17 at most; the 500 wide area below gives 100 in the
                // same way.
                EXPECT_LE(target.r, 129.17);
            } else {
                expectInside(target, 780, 1280, 0, 800);
                EXPECT_LE(target.r, 100);
            }
            if (difficulty >= 5) {
                // Around the planet: the target faces its planet with one side.
                double phi = std::atan2(level.target.y - target.y, level.target.x - target.x) * RAD_TO_DEG;
                // Adding 720 keeps the dividend positive, as fmod keeps its sign. Rounding can
                // leave a full turn just under 360 instead of at 0, so both ends pass. A target
                // straight above its planet has phi = -90 and thus angle 0.
                double turn = std::fmod(level.target.angle - 90 - phi + 720, 360);
                EXPECT_TRUE(turn < 1e-6 || turn > 360 - 1e-6) << turn;
                // The same reach formula with 79.17 gives 200, so this planet spans at most 400
                // with its atmosphere.
                EXPECT_LE(level.planets[1].r, 79.17);
            }
            for (const Planet& p : level.planets) {
                EXPECT_NEAR(p.a, 80 + 1.4 * (p.r - 50), 1e-9);
                int red = p.color >> 16, green = p.color >> 8 & 0xFF, blue = p.color & 0xFF;
                EXPECT_GE(red, 110);
                EXPECT_LE(red, 190);
                EXPECT_GE(green, 110);
                EXPECT_LE(green, 190);
                // Blue takes half of what red and green leave of 380, in whole numbers: 110 and
                // 110 give 190, 190 and 190 give 110. It therefore stays in the same range as the
                // other two.
                EXPECT_EQ(blue, 110 + (380 - red - green) / 2);
            }
            // Further planets end left of the target planet's atmosphere.
            for (size_t i = 1; i < n && difficulty <= 5; ++i)
                EXPECT_LE(level.planets[i].x + level.planets[i].r, target.x - target.r - target.a);
        }
    }
}

TEST(GravityLevels, InjectedSourceReplaysALayout) {
    // Difficulty 7 also draws the number of planets, so equal counts are asserted before the
    // planets are compared by index.
    Level a = GravityLevelGenerator(seeded(77)).createLevel(7);
    Level b = GravityLevelGenerator(seeded(77)).createLevel(7);
    ASSERT_EQ(a.planets.size(), b.planets.size());
    for (size_t i = 0; i < a.planets.size(); ++i) {
        EXPECT_EQ(a.planets[i].x, b.planets[i].x);
        EXPECT_EQ(a.planets[i].r, b.planets[i].r);
        EXPECT_EQ(a.planets[i].color, b.planets[i].color);
    }
    EXPECT_EQ(a.target.angle, b.target.angle);
}
