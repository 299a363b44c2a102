#pragma once
// Layouts of the gravity-shot levels: planets with their atmospheres and the
// square target in the atmosphere of the target planet. The generator only
// computes the layout (design units, degrees); the host makes the bodies and
// draws the planets. Its random source is injected so layouts can be replayed.
#include <cstdint>
#include <functional>
#include <vector>

namespace gravity_levels {

struct Planet {
    double x = 0, y = 0;   // centre
    double r = 0;          // core radius
    double a = 0;          // atmosphere depth: the pull reaches r + a
    uint32_t color = 0;    // 0xRRGGBB
};

struct Target {
    double x = 0, y = 0;
    double angle = 0;      // degrees
};

struct Level {
    std::vector<Planet> planets;  // the target planet first
    Target target;
};

// Difficulty 1 to 7 from the progress bar's green markers and its length.
int difficulty(int progress, int numOfTasks);

}  // namespace gravity_levels

class GravityLevelGenerator {
public:
    // Uniform reals in [0, 1).
    using Random = std::function<double()>;
    explicit GravityLevelGenerator(Random random);

    gravity_levels::Level createLevel(int difficulty);
    // The first level of a game once a target has ever been hit.
    gravity_levels::Level firstLevel() { return createLevel(1); }
    // The fixed level shown until the first target hit ever.
    gravity_levels::Level tutorialLevel();

    // Atmosphere depth of a core radius (not capped).
    double atmosphereOf(double r) const;

    static constexpr double TARGET_SIZE = 54;
    static constexpr double BIRD_SIZE = 18;
    static constexpr double GAME_WIDTH = 1280;
    static constexpr double GAME_HEIGHT = 800;

    double mMinPlanetRadius = 50;
    double mMaxPlanetRadius = 100;
    double mMinAtmosphere = 80;
    double mMaxAtmosphere = 150;
    // The sling the targets hide from, and the corner of the canvas kept clear for it.
    double mSlingX = 180, mSlingY = 620, mSlingR = 160;
    double mSlingRightBorder = 290;
    double mSlingTopBorder = 510;

    double mLastPlanetCoreTop = 0;
    double mLastPlanetCoreLeft = 0;
    double mLastPlanetAtmosphereLeft = 0;
    double mLastPlanetAtmosphereLeft2 = 0;
    double mLastPlanetAtmosphereLeft3 = 0;

private:
    struct Fit {
        double x, y, r, a;
    };
    double u() { return mRandom(); }
    int getRandomInt(int from, int to);
    uint32_t getRandomColor();
    void addPlanet(double x, double y, double r, double a, uint32_t color);
    void addTarget(double x, double y, double angle);
    double drawTargetDistance(double r, double a);
    void addTargetBehind(const gravity_levels::Planet& planet, double t);
    Fit fitIntoArea(double startX, double endX, double startY, double endY);
    void addTargetPlanetWithXYInArea(double startX, double endX, double startY, double endY);
    void fitTargetPlanetWithinArea(double startX, double endX, double startY, double endY,
                                   bool randomTargetAngle = false);
    struct FitFlags {
        bool checkAtmosphereLeftBorder = false;
        bool update2ndAtmosphereLeftBorder = false;
        bool check2ndAtmosphereLeftBorder = false;
        bool update3rdAtmosphereLeftBorder = false;
        bool check3rdAtmosphereLeftBorder = false;
    };
    void fitPlanetWithinArea(double startX, double endX, double startY, double endY, FitFlags flags);
    void addVeryFirstTargetPlanet();

    Random mRandom;
    gravity_levels::Level mLevel;
};
