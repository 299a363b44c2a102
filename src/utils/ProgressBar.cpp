/*
 * Builds a green and a grey marker for each possible place once, then shows as many pairs as there
 * are tasks. initialize must run before answers are counted; each answer then turns the next pair
 * from grey to green.
 */
#include "utils/ProgressBar.h"

#include <algorithm>

#include "utils/AssetFactory.h"

ProgressBar::ProgressBar(double gameWidth, double /*gameHeight*/) : mGameWidth(gameWidth) {
    for (int i = 0; i < MAX_MARKERS; ++i) {
        mGreen[i] = AssetFactory::ImgProgressGreen();
        mGrey[i] = AssetFactory::ImgProgressGrey();
        for (auto* m : {&mGreen[i], &mGrey[i]}) {
            (*m)->smoothing = true;
            (*m)->x = i * ((*m)->width() + MARKER_GAP);
            (*m)->y = 0;
        }
    }
    mouseEnabled = false;
    mouseChildren = false;
}

void ProgressBar::initialize(int numOfTasks) {
    // The marker arrays hold MAX_MARKERS pairs, so a larger count would run past them.
    numOfTasks = std::clamp(numOfTasks, 0, MAX_MARKERS);
    mNumOfTasks = numOfTasks;
    removeChildren();
    mProgress = 0;
    for (int i = 0; i < numOfTasks; ++i) {
        mGreen[i]->visible = false;
        addChild(mGreen[i]);
        mGrey[i]->visible = true;
        addChild(mGrey[i]);
    }
    // Three markers 20 wide take 3 * 20 + 2 * 15 = 90. Zero tasks are set apart, or they would
    // count -1 gaps.
    float w = numOfTasks > 0 ? numOfTasks * mGrey[0]->width() + (numOfTasks - 1) * MARKER_GAP : 0;
    x = float(mGameWidth / 2 - w / 2);
}

void ProgressBar::questionAnswered() {
    if (mProgress >= mNumOfTasks) return;
    mGrey[mProgress]->visible = false;
    mGreen[mProgress]->visible = true;
    ++mProgress;
}
