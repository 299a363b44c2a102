/*
 * Attaches and detaches a host's per-frame step, ends levels on the practice screen, counts
 * time-warp frames and ties late animation calls to the game that made them.
 */
#include "utils/physics/PlayHost.h"

#include "views/GameView.h"

std::function<void()> PlayHost::inThisGame(std::function<void()> call) {
    // Hosts live as long as the practice screen, which outlives every animation's timer tick.
    return [this, generation = mGameGeneration, call = std::move(call)] {
        if (generation == mGameGeneration && call) call();
    };
}

void PlayHost::startFrames() {
    // A host may be started again while its frames run, so this return keeps the listener from
    // being added twice.
    if (mRunning) return;
    mRunning = true;
    addEventListener(pf::Event::ENTER_FRAME, mOnFrame);
}

void PlayHost::endLevel(GameView* view, bool won) {
    if (!view) return;
    view->stopGame();
    if (won)
        view->showYouWonPanel();
    else
        view->showYouLostPanel();
}

void PlayHost::countTimeWarpFrame(GameView* view) {
    if (!view || !view->mTimeWarpActive) return;
    ++mTimeWarpFrameCount;
    if (mTimeWarpFrameCount > TIME_WARP_FRAMES) view->autoEndTimeWarp();
}

void PlayHost::stopFrames() {
    mRunning = false;
    removeEventListener(pf::Event::ENTER_FRAME, mOnFrame);
}
