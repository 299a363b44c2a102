#include "utils/physics/PlayHost.h"

std::function<void()> PlayHost::inThisGame(std::function<void()> call) {
    // Hosts live as long as the practice screen, which outlives every animation's timer tick.
    return [this, generation = mGameGeneration, call = std::move(call)] {
        if (generation == mGameGeneration && call) call();
    };
}

void PlayHost::startFrames() {
    if (mRunning) return;
    mRunning = true;
    addEventListener(pf::Event::ENTER_FRAME, mOnFrame);
}

void PlayHost::stopFrames() {
    mRunning = false;
    removeEventListener(pf::Event::ENTER_FRAME, mOnFrame);
}
