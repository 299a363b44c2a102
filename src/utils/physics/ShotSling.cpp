/*
 * Turns a pull on a sling into a held place, a launch velocity and a preview of nine dots, keeping
 * no state between calls. dotPositions takes its velocity from launchVelocity, so preview and shot
 * agree when both are given the same held place. Lengths are divided by WORLD_SCALE for the flight
 * sum and multiplied back at its end.
 */
#include "utils/physics/ShotSling.h"

#include <cmath>

namespace {
constexpr double WORLD_SCALE = 30;
}

// The negative launch factor sends the bird against the pull: from its waiting place near (148,
// 644), left of and below the centre, it leaves at about (2.6, -1.9), right and up.
const ShotSlingParams ShotSlingParams::GRAVITY{180, 620, 160, 40, -0.08, 2.5, 0, 8, 8, false};
// The trick-shot bird waits right of and below the centre: the mirror of the gravity sling's.
const ShotSlingParams ShotSlingParams::TRICK_SHOT{640, 640, 140, 40, -0.19, 3.14159265358979323846 - 2.5,
                                                  9.81, 20, 5, true};

namespace shot_sling {

SlingPoint startPosition(const ShotSlingParams& p) {
    return {p.x + p.minR * std::cos(p.startAngle), p.y + p.minR * std::sin(p.startAngle)};
}

SlingPoint clampToRing(double cx, double cy, double minR, double r, double x, double y, double centreAngle) {
    double dx = x - cx, dy = y - cy;
    double d2 = dx * dx + dy * dy;
    double radius;
    if (d2 > r * r)
        radius = r;
    else if (d2 < minR * minR)
        radius = minR;
    else
        return {x, y};
    // The centre itself has no direction, so centreAngle stands in.
    double angle = d2 > 0 ? std::atan2(dy, dx) : centreAngle;
    return {std::floor(cx + radius * std::cos(angle) + 0.5), std::floor(cy + radius * std::sin(angle) + 0.5)};
}

SlingPoint clampPull(const ShotSlingParams& p, double birdX, double birdY) {
    return clampToRing(p.x, p.y, p.minR, p.r, birdX, birdY, p.startAngle);
}

SlingPoint launchVelocity(const ShotSlingParams& p, double birdX, double birdY) {
    return {p.velocity * (birdX - p.x), p.velocity * (birdY - p.y)};
}

SlingPoint flightPoint(double x, double y, double vx, double vy, double gravity, double dt, double n) {
    const double mx = x / WORLD_SCALE + n * dt * vx;
    // The sum of n steps that each add gravity to the velocity before moving, hence n * n + n
    // instead of n * n. With n = 20, dt = 1/60 and gravity 9.81 the drop is 0.572 m, about 17
    // units.
    const double my = y / WORLD_SCALE + n * dt * vy + 0.5 * (n * n + n) * dt * dt * gravity;
    return {mx * WORLD_SCALE, my * WORLD_SCALE};
}

std::array<SlingPoint, NUM_DOTS> flightDots(double x, double y, double vx, double vy, double gravity, double dt,
                                            int firstDot, int dotStep, double halfWidth, double halfHeight) {
    std::array<SlingPoint, NUM_DOTS> dots;
    for (int k = 0; k < NUM_DOTS; ++k) {
        SlingPoint at = flightPoint(x, y, vx, vy, gravity, dt, firstDot + dotStep * k);
        dots[k] = {at.x - halfWidth, at.y - halfHeight};
    }
    return dots;
}

std::array<SlingPoint, NUM_DOTS> dotPositions(const ShotSlingParams& p, double birdX, double birdY) {
    SlingPoint v = launchVelocity(p, birdX, birdY);
    return flightDots(p.dotsFromBird ? birdX : p.x, p.dotsFromBird ? birdY : p.y, v.x, v.y, p.gravity,
                      DOT_TIME_STEP, p.firstDot, p.dotStep, DOT_HALF_SIZE, DOT_HALF_SIZE);
}

}  // namespace shot_sling
