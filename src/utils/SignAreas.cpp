#include "utils/SignAreas.h"

#include <algorithm>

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
}  // namespace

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
    if (slot < 0 || slot >= POOL_SIZE) return;
    mSlotVisible[slot] = false;
    hideHighlight(slot);
}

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
    if (mCurrentArea != NO_AREA_FOUND) {
        mCurrentBox.widen(mAreas[mCurrentArea].box());
        mCheckForSingleAreaDeletion = false;
    } else {
        mCheckForSingleAreaDeletion = true;
        mHitVectorMinX = mHitVectorMaxX = x;
        mHitVectorMinY = mHitVectorMaxY = y;
    }
    mAreaHitCounter = 0;
}

void SignAreas::merge(int hit) {
    mCurrentBox.widen(mAreas[hit].box());
    ++mAreaHitCounter;
    if (mCheckForSingleAreaDeletion) {
        mAreaToDelete = hit;
        if (mAreaHitCounter > 1)
            mCheckForSingleAreaDeletion = false;
        else
            mHitArea = mAreas[hit].box();
    }
    for (int i : {hit, mCurrentArea}) {
        hideSlot(mAreas[i].highlight);
        mAreas[i].highlight = NO_SLOT;
    }
    int earlier = std::min(hit, mCurrentArea), later = std::max(hit, mCurrentArea);
    auto& into = mAreas[earlier].strokes;
    auto& from = mAreas[later].strokes;
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    mAreas.erase(mAreas.begin() + later);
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

    if (mCurrentArea == NO_AREA_FOUND) {
        if (hit == NO_AREA_FOUND) {
            SignArea a;
            a.setBox(mCurrentBox);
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
    resetPartial(clearing);
    if (special) trace("SPECIAL CLEAR");

    mAreas.erase(mAreas.begin() + victim);
    mCurVector.clear();
    mCurrentArea = NO_AREA_FOUND;
    if (!mAreas.empty()) return true;
    deactivateBoardResetButton();
    hideIncorrectAnswer();
    return false;
}

bool SignAreas::saveNewArea() {
    if (mCurVector.size() < 4 || mCurrentArea < 0 || mCurrentArea >= int(mAreas.size())) {
        mCurVector.clear();
        return false;
    }

    bool acrossAll = mAbsoluteMinX && mAbsoluteMaxX && mCurrentBox.left < *mAbsoluteMinX &&
                     mCurrentBox.right > *mAbsoluteMaxX && mAreaHitCounter > 0;
    if (acrossAll || mCurrentBox.width() > WIPE_WIDTH) {
        deactivateBoardResetButton();
        hideIncorrectAnswer();
        resetBoard();
        mCurVector.clear();
        return false;
    }

    if (mCheckForSingleAreaDeletion && mAreaHitCounter == 1 && mAreaToDelete >= 0 &&
        mAreaToDelete < int(mAreas.size())) {
        const SignBox& t = mHitArea;
        double third = t.width() / 3;
        if (mHitVectorMinY < t.top && mHitVectorMaxY > t.bottom && mHitVectorMinX < t.left + third &&
            mHitVectorMaxX > t.right - third)
            return crossOut();
    }

    SignArea& area = mAreas[mCurrentArea];
    area.setBox(mCurrentBox);
    area.strokes.push_back(mCurVector);
    if (mAreas.size() <= size_t(MAX_HIGHLIGHTED_AREAS)) {
        if (area.highlight == NO_SLOT) {
            area.highlight = mSpritePoolIndex;
            mSpritePoolIndex = (mSpritePoolIndex + 1) % POOL_SIZE;
        }
        showSlot(area.highlight, mCurrentBox);
        if (mAreas.size() == 1 || !mAbsoluteMinX) {
            mAbsoluteMinX = mCurrentBox.left;
            mAbsoluteMaxX = mCurrentBox.right;
        } else {
            mAbsoluteMinX = std::min(*mAbsoluteMinX, mCurrentBox.left);
            mAbsoluteMaxX = std::max(*mAbsoluteMaxX, mCurrentBox.right);
        }
    } else {
        for (int s = 0; s < POOL_SIZE; ++s) hideSlot(s);
    }
    mCurVector.clear();
    mCurrentArea = NO_AREA_FOUND;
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
    mCheckForSingleAreaDeletion = false;
    for (int s = 0; s < POOL_SIZE; ++s) hideSlot(s);
}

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
