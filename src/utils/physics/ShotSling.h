#pragma once
// The geometry of the gravity-shot and trick-shot slings: where the pulled bird
// is held, how fast it leaves and where the nine aiming dots stand; the ring
// and the flight below serve every sling. Design units unless named otherwise;
// velocities in metres per second.
#include <array>

struct ShotSlingParams {
    double x, y;         // sling centre
    double r;            // the farthest the bird can be pulled
    double minR;         // the nearest it can be held to the centre
    double velocity;     // launch factor: velocity = factor x (bird - centre)
    double startAngle;   // the waiting bird's direction from the centre (radians, y down)
    double gravity;      // y gravity of the world (m/s^2), for the dots
    int firstDot, dotStep;
    bool dotsFromBird;   // the dots start at the bird (else at the centre)

    static const ShotSlingParams GRAVITY;
    static const ShotSlingParams TRICK_SHOT;
};

struct SlingPoint {
    double x = 0, y = 0;
};

namespace shot_sling {
constexpr double DOT_TIME_STEP = 1.0 / 60;
constexpr double DOT_HALF_SIZE = 2;
constexpr int NUM_DOTS = 9;

// A place outside the ring between minR and r around (cx, cy) onto its nearer edge, on whole
// units (halves upward); one on the centre itself goes in the direction centreAngle (radians).
// A place within the ring stays as it is.
SlingPoint clampToRing(double cx, double cy, double minR, double r, double x, double y, double centreAngle);
// Where a bird leaving (x, y) at (vx, vy) stands n steps of dt seconds later under the y gravity
// (m/s^2), as the aiming dots show it.
SlingPoint flightPoint(double x, double y, double vx, double vy, double gravity, double dt, double n);
// Nine points along that flight, dot k at firstDot + dotStep k steps, less a dot's half size.
std::array<SlingPoint, NUM_DOTS> flightDots(double x, double y, double vx, double vy, double gravity, double dt,
                                            int firstDot, int dotStep, double halfWidth, double halfHeight);

// Where the bird waits in the sling.
SlingPoint startPosition(const ShotSlingParams& p);
// The pulled bird held into the ring, on whole units (halves upward). A pull
// onto the centre itself goes towards the waiting bird's place.
SlingPoint clampPull(const ShotSlingParams& p, double birdX, double birdY);
// The launch velocity of a bird held at (birdX, birdY), m/s.
SlingPoint launchVelocity(const ShotSlingParams& p, double birdX, double birdY);
// Top-left corners of the nine aiming dots for a bird held at (birdX, birdY).
std::array<SlingPoint, NUM_DOTS> dotPositions(const ShotSlingParams& p, double birdX, double birdY);
}  // namespace shot_sling
