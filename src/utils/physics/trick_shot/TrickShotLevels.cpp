/*
 * Lays out a level by placing the fixed items first and then trying random places for more bars.
 * Every placed item leaves a padded box in mLevelBoxes, and a random bar is accepted only if it is
 * clear of those and of the fixed exclusion boxes. The items must therefore be added before the
 * random bars. The free functions serve play around the layouts: difficulty, the tutorial's snap
 * and the turning of a bar.
 */
#include "utils/physics/trick_shot/TrickShotLevels.h"

#include <algorithm>
#include <cmath>

namespace trick_levels {

// The longer the bar, the earlier the steps come: progress 3 gives 2, 3 or 4. Progress beyond 11
// keeps the last entry, so a short bar ends at 6.
int difficulty(int progress, int numOfTasks) {
    static const int shortBar[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
    static const int middleBar[] = {1, 1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    static const int longBar[] = {2, 2, 3, 4, 5, 5, 6, 6, 7, 7, 7, 7};
    int p = std::clamp(progress, 0, 11);
    if (numOfTasks <= 14) return shortBar[p];
    if (numOfTasks <= 20) return middleBar[p];
    return longBar[p];
}

namespace {
bool strictlyInside(const Box& b, double x, double y) {
    return b.x < x && x < b.x + b.w && b.y < y && y < b.y + b.h;
}
}  // namespace

bool freeFromCollision(const std::vector<Box>& boxes, double startX, double startY, double endX, double endY) {
    Box candidate{startX, startY, endX - startX, endY - startY};
    for (const Box& b : boxes) {
        if (strictlyInside(b, startX, startY) || strictlyInside(b, endX, startY) ||
            strictlyInside(b, startX, endY) || strictlyInside(b, endX, endY))
            return false;
        // The reverse test is needed for a box lying wholly inside the candidate, where no corner
        // of the candidate is in the box.
        if (strictlyInside(candidate, b.x, b.y) || strictlyInside(candidate, b.x + b.w, b.y) ||
            strictlyInside(candidate, b.x, b.y + b.h) || strictlyInside(candidate, b.x + b.w, b.y + b.h))
            return false;
    }
    return true;
}

std::optional<double> tutorialSnap(double angleDeg) {
    // A bar looks the same after half a turn, so angles near -305, -125, 55, 235 and 415 all
    // count. Released at -123 it snaps to 55; a difference of exactly 5 does not snap.
    for (int k = -2; k <= 2; ++k)
        if (std::abs(angleDeg - (FIRST_BAR_OLD_ANGLE + 180 * k)) < 5) return FIRST_BAR_OLD_ANGLE;
    return std::nullopt;
}

BarTurn BarTurn::start(double bodyAngle, double centreX, double centreY, double touchX, double touchY) {
    return {bodyAngle, centreX, centreY, std::atan2(touchY - centreY, touchX - centreX)};
}

double BarTurn::angleAt(double pointerX, double pointerY) const {
    // Adds only the change of direction since the grab, so the bar does not jump to the finger.
    // Where atan2 wraps, left of the centre, the result jumps by a full turn, which is the same
    // position.
    return angleBefore + (std::atan2(pointerY - centreY, pointerX - centreX) - initialAngle);
}

}  // namespace trick_levels

using namespace trick_levels;

TrickShotLevelGenerator::TrickShotLevelGenerator(Random random) : mRandom(std::move(random)) {
    mExclusionBoxes = {{0, 0, 133, 110}, {1167, 0, 113, 113}, {495, 495, 290, 290}};
}

bool TrickShotLevelGenerator::freeFromCollision(double startX, double startY, double endX, double endY) const {
    return trick_levels::freeFromCollision(mExclusionBoxes, startX, startY, endX, endY) &&
           trick_levels::freeFromCollision(mLevelBoxes, startX, startY, endX, endY);
}

void TrickShotLevelGenerator::addTarget(double targetX, double targetY) {
    double pad = TARGET_PADDING + 5;
    mLevelBoxes.push_back({targetX - pad, targetY - pad, 2 * pad, 2 * pad});
    mLevel.targetX = targetX;
    mLevel.targetY = targetY;
}

void TrickShotLevelGenerator::addTargetInBox(double leftX, double rightX, double topY, double bottomY) {
    // The padding is taken off both sides, so 345 to 935 gives centres from 392 to 888. The area
    // must be wider than twice the padding.
    double x = leftX + TARGET_PADDING + u() * (rightX - leftX - 2 * TARGET_PADDING);
    double y = topY + TARGET_PADDING + u() * (bottomY - topY - 2 * TARGET_PADDING);
    addTarget(x, y);
}

void TrickShotLevelGenerator::addCenterBottomBlocker(double blockerWidth) {
    mLevelBoxes.push_back({SLING_X - blockerWidth / 2 - 5, SLING_TOP_BORDER_Y - BLOCKER_DEPTH - 5,
                           blockerWidth + 10, BLOCKER_DEPTH + 10});
    mLevel.blockerWidth = blockerWidth;
}

bool TrickShotLevelGenerator::addBar(double barX, double barY, double barAngle, double barOldAngle) {
    // Tested before anything is stored, so a refused bar leaves no box behind to block others.
    if (int(mLevel.bars.size()) >= MAX_BARS) return false;
    double pad = ROTATING_BLOCKER_PADDING + 5;
    mLevelBoxes.push_back({barX - pad, barY - pad, 2 * pad, 2 * pad});
    // The body's angle must be settled first, because the back picture takes it over when it has
    // none of its own.
    if (barAngle == 0) barAngle = 180 * u();
    if (barOldAngle == 0) barOldAngle = barAngle;
    mLevel.bars.push_back({barX, barY, barAngle, barOldAngle});
    return true;
}

void TrickShotLevelGenerator::addBarInBox(double leftX, double rightX, double topY, double bottomY) {
    const double pad = ROTATING_BLOCKER_PADDING;
    double x = leftX + pad + u() * (rightX - leftX - 2 * pad);
    double y = topY + pad + u() * (bottomY - topY - 2 * pad);
    addBar(x, y);
}

void TrickShotLevelGenerator::addRandomBar() {
    const double pad = ROTATING_BLOCKER_PADDING;
    // Candidate centres 85 inside the left, top and right edges and 95 above the bottom one.
    const double lo = pad + 10, hiX = 1280 - pad - 10, hiY = 705;
    for (int i = 0; i < RANDOM_BAR_TRIES; ++i) {
        double x = lo + u() * (hiX - lo);
        double y = lo + u() * (hiY - lo);
        // Tested with 75 around the centre against stored bar boxes of 80, so the centres of a
        // random bar and any earlier bar are at least 155 apart along x or y.
        if (freeFromCollision(x - pad, y - pad, x + pad, y + pad)) {
            addBar(x, y);
            return;
        }
    }
}

trick_levels::Level TrickShotLevelGenerator::createBaseLevel(int difficulty) {
    mLevel = {};
    mLevelBoxes.clear();
    addTargetInBox(345, 935, 150, 430);
    addCenterBottomBlocker(580);
    // The two corner bars are placed without a collision test; their areas lie beside and below
    // the blocker's box, which spans 345 to 935.
    addBarInBox(935, 1270, 500, 790);  // bottom right
    addBarInBox(10, 345, 500, 790);    // bottom left
    int tries = 3;
    // One more try for each level of difficulty from 2 to 6, and two more at 7. Difficulty 1 makes
    // 3 tries and 7 makes 10, which with the two corner bars just fills the 12 slots.
    for (int above = 1; above <= 5; ++above)
        if (difficulty > above) ++tries;
    if (difficulty > 6) tries += 2;
    for (int i = 0; i < tries; ++i) addRandomBar();
    return mLevel;
}

trick_levels::Level TrickShotLevelGenerator::addVeryFirstLevel() {
    mLevel = {};
    mLevelBoxes.clear();
    addTarget(mFirstTargetX, mFirstTargetY);
    // Both angles are given and not 0, so this level uses no random number.
    addBar(mFirstBarX, mFirstBarY, mFirstBarAngle, FIRST_BAR_OLD_ANGLE);
    addCenterBottomBlocker(360);
    return mLevel;
}
