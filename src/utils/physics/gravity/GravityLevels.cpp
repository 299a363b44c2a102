/*
 * Builds a level from right to left: the target planet first, then further planets in the room
 * left of it. Each placed planet leaves its borders in the mLast members, and the next area is cut
 * from them, so the order of calls matters. The y axis points down, so a planet's top is its
 * smaller y. All chance comes from u(), so adding, dropping or reordering draws changes the layout
 * that a replayed random sequence gives.
 */
#include "utils/physics/gravity/GravityLevels.h"

#include <algorithm>
#include <cmath>

namespace gravity_levels {

// Short bars use the progress itself, at least 1; longer ones start at 2 and climb by the table,
// whose last entry also serves all higher progress. Progress 4 gives 4 with 14 tasks and 5 with
// 15.
int difficulty(int progress, int numOfTasks) {
    int p = std::max(progress, 0);
    if (numOfTasks <= 14) return std::clamp(p, 1, 7);
    static const int longBar[] = {2, 2, 3, 4, 5, 5, 6, 6, 7};
    return longBar[std::min(p, 8)];
}

}  // namespace gravity_levels

using gravity_levels::Level;
using gravity_levels::Planet;

namespace {
constexpr double RAD_TO_DEG = 57.29577951308232;
// Width of the smallest planet with its atmosphere, and half of it.
constexpr double SMALLEST = 2 * 50 + 2 * 80;
constexpr double HALF_SMALLEST = SMALLEST / 2;
}  // namespace

GravityLevelGenerator::GravityLevelGenerator(Random random) : mRandom(std::move(random)) {}

// Linear between the two ends: a radius of 75 gives 80 + 70 * 25 / 50 = 115. The smallest and
// largest radius must differ, or this divides by zero.
double GravityLevelGenerator::atmosphereOf(double r) const {
    return mMinAtmosphere +
           (mMaxAtmosphere - mMinAtmosphere) * (r - mMinPlanetRadius) / (mMaxPlanetRadius - mMinPlanetRadius);
}

int GravityLevelGenerator::getRandomInt(int from, int to) {
    // Both ends can be drawn. For 50 to 100, u() = 0.999 gives 50 + floor(50.9) = 100, and 101 is
    // out of reach because u() stays below 1.
    return from + int(std::floor(u() * (to - from + 1)));
}

uint32_t GravityLevelGenerator::getRandomColor() {
    int red = getRandomInt(110, 190);
    int green = getRandomInt(110, 190);
    // Blue balances the other two, so no planet gets too dark or too pale: red and green at 110
    // give 190, both at 190 give 110.
    int blue = 110 + (190 + 190 - red - green) / 2;
    return uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}

void GravityLevelGenerator::addPlanet(double x, double y, double r, double a, uint32_t color) {
    mLevel.planets.push_back({x, y, r, a, color});
    mLastPlanetCoreTop = y - r;
    mLastPlanetCoreLeft = x - r;
}

void GravityLevelGenerator::addTarget(double x, double y, double angle) { mLevel.target = {x, y, angle}; }

// The result is measured from the planet's centre. The smallest planet, 50 with 80, leaves only 99
// to 103; an atmosphere thinner than 76 would turn the range round.
double GravityLevelGenerator::drawTargetDistance(double r, double a) {
    // A bird's diameter, 4 units and half a target off the core; half a target inside the edge.
    double lo = r + BIRD_SIZE + 4 + TARGET_SIZE / 2;
    double hi = r + a - TARGET_SIZE / 2;
    return lo + u() * (hi - lo);
}

void GravityLevelGenerator::addTargetBehind(const Planet& planet, double t) {
    // On the ray from the sling through the planet's centre, t beyond the centre.
    double dx = planet.x - mSlingX, dy = planet.y - mSlingY;
    double d = std::hypot(dx, dy);
    // Stretches the way from the sling by t. The planet must not stand on the sling, since d would
    // be 0. The angle is 90 for a planet level with the sling and 0 for one straight above it.
    double k = (d + t) / d;
    addTarget(mSlingX + dx * k, mSlingY + dy * k, 90 - std::atan2(std::abs(dy), std::abs(dx)) * RAD_TO_DEG);
}

GravityLevelGenerator::Fit GravityLevelGenerator::fitIntoArea(double startX, double endX, double startY,
                                                              double endY) {
    double w = std::abs(endX - startX), h = std::abs(endY - startY);
    double m = std::min(w, h);
    Fit f{};
    if (m > SMALLEST) {
        // The core radius whose planet with atmosphere is exactly m wide.
        double dr = mMaxPlanetRadius - mMinPlanetRadius, da = mMaxAtmosphere - mMinAtmosphere;
        // Solves r + atmosphereOf(r) = m / 2 for r. For m = 300 this is (70 * 50 + 50 * 70) / 120
        // = 58.3, whose atmosphere of 91.7 makes up the 150. The result is not capped at the
        // largest radius: m = 640 gives about 129.
        double rMax = ((m / 2 - mMinAtmosphere) * dr + mMinPlanetRadius * da) / (dr + da);
        f.r = mMinPlanetRadius + (rMax - mMinPlanetRadius) * u();
        f.a = atmosphereOf(f.r);
        double reach = f.r + f.a;
        f.x = startX + reach + u() * ((endX - reach) - (startX + reach));
        f.y = startY + reach + u() * ((endY - reach) - (startY + reach));
        return f;
    }
    f.r = mMinPlanetRadius;
    f.a = mMinAtmosphere;
    auto axis = [&](double start, double end, double extent, double size) {
        // An axis too short for the smallest planet takes its middle, moved so that the atmosphere
        // stays on the canvas: 1100 to 1280 has its middle at 1190 and gives 1150. The other axis
        // may still have room for a random place.
        if (SMALLEST >= extent) return std::clamp((start + end) / 2, HALF_SMALLEST, size - HALF_SMALLEST);
        return start + HALF_SMALLEST + u() * ((end - HALF_SMALLEST) - (start + HALF_SMALLEST));
    };
    f.x = axis(startX, endX, w, GAME_WIDTH);
    f.y = axis(startY, endY, h, GAME_HEIGHT);
    return f;
}

void GravityLevelGenerator::addTargetPlanetWithXYInArea(double startX, double endX, double startY, double endY) {
    double x = startX + u() * (endX - startX);
    double y = startY + u() * (endY - startY);
    double r = getRandomInt(int(mMinPlanetRadius), int(mMaxPlanetRadius));
    double a = atmosphereOf(r);
    addPlanet(x, y, r, a, getRandomColor());
    mLastPlanetAtmosphereLeft = x - r - a;
    addTargetBehind(mLevel.planets.back(), drawTargetDistance(r, a));
}

void GravityLevelGenerator::fitTargetPlanetWithinArea(double startX, double endX, double startY, double endY,
                                                      bool randomTargetAngle) {
    Fit f = fitIntoArea(startX, endX, startY, endY);
    addPlanet(f.x, f.y, f.r, f.a, getRandomColor());
    mLastPlanetAtmosphereLeft = f.x - f.r - f.a;
    double t = drawTargetDistance(f.r, f.a);
    if (randomTargetAngle) {
        double phi = 360 * u();
        double rad = phi / RAD_TO_DEG;
        // The target stands square to the radius: at phi = 0 it is right of the planet and turned
        // by 90.
        addTarget(f.x + t * std::cos(rad), f.y + t * std::sin(rad), phi + 90);
    } else {
        addTargetBehind(mLevel.planets.back(), t);
    }
}

// Only the new core is kept out of the older atmospheres; the atmospheres themselves may overlap.
// Each check can only move the planet left, so a later one never undoes an earlier one. A border
// must have been stored by an earlier call in the same level before its check is asked for.
void GravityLevelGenerator::fitPlanetWithinArea(double startX, double endX, double startY, double endY,
                                                FitFlags flags) {
    Fit f = fitIntoArea(startX, endX, startY, endY);
    // The new core's right edge ends just left of an atmosphere already standing.
    if (flags.checkAtmosphereLeftBorder && f.x + f.r > mLastPlanetAtmosphereLeft)
        f.x = mLastPlanetAtmosphereLeft - f.r - 4;
    if (flags.check2ndAtmosphereLeftBorder && f.x + f.r > mLastPlanetAtmosphereLeft2)
        f.x = mLastPlanetAtmosphereLeft2 - f.r - 3;
    if (flags.check3rdAtmosphereLeftBorder && f.x + f.r > mLastPlanetAtmosphereLeft3)
        f.x = mLastPlanetAtmosphereLeft3 - f.r - 3;
    addPlanet(f.x, f.y, f.r, f.a, getRandomColor());
    if (flags.update2ndAtmosphereLeftBorder) mLastPlanetAtmosphereLeft2 = f.x - f.r - f.a;
    if (flags.update3rdAtmosphereLeftBorder) mLastPlanetAtmosphereLeft3 = f.x - f.r - f.a;
}

void GravityLevelGenerator::addVeryFirstTargetPlanet() {
    addPlanet(GAME_WIDTH / 2 + 200, GAME_HEIGHT / 2, 90, 130, 9083594);
    // 139 and 193 are the limits drawTargetDistance would give for 90 and 130. The fixed 0.8
    // replaces the draw, so t is 182.2 and the target lands near (1013, 342).
    addTargetBehind(mLevel.planets.back(), 139 + 0.8 * (193 - 139));
}

Level GravityLevelGenerator::tutorialLevel() {
    mLevel = {};
    addVeryFirstTargetPlanet();
    return mLevel;
}

Level GravityLevelGenerator::createLevel(int difficulty) {
    // The mLast borders survive from the previous level; each path below writes the ones it reads.
    mLevel = {};
    difficulty = std::clamp(difficulty, 1, 7);
    // The strip is 500 wide, exactly the largest planet with its atmosphere, so the fit in it
    // reaches a core radius of 100 and no more.
    const double stripLeft = GAME_WIDTH - 2 * (mMaxPlanetRadius + mMaxAtmosphere);
    switch (difficulty) {
        case 1: addTargetPlanetWithXYInArea(550, 730, 310, 490); return mLevel;
        case 2: fitTargetPlanetWithinArea(GAME_WIDTH / 2, GAME_WIDTH, 0, GAME_HEIGHT); return mLevel;
        case 3: fitTargetPlanetWithinArea(stripLeft, GAME_WIDTH, 0, GAME_HEIGHT); return mLevel;
        default: break;
    }
    fitTargetPlanetWithinArea(stripLeft, GAME_WIDTH, 0, GAME_HEIGHT, difficulty >= 5);
    double x1 = mLastPlanetCoreLeft - 10;
    double x0 = std::max(x1 - 500, mSlingRightBorder);
    if (difficulty == 4) {
        fitPlanetWithinArea(x0, x1, 300, GAME_HEIGHT, {.checkAtmosphereLeftBorder = true});
        return mLevel;
    }
    bool remember = difficulty >= 6;
    // The lower planet must come first: the area of the upper one ends 10 above the core just
    // placed.
    fitPlanetWithinArea(x0, x1, 400, GAME_HEIGHT,
                        {.checkAtmosphereLeftBorder = true, .update2ndAtmosphereLeftBorder = remember});
    fitPlanetWithinArea(x0, x1, 0, mLastPlanetCoreTop - 10,
                        {.checkAtmosphereLeftBorder = true, .update3rdAtmosphereLeftBorder = remember});
    if (difficulty == 5) return mLevel;

    // These references hold only until the next planet is added, since the vector may then move
    // its contents. Everything needed from them goes into x4 first.
    const Planet& p2 = mLevel.planets[1];
    const Planet& p3 = mLevel.planets[2];
    double x4 = std::min(p2.x - p2.r, p3.x - p3.r) - 10;
    // The smallest planet is 260 wide, so without more room than this the level stays at three
    // planets.
    if (x4 <= 270) return mLevel;
    bool roomRightOfSling = x4 - mSlingRightBorder > 270;
    if (difficulty == 6) {
        if (roomRightOfSling)
            fitPlanetWithinArea(mSlingRightBorder, x4, 0, GAME_HEIGHT, {.check2ndAtmosphereLeftBorder = true});
        else
            fitPlanetWithinArea(0, x4, 0, mSlingTopBorder, {.check3rdAtmosphereLeftBorder = true});
        return mLevel;
    }
    if (roomRightOfSling) {
        fitPlanetWithinArea(mSlingRightBorder, x4, 400, GAME_HEIGHT, {.check2ndAtmosphereLeftBorder = true});
        // The last core top now belongs to the planet placed just above, so the fifth planet stays
        // over both that core and the sling's corner.
        double y5 = std::min(mLastPlanetCoreTop - 10, mSlingTopBorder);
        fitPlanetWithinArea(0, x4, 0, y5, {.check3rdAtmosphereLeftBorder = true});
    } else {
        fitPlanetWithinArea(0, x4, 0, mSlingTopBorder, {.check3rdAtmosphereLeftBorder = true});
    }
    return mLevel;
}
