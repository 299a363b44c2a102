/*
 * Checks the sling calculations for both parameter sets, gravity shot and trick shot, without a
 * physics world or a screen. A pull is first clamped into a ring round the sling centre, and the
 * launch velocity is then computed from the clamped place. The remaining tests cover a pull with
 * no direction and the row of aiming dots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "utils/physics/ShotSling.h"

using namespace shot_sling;

namespace {
double speedOf(const ShotSlingParams& p, double x, double y) {
    SlingPoint held = clampPull(p, x, y);
    SlingPoint v = launchVelocity(p, held.x, held.y);
    return std::hypot(v.x, v.y);
}
}  // namespace

TEST(ShotSling, PullIsHeldIntoTheRing) {
    // Offsets are from the sling centre. For the gravity shot, speed is 0.08 per unit of pull: 100
    // gives 8, while 10 is pushed out to the inner ring at 40 and gives 3.2. The tolerance of 0.02
    // leaves room for rounding to whole units.
    struct Case {
        const ShotSlingParams* p;
        double dx, dy, speed;
    } cases[] = {
        {&ShotSlingParams::GRAVITY, 10, 0, 3.2},      {&ShotSlingParams::GRAVITY, 300, 50, 12.8},
        {&ShotSlingParams::GRAVITY, 0, 40, 3.2},      {&ShotSlingParams::GRAVITY, 0, 100, 8},
        {&ShotSlingParams::TRICK_SHOT, 0, -7, 7.6},    {&ShotSlingParams::TRICK_SHOT, 0, 400, 26.6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(speedOf(*c.p, c.p->x + c.dx, c.p->y + c.dy), c.speed, 0.02) << c.dx << "," << c.dy;
    // Exactly on the inner ring: not moved.
    const auto& g = ShotSlingParams::GRAVITY;
    // (24, 32) has length 40, the inner radius.
    SlingPoint onRing = clampPull(g, g.x + 24, g.y + 32);
    EXPECT_EQ(onRing.x, g.x + 24);
    EXPECT_EQ(onRing.y, g.y + 32);
    // Clamped positions are whole units.
    SlingPoint far = clampPull(g, g.x + 333.3, g.y + 100.7);
    EXPECT_EQ(far.x, std::floor(far.x));
}

TEST(ShotSling, PullOntoTheCentreGoesTowardsTheWaitingBird) {
    for (const ShotSlingParams* p : {&ShotSlingParams::GRAVITY, &ShotSlingParams::TRICK_SHOT}) {
        SlingPoint held = clampPull(*p, p->x, p->y);
        SlingPoint start = startPosition(*p);
        // The clamp rounds to whole units and startPosition doesn't: 147.95 is held at 148.
        EXPECT_NEAR(held.x, std::floor(start.x + 0.5), 1e-9);
        EXPECT_NEAR(held.y, std::floor(start.y + 0.5), 1e-9);
    }
    SlingPoint s = startPosition(ShotSlingParams::GRAVITY);
    EXPECT_NEAR(s.x, 147.95, 0.01);
    EXPECT_NEAR(s.y, 643.94, 0.01);
    SlingPoint t = startPosition(ShotSlingParams::TRICK_SHOT);
    EXPECT_NEAR(t.x, 672.05, 0.01);
    EXPECT_NEAR(t.y, 663.94, 0.01);
}

TEST(ShotSling, AimingDots) {
    // Gravity shot: a straight line from the centre, dot n at centre - 0.04 n (bird - centre).
    const auto& g = ShotSlingParams::GRAVITY;
    auto dots = dotPositions(g, g.x - 50, g.y + 30);
    for (int k = 0; k < NUM_DOTS; ++k) {
        // Dot numbers run 8, 16, 24 and so on. For k = 0 the offset is 0.04 * 8 * 50 = 16 right
        // and 9.6 up, opposite to the pull; the added 2 undoes the dot picture's offset.
        double n = 8 + 8 * k;
        EXPECT_NEAR(dots[k].x + 2, g.x + 0.04 * n * 50, 1e-9);
        EXPECT_NEAR(dots[k].y + 2, g.y - 0.04 * n * 30, 1e-9);
    }
    // Trick shot, pulled straight down by 100: the first dot 172.8325 above the bird, the last 420.3975.
    const auto& t = ShotSlingParams::TRICK_SHOT;
    auto arc = dotPositions(t, t.x, t.y + 100);
    EXPECT_NEAR(arc[0].x + 2, t.x, 1e-9);
    EXPECT_NEAR(t.y + 100 - (arc[0].y + 2), 172.8325, 1e-6);
    EXPECT_NEAR(t.y + 100 - (arc[8].y + 2), 420.3975, 1e-6);
}
