#pragma once
// Layouts of the trick-shot levels: the target in its cup, the blocker over the
// sling and the bars the child turns. Random bars keep clear of each other, of
// the level's other items and of three fixed places of the canvas by a list of
// boxes. The generator only computes the layout (design units, degrees); the
// host makes the bodies. Its random source is injected so layouts can be replayed.
#include <functional>
#include <optional>
#include <vector>

namespace trick_levels {

// [left x, top y, width, height]
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

struct Bar {
    double x = 0, y = 0;
    double angle = 0;     // degrees: the bar's body
    double oldAngle = 0;  // degrees: its back picture
};

struct Level {
    double targetX = 0, targetY = 0;
    double blockerWidth = 0;
    std::vector<Bar> bars;  // in slot order, slot 1 first
};

constexpr int MAX_BARS = 12;  // the bar slots of the host
constexpr double BAR_WIDTH = 150;
constexpr double BAR_HEIGHT = 40;
constexpr double ROTATING_BLOCKER_PADDING = 75;
constexpr double TARGET_SIZE = 54;
constexpr double TARGET_PADDING = 47;
constexpr double BLOCKER_DEPTH = 20;
constexpr double SLING_X = 640;
constexpr double SLING_TOP_BORDER_Y = 490;  // the underside of the centre-bottom blocker

// Difficulty 1 to 7 from the progress bar's green markers and its length.
int difficulty(int progress, int numOfTasks);

// Whether the rectangle from (startX, startY) to (endX, endY) keeps every
// corner out of every box and no box keeps a corner inside it (touching is free).
bool freeFromCollision(const std::vector<Box>& boxes, double startX, double startY, double endX, double endY);

// The tutorial bar released at angleDeg: the exact angle it snaps to, or none.
std::optional<double> tutorialSnap(double angleDeg);
constexpr double FIRST_BAR_OLD_ANGLE = 55;

// A bar turned by a finger about its centre, keeping the offset of the grab.
struct BarTurn {
    double angleBefore = 0;    // radians
    double centreX = 0, centreY = 0;
    double initialAngle = 0;   // direction from the centre to the grab
    static BarTurn start(double bodyAngle, double centreX, double centreY, double touchX, double touchY);
    double angleAt(double pointerX, double pointerY) const;
};

}  // namespace trick_levels

class TrickShotLevelGenerator {
public:
    // Uniform reals in [0, 1).
    using Random = std::function<double()>;
    explicit TrickShotLevelGenerator(Random random);

    trick_levels::Level createBaseLevel(int difficulty);
    trick_levels::Level addFirstLevel() { return createBaseLevel(1); }
    trick_levels::Level addVeryFirstLevel();

    // Fixed for the run: the back button's corner, the notepad corner, the sling.
    std::vector<trick_levels::Box> mExclusionBoxes;
    // The items of the level built last.
    std::vector<trick_levels::Box> mLevelBoxes;

    double mFirstTargetX = 800, mFirstTargetY = 300;
    double mFirstBarX = 100, mFirstBarY = 600;
    double mFirstBarAngle = -45;

    // Candidates tried for one random bar before it is left out.
    static constexpr int RANDOM_BAR_TRIES = 100;

    // Places one more bar in the level being built; false, and nothing placed,
    // when every slot is taken. An angle of 0 asks for a random one.
    bool addBar(double barX, double barY, double barAngle = 0, double barOldAngle = 0);
    const trick_levels::Level& level() const { return mLevel; }

private:
    double u() { return mRandom(); }
    void addTargetInBox(double leftX, double rightX, double topY, double bottomY);
    void addTarget(double targetX, double targetY);
    void addCenterBottomBlocker(double blockerWidth);
    void addBarInBox(double leftX, double rightX, double topY, double bottomY);
    void addRandomBar();
    bool freeFromCollision(double startX, double startY, double endX, double endY) const;

    Random mRandom;
    trick_levels::Level mLevel;
};
