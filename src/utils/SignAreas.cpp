/*
 * Groups strokes into signs and tells writing from crossing out and wiping. A stroke runs through
 * startNewVector, updateVector and saveNewArea in that order: the first finds the sign under the
 * pen, the second widens the stroke's box and creates, joins or merges signs on the way, and the
 * third clears everything, deletes one sign or stores the stroke. Sign boxes carry PADDING around
 * the ink, while the tests on shape use the bare points. Indexes into mAreas hold only within one
 * stroke, because storing sorts it.
 */
#include "utils/SignAreas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void SignBox::widen(const SignBox& o) {
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
}

namespace {
SignBox padded(double x, double y) {
    return {x - SignAreas::PADDING, y - SignAreas::PADDING, x + SignAreas::PADDING, y + SignAreas::PADDING};
}

// Points lie in s as x, y pairs. The box passed in is widened, so several strokes can be chained,
// starting from EMPTY.
SignBox extentOf(const std::vector<double>& s, SignBox b) {
    for (size_t i = 0; i + 1 < s.size(); i += 2) b.widen({s[i], s[i + 1], s[i], s[i + 1]});
    return b;
}

// The neutral start for widen: the first point replaces all four edges. Left untouched it has left
// > right, which belongsToSign reads as a sign without ink.
constexpr SignBox EMPTY{INFINITY, INFINITY, -INFINITY, -INFINITY};

// How often stroke s crosses the sign's strokes at points farther than margin
// from every stroke end: a stroke through the sign, not one meeting it at an
// end (a foot, a flag, a bar, the second half of a 0). A crossing at a shared
// point of two segments counts once.
int crossingsInside(const std::vector<double>& s, const std::vector<std::vector<double>>& sign, double margin) {
    // Reads the first and the last pair of t, so t must hold at least one point.
    auto nearEnd = [margin](const std::vector<double>& t, double x, double y) {
        const size_t n = t.size();
        return std::hypot(x - t[0], y - t[1]) <= margin || std::hypot(x - t[n - 2], y - t[n - 1]) <= margin;
    };
    int crossings = 0;
    for (const std::vector<double>& t : sign) {
        if (t.size() < 4) continue;
        for (size_t i = 0; i + 3 < s.size(); i += 2) {
            const double ax = s[i], ay = s[i + 1], bx = s[i + 2], by = s[i + 3];
            for (size_t j = 0; j + 3 < t.size(); j += 2) {
                const double cx = t[j], cy = t[j + 1], dx = t[j + 2], dy = t[j + 3];
                // The cross product of the two directions: zero for parallel segments or one
                // without length, which have no single crossing.
                const double den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
                if (den == 0) continue;
                // u and v place the crossing along the two segments, 0 at the start and 1 at the
                // end. For (0,0)-(10,0) and (4,-5)-(4,5), den is 100, u is 0.4 and v is 0.5, so
                // they cross at (4,0).
                const double u = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / den;
                const double v = ((cx - ax) * (by - ay) - (cy - ay) * (bx - ax)) / den;
                // The value 1 is left out because the next segment meets the same point at 0.
                if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                const double x = ax + u * (bx - ax), y = ay + u * (by - ay);
                if (!nearEnd(s, x, y) && !nearEnd(t, x, y)) ++crossings;
            }
        }
    }
    return crossings;
}

// The angle that stroke s turns around (cx, cy), in half turns: about 2 for
// a stroke that goes round it, under 1 for one that passes by.
double halfTurnsAround(const std::vector<double>& s, double cx, double cy) {
    double sum = 0;
    for (size_t i = 0; i + 3 < s.size(); i += 2) {
        const double ax = s[i] - cx, ay = s[i + 1] - cy, bx = s[i + 2] - cx, by = s[i + 3] - cy;
        // The signed turn of one segment seen from the centre, so movement back and forth cancels
        // out. A square drawn around the centre adds four quarter turns and returns 2.
        sum += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    }
    return std::abs(sum) / std::numbers::pi;
}
// Path length over the distance between the stroke's ends: 1 for a straight
// stroke, large for a loop.
double pathRatio(const std::vector<double>& s) {
    // Sides of 3 and 4 at a right angle give 7 / 5 = 1.4. The floor of 1e-9 avoids a division by
    // zero for a closed loop; s must hold at least one point.
    double path = 0;
    for (size_t i = 0; i + 3 < s.size(); i += 2) path += std::hypot(s[i + 2] - s[i], s[i + 3] - s[i + 1]);
    const double ends = std::hypot(s[s.size() - 2] - s[0], s[s.size() - 1] - s[1]);
    return path / std::max(ends, 1e-9);
}

// Whether stroke s comes into box b only within the first or the last share
// of its path: it runs on from the sign's end or ends on it, never through it.
bool meetsOnlyAtAnEnd(const std::vector<double>& s, const SignBox& b, double share) {
    // first and last are the path lengths at the first and last point inside the box, -1 while
    // there is none. With a path of 100 and a share of 0.2, points inside from 0 to 15 pass and so
    // do points from 85 on, but 40 to 60 fails.
    double path = 0, first = -1, last = -1;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        if (i) path += std::hypot(s[i] - s[i - 2], s[i + 1] - s[i - 1]);
        if (b.left <= s[i] && s[i] <= b.right && b.top <= s[i + 1] && s[i + 1] <= b.bottom) {
            if (first < 0) first = path;
            last = path;
        }
    }
    return first >= 0 && (last <= share * path || first >= (1 - share) * path);
}
}  // namespace

const char* SignAreas::eventName(StrokeEvent e) {
    switch (e) {
        case StrokeEvent::NEW: return "new";
        case StrokeEvent::JOINED: return "joined";
        case StrokeEvent::CROSSED_OUT: return "crossed-out";
        case StrokeEvent::WIPED: return "wiped";
        case StrokeEvent::IGNORED: return "ignored";
        case StrokeEvent::NONE: break;
    }
    return "none";
}

void SignAreas::noteStroke(StrokeEvent e) {
    // Static, so the numbering runs on across all boards.
    static unsigned strokes = 0;
    // mAreaHitCounter leaves out the sign a stroke started on; the 1 adds it.
    mLastStroke = {e, mAreaHitCounter + (mStartedOutside ? 0 : 1), ++strokes};
}

// Tells whether a stroke that began outside and met exactly one sign is a further part of it.
// saveNewArea asks with wipe true before clearing the board and with false before deleting the
// sign. The second is stricter: outside the case of a sign just begun, the stroke must go round
// the sign without crossing it.
bool SignAreas::belongsToSign(bool wipe) const {
    if (!mStartedOutside || mAreaHitCounter != 1 || mCurrentArea < 0 || mCurrentArea >= int(mAreas.size()))
        return false;
    const auto& sign = mAreas[mCurrentArea].strokes;
    SignBox ink = EMPTY;
    for (const auto& t : sign) ink = extentOf(t, ink);
    if (!(ink.left <= ink.right)) return false;
    const SignBox e = extentOf(mCurVector, EMPTY);
    // The longer side of the ink, at least 1, is the unit of the limits below, so they grow with
    // the writing.
    const double h = std::max({ink.bottom - ink.top, ink.width(), 1.0});
    const int crossings = crossingsInside(mCurVector, sign, PART_END_MARGIN * h);
    const bool crosses = crossings > 0;
    // The second stroke of a sign just begun in one stroke.
    if (mAreas[mCurrentArea].serial == mLastSerial && sign.size() == 1) {
        // How far the stroke reaches past the ink on each side, negative where it stays inside.
        // The sum cuts negatives to 0, so room on one side cannot make up for overhang on another.
        const double l = ink.left - e.left, r = e.right - ink.right, t = ink.top - e.top, b = e.bottom - ink.bottom;
        const bool close = std::max({l, r, t, b}) <= PART_SECOND_OVERHANG * h &&
                           std::max(l, 0.0) + std::max(r, 0.0) + std::max(t, 0.0) + std::max(b, 0.0) <= PART_SECOND_TOTAL * h;
        const bool hanging = std::max({l, r, t}) <= PART_STEM_SIDE * h && b <= PART_STEM_BELOW * h;
        // Close to a bent first stroke or hanging below it (the slash of a 0, a
        // stem, the lower loop of an 8); bent itself and across a straight one
        // once (the bent part of a 4 after its stem), not a scribble over it.
        if (pathRatio(sign[0]) >= PART_BENT ? close || hanging
                                            : close && crossings <= 1 && pathRatio(mCurVector) >= PART_BENT)
            return true;
        // Running on from its end without crossing it (the stem of a 7 or the
        // body of a 5 after a short first stroke).
        if (!crosses && meetsOnlyAtAnEnd(mCurVector, mAreas[mCurrentArea].box(), PART_END_SHARE)) return true;
    }
    if (!wipe)  // the second stroke of a 0 goes round the first without crossing it
        return !crosses && halfTurnsAround(mCurVector, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2) >=
                               PART_ENCLOSING_HALF_TURNS;
    if (!crosses) return true;
    // A crossbar: flat, level with the sign and not much wider than it.
    const double overhang = std::max(ink.left - e.left, 0.0) + std::max(e.right - ink.right, 0.0);
    return e.bottom - e.top <= PART_BAR_HEIGHT * h && e.top >= ink.top - PART_BAR_BAND * h &&
           e.bottom <= ink.bottom + PART_BAR_BAND * h && overhang <= PART_BAR_OVERHANG * h;
}

// Keeps the board from being wiped by a stroke that lies mostly to the right of a narrow row but
// reaches back over it. Row width and reach are measured against the tallest sign. With a row from
// 100 to 130 and a stroke from 90 to 200, the reach back is 10 and the middle, 145, lies past the
// row.
bool SignAreas::leansOnSigns() const {
    if (!mAbsoluteMinX || !mAbsoluteMaxX || mAreas.empty()) return false;
    double tallest = 0;
    // Both edges of a box carry PADDING, so it is taken off twice to get the ink's height.
    for (const SignArea& a : mAreas) tallest = std::max(tallest, a.bottom - a.top - 2 * PADDING);
    const double back = *mAbsoluteMinX - mCurrentBox.left;
    return *mAbsoluteMaxX - *mAbsoluteMinX - 2 * PADDING <= LEANING_NARROW * tallest &&
           back <= LEANING_BACK * tallest && (mCurrentBox.left + mCurrentBox.right) / 2 > *mAbsoluteMaxX;
}

// Edges count as inside. Where boxes overlap, the sign with the lowest index wins.
int SignAreas::getCurrentArea(double x, double y) const {
    for (size_t i = 0; i < mAreas.size(); ++i) {
        const SignArea& a = mAreas[i];
        if (a.left <= x && x <= a.right && a.top <= y && y <= a.bottom) return int(i);
    }
    return NO_AREA_FOUND;
}

void SignAreas::showSlot(int slot, const SignBox& box) {
    mSlotVisible[slot] = true;
    mSlotBox[slot] = box;
    drawHighlight(slot, box);
}

void SignAreas::hideSlot(int slot) {
    // The range check lets merge pass a sign's highlight on without testing it.
    if (slot < 0 || slot >= POOL_SIZE) return;
    mSlotVisible[slot] = false;
    hideHighlight(slot);
}

// The stroke's extent without padding: a cross-out is judged by where the pen really went.
void SignAreas::widenBare(double x, double y) {
    mHitVectorMinX = std::min(mHitVectorMinX, x);
    mHitVectorMaxX = std::max(mHitVectorMaxX, x);
    mHitVectorMinY = std::min(mHitVectorMinY, y);
    mHitVectorMaxY = std::max(mHitVectorMaxY, y);
}

void SignAreas::startNewVector(double x, double y) {
    mCurVector.clear();
    mCurVector.push_back(x);
    mCurVector.push_back(y);
    mCurrentArea = getCurrentArea(x, y);
    mCurrentBox = padded(x, y);
    mAreaToDelete = NO_AREA_FOUND;
    mStartedOutside = mCurrentArea == NO_AREA_FOUND;
    // A stroke that starts on a sign takes over its box and cannot cross out a sign; only one from
    // outside can.
    if (mCurrentArea != NO_AREA_FOUND) {
        mCurrentBox.widen(mAreas[mCurrentArea].box());
        mCheckForSingleAreaDeletion = false;
    } else {
        mCheckForSingleAreaDeletion = true;
        mHitVectorMinX = mHitVectorMaxX = x;
        mHitVectorMinY = mHitVectorMaxY = y;
    }
    // Counts the signs met after the press, not the one under it.
    mAreaHitCounter = 0;
}

// Makes one sign of the current one and the one just hit. The stored box stays as it was until
// saveNewArea replaces it with mCurrentBox.
void SignAreas::merge(int hit) {
    mCurrentBox.widen(mAreas[hit].box());
    ++mAreaHitCounter;
    // Only a stroke that meets a single sign may delete it, so the second hit ends the check.
    // mHitArea keeps the sign's own box, against which saveNewArea measures the cross-out.
    if (mCheckForSingleAreaDeletion) {
        mAreaToDelete = hit;
        if (mAreaHitCounter > 1)
            mCheckForSingleAreaDeletion = false;
        else
            mHitArea = mAreas[hit].box();
    }
    // Both signs give up their slots; the merged one gets a new slot when the stroke is stored.
    for (int i : {hit, mCurrentArea}) {
        hideSlot(mAreas[i].highlight);
        mAreas[i].highlight = NO_SLOT;
    }
    // The lower index survives, so erasing the other leaves it in place. For signs 1 and 3, the
    // strokes of 3 move to 1 and a sign at 4 becomes 3.
    int earlier = std::min(hit, mCurrentArea), later = std::max(hit, mCurrentArea);
    auto& into = mAreas[earlier].strokes;
    auto& from = mAreas[later].strokes;
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    mAreas.erase(mAreas.begin() + later);
    // mAreaToDelete must follow the same shift, or it would point at another sign.
    if (mAreaToDelete == later)
        mAreaToDelete = earlier;
    else if (mAreaToDelete != NO_AREA_FOUND && mAreaToDelete > later)
        --mAreaToDelete;
    mCurrentArea = earlier;
}

void SignAreas::updateVector(double x, double y) {
    mCurVector.push_back(x);
    mCurVector.push_back(y);
    int hit = getCurrentArea(x, y);
    mCurrentBox.widen(padded(x, y));
    if (mCheckForSingleAreaDeletion) widenBare(x, y);

    // The press alone makes no sign: the first move into free space adds one, and a first move
    // onto a sign takes that one.
    if (mCurrentArea == NO_AREA_FOUND) {
        if (hit == NO_AREA_FOUND) {
            SignArea a;
            a.setBox(mCurrentBox);
            a.serial = ++mSerials;
            mAreas.push_back(std::move(a));
            mCurrentArea = int(mAreas.size()) - 1;
        } else {
            mCurrentArea = hit;
            mCurrentBox.widen(mAreas[hit].box());
            ++mAreaHitCounter;
            mAreaToDelete = hit;
            mHitArea = mAreas[hit].box();
        }
    } else if (hit != NO_AREA_FOUND && hit != mCurrentArea) {
        merge(hit);
    }
}

// Removes the sign at mAreaToDelete together with the ink of the stroke over it, sparing
// neighbours the stroke ran into. The caller must have checked the index. Returns true while signs
// remain, so that the rest is recognised again.
bool SignAreas::crossOut() {
    const int victim = mAreaToDelete;
    if (mAreas[victim].highlight != NO_SLOT) hideSlot(mAreas[victim].highlight);

    SignBox clearing = mCurrentBox;
    bool special = false;
    const double minX = mHitVectorMinX, maxX = mHitVectorMaxX, minY = mHitVectorMinY, maxY = mHitVectorMaxY;
    for (size_t i = 0; i < mAreas.size(); ++i) {
        if (int(i) == victim) continue;
        const SignArea& n = mAreas[i];
        bool topIn = minY < n.top && n.top < maxY;
        bool bottomIn = minY < n.bottom && n.bottom < maxY;
        if (!topIn && !bottomIn) continue;
        // The stroke's right end lies over this neighbour, so the main clearing stops at its left
        // edge and the stroke's ink above or below it goes in separate strips. With maxX 120 and a
        // neighbour from 110 to 150, clearing ends at 110 and the strips run from 110 to 127.
        if (n.left < maxX && maxX < n.right) {
            clearing.right = std::min(clearing.right, n.left);
            if (topIn) resetPartial({clearing.right, minY - 7, maxX + 7, n.top});
            if (bottomIn) resetPartial({clearing.right, n.bottom, maxX + 7, maxY + 7});
            special = true;
        } else if (n.left < minX && minX < n.right) {
            clearing.left = std::max(clearing.left, n.right);
            if (topIn) resetPartial({minX - 7, minY - 7, clearing.left, n.top});
            if (bottomIn) resetPartial({minX - 7, n.bottom, clearing.left, maxY + 7});
            special = true;
        }
    }
    // Runs after the loop, when all neighbours have trimmed the rectangle.
    resetPartial(clearing);
    if (special) trace("SPECIAL CLEAR");

    mAreas.erase(mAreas.begin() + victim);
    // The stroke itself is not stored with any sign.
    mCurVector.clear();
    mCurrentArea = NO_AREA_FOUND;
    if (!mAreas.empty()) return true;
    deactivateBoardResetButton();
    hideIncorrectAnswer();
    return false;
}

// Tries the outcomes in a fixed order: ignored, wipe, cross-out, stored. Returns true when there
// are signs to send.
bool SignAreas::saveNewArea() {
    // Two points, four values, are the least that can be stored. A tap has one point and never
    // reaches updateVector.
    if (mCurVector.size() < 4 || mCurrentArea < 0 || mCurrentArea >= int(mAreas.size())) {
        noteStroke(StrokeEvent::IGNORED);
        mCurVector.clear();
        return false;
    }

    // A wipe must reach past both ends of the row and meet a sign: for signs from 100 to 300, a
    // box from 90 to 320 does.
    bool acrossAll = mAbsoluteMinX && mAbsoluteMaxX && mCurrentBox.left < *mAbsoluteMinX &&
                     mCurrentBox.right > *mAbsoluteMaxX && mAreaHitCounter > 0;
    // The exceptions for parts of a sign and leaning strokes do not help a box wider than
    // WIPE_WIDTH, which clears in any case.
    if ((acrossAll && !belongsToSign(true) && !leansOnSigns()) || mCurrentBox.width() > WIPE_WIDTH) {
        // Noted before resetBoard, because reset() clears the counter and the flag that noteStroke
        // reads.
        noteStroke(StrokeEvent::WIPED);
        deactivateBoardResetButton();
        hideIncorrectAnswer();
        resetBoard();
        mCurVector.clear();
        return false;
    }

    if (mCheckForSingleAreaDeletion && mAreaHitCounter == 1 && mAreaToDelete >= 0 &&
        mAreaToDelete < int(mAreas.size())) {
        const SignBox& t = mHitArea;
        // The stroke must pass the top and bottom of the sign and reach into both outer thirds:
        // for a box from 100 to 160, it must start left of 120 and end right of 140.
        double third = t.width() / 3;
        if (mHitVectorMinY < t.top && mHitVectorMaxY > t.bottom && mHitVectorMinX < t.left + third &&
            mHitVectorMaxX > t.right - third && !belongsToSign(false)) {
            noteStroke(StrokeEvent::CROSSED_OUT);
            return crossOut();
        }
    }

    // A stroke that started on a sign met it, whatever else it crossed.
    noteStroke(mAreaHitCounter == 0 && mStartedOutside ? StrokeEvent::NEW : StrokeEvent::JOINED);
    SignArea& area = mAreas[mCurrentArea];
    // mCurrentBox already covers the boxes of all signs the stroke joined, so it replaces the old
    // box.
    area.setBox(mCurrentBox);
    mLastSerial = area.serial;
    area.strokes.push_back(mCurVector);
    if (mAreas.size() <= size_t(MAX_HIGHLIGHTED_AREAS)) {
        if (area.highlight == NO_SLOT) {
            // Slots are handed out in a circle; a sign that has one keeps it as its box grows.
            area.highlight = mSpritePoolIndex;
            mSpritePoolIndex = (mSpritePoolIndex + 1) % POOL_SIZE;
        }
        showSlot(area.highlight, mCurrentBox);
        // The first sign on a board restarts the row's extent, since reset() leaves the old values
        // standing.
        if (mAreas.size() == 1 || !mAbsoluteMinX) {
            mAbsoluteMinX = mCurrentBox.left;
            mAbsoluteMaxX = mCurrentBox.right;
        } else {
            mAbsoluteMinX = std::min(*mAbsoluteMinX, mCurrentBox.left);
            mAbsoluteMaxX = std::max(*mAbsoluteMaxX, mCurrentBox.right);
        }
    } else {
        // With too many signs all boxes are hidden, not just the new one.
        for (int s = 0; s < POOL_SIZE; ++s) hideSlot(s);
    }
    mCurVector.clear();
    mCurrentArea = NO_AREA_FOUND;
    // Comes after the last use of area, as sorting moves the elements under that reference. Signs
    // with equal left edges keep their order.
    std::stable_sort(mAreas.begin(), mAreas.end(),
                     [](const SignArea& a, const SignArea& b) { return a.left < b.left; });
    return true;
}

void SignAreas::reset() {
    mAreas.clear();
    mCurVector.clear();
    // A stroke still in progress carries on as if pressed on an empty board.
    mCurrentArea = NO_AREA_FOUND;
    mAreaToDelete = NO_AREA_FOUND;
    mAreaHitCounter = 0;
    // With this off, the rest of such a stroke cannot cross out a sign.
    mCheckForSingleAreaDeletion = false;
    mStartedOutside = false;
    for (int s = 0; s < POOL_SIZE; ++s) hideSlot(s);
}

// Writes one object per sign in the order of mAreas, left to right once a stroke is stored. The
// edges are those of the padded box, and each stroke is a flat list of x, y pairs. Without signs
// the result is an empty array, not null.
nlohmann::json SignAreas::toMessage() const {
    nlohmann::json out = nlohmann::json::array();
    for (const SignArea& a : mAreas) {
        out.push_back({{"strokes", a.strokes},
                       {"left", a.left},
                       {"top", a.top},
                       {"right", a.right},
                       {"bottom", a.bottom},
                       {"highlight", a.highlight}});
    }
    return out;
}
