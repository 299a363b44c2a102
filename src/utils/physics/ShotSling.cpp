#include "utils/physics/ShotSling.h"

#include <cmath>

namespace {
constexpr double WORLD_SCALE = 30;
}

const ShotSlingParams ShotSlingParams::GRAVITY{180, 620, 160, 40, -0.08, 2.5, 0, 8, 8, false};
// The trick-shot bird waits right of and below the centre: the mirror of the gravity sling's.
const ShotSlingParams ShotSlingParams::TRICK_SHOT{640, 640, 140, 40, -0.19, 3.14159265358979323846 - 2.5,
                                                  9.81, 20, 5, true};

namespace shot_sling {

SlingPoint startPosition(const ShotSlingParams& p) {
    return {p.x + p.minR * std::cos(p.startAngle), p.y + p.minR * std::sin(p.startAngle)};
}

SlingPoint clampPull(const ShotSlingParams& p, double birdX, double birdY) {
    double dx = birdX - p.x, dy = birdY - p.y;
    double d2 = dx * dx + dy * dy;
    double radius;
    if (d2 > p.r * p.r)
        radius = p.r;
    else if (d2 < p.minR * p.minR)
        radius = p.minR;
    else
        return {birdX, birdY};
    double angle = d2 > 0 ? std::atan2(dy, dx) : p.startAngle;
    return {std::floor(p.x + radius * std::cos(angle) + 0.5), std::floor(p.y + radius * std::sin(angle) + 0.5)};
}

SlingPoint launchVelocity(const ShotSlingParams& p, double birdX, double birdY) {
    return {p.velocity * (birdX - p.x), p.velocity * (birdY - p.y)};
}

std::array<SlingPoint, NUM_DOTS> dotPositions(const ShotSlingParams& p, double birdX, double birdY) {
    SlingPoint v = launchVelocity(p, birdX, birdY);
    double ox = (p.dotsFromBird ? birdX : p.x) / WORLD_SCALE;
    double oy = (p.dotsFromBird ? birdY : p.y) / WORLD_SCALE;
    const double dt = DOT_TIME_STEP;
    std::array<SlingPoint, NUM_DOTS> dots;
    for (int k = 0; k < NUM_DOTS; ++k) {
        double n = p.firstDot + p.dotStep * k;
        double mx = ox + n * dt * v.x;
        double my = oy + n * dt * v.y + 0.5 * (n * n + n) * dt * dt * p.gravity;
        dots[k] = {mx * WORLD_SCALE - DOT_HALF_SIZE, my * WORLD_SCALE - DOT_HALF_SIZE};
    }
    return dots;
}

}  // namespace shot_sling
