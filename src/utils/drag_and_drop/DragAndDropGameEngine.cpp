/*
 * Runs a level as a chain of states moved on by timers: fade in, wait, glide, pause, success
 * sound, pause, next task. checkAnswer() sets the chain going when the right tile is dropped, and
 * the timer handlers pass it along. The sound's end comes from outside through
 * onSuccessSoundFinish(), with a watchdog to stand in for it. Call setOperands() before start(),
 * which needs the measured slots; start() prepares the first task but leaves it hidden until
 * showTask() is called.
 */
#include "utils/drag_and_drop/DragAndDropGameEngine.h"

#include "AppSettings.h"
#include "Main.h"
#include "platform/Random.h"
#include "utils/DebugTrace.h"
#include "utils/GameEngine.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/drag_and_drop/DragAndDropSprites.h"

namespace {

// The game engine and sound manager are looked up at each call, so they may be created after these
// services; while one is absent, its calls do nothing or give 0. The app pointer itself is
// captured and must outlive them.
DragAndDropGameEngine::Services rootServices(Main* app) {
    DragAndDropGameEngine::Services s;
    s.taskRange = [app] { return app && app->mGameEngine ? app->mGameEngine->getGameTaskRange() : 0; };
    s.levelCompleted = [app](unsigned level) {
        if (app && app->mGameEngine) app->mGameEngine->levelCompleted(int(level));
    };
    s.language = [] { return AppSettings::DRAG_N_DROP_LANGUAGE; };
    auto sound = [app]() -> SoundManager* { return app ? app->mSoundManager.get() : nullptr; };
    s.playRandomSuccessSound = [sound] {
        if (auto* m = sound()) m->playRandomSuccessSound();
    };
    s.playSuccess = [sound] {
        if (auto* m = sound()) m->playSuccess();
    };
    s.playStar = [sound] {
        if (auto* m = sound()) m->playStar();
    };
    s.playComplexSuccessSound = [sound](int a, int b, int c) {
        if (auto* m = sound()) m->playComplexSuccessSound(a, b, c);
    };
    s.pendingSoundMs = [sound] { return sound() ? sound()->pendingSoundMs() : 0.0; };
    s.random = [] { return pf::random(); };
    s.gameMode = [] { return AppSettings::GAME_MODE; };
    return s;
}

}  // namespace

DragAndDropGameEngine::DragAndDropGameEngine(Main* app) : DragAndDropGameEngine(rootServices(app)) {}

// The listeners are attached once, for the engine's whole life; later code only resets and starts
// the timers.
DragAndDropGameEngine::DragAndDropGameEngine(Services services) : mServices(std::move(services)) {
    mOnGlide.set([this](pf::Event&) { onGlideTick(); });
    mOnPauseBefore.set([this](pf::Event&) { onPauseBeforeSound(); });
    mOnPauseAfter.set([this](pf::Event&) { onPauseAfterSound(); });
    mOnFade.set([this](pf::Event&) { onFadeTick(); });
    mOnWatchdog.set([this](pf::Event&) {
        debugTrace("DragAndDropGameEngine: the success sound never reported its end; going on");
        onSuccessSoundFinish();
    });
    mGlideTimer.addEventListener(pf::TimerEvent::TIMER, mOnGlide);
    mPauseBeforeSoundTimer.addEventListener(pf::TimerEvent::TIMER, mOnPauseBefore);
    mPauseAfterSoundTimer.addEventListener(pf::TimerEvent::TIMER, mOnPauseAfter);
    mFadeTimer.addEventListener(pf::TimerEvent::TIMER, mOnFade);
    mSoundWatchdog.addEventListener(pf::TimerEvent::TIMER, mOnWatchdog);
}

DragAndDropGameEngine::~DragAndDropGameEngine() {
    for (pf::Timer* t : {&mGlideTimer, &mPauseBeforeSoundTimer, &mPauseAfterSoundTimer, &mFadeTimer, &mSoundWatchdog})
        t->stop();
}

int DragAndDropGameEngine::numberOfQuestions(unsigned gameLevel) { return gameLevel <= 12 ? 6 + int(gameLevel) : 20; }

// The comparisons are strict, so touching edges don't count: a tile from 0 to 50 misses an area
// that starts at 50.
bool DragAndDropGameEngine::overlaps(const pf::Rectangle& a, const pf::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height &&
           a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0;
}

// A slot at x 100 and 200 wide accepts from 140 to 260. One 80 or less in width or height leaves
// no area, and overlaps() then refuses every tile.
pf::Rectangle DragAndDropGameEngine::dropArea(const pf::DisplayObject& slot) {
    return {slot.x + 40, slot.y + 40, slot.width() - 80, slot.height() - 80};
}

std::array<pf::DisplayObject*, 6> DragAndDropGameEngine::displays() const {
    return {mOperand1, mOperand2, mResult, mPlus, mMinus, mEqual};
}

// The fade counts as well, so a quick player need not wait for it to finish.
bool DragAndDropGameEngine::takesInput() const {
    return mState == State::FadingIn || mState == State::Waiting;
}

bool DragAndDropGameEngine::isAddition() const {
    int mode = mServices.gameMode();
    return mode >= 215 && mode <= 217;
}

// The three slots must not be null; the signs, progress bar and screen are checked before use
// elsewhere. Drop areas are measured once, here, so a slot moved later needs another call.
void DragAndDropGameEngine::setOperands(DragAndDropOperand* operand1, DragAndDropBitmapSprite* plus,
                                        DragAndDropBitmapSprite* minus, DragAndDropOperand* operand2,
                                        DragAndDropBitmapSprite* equal, DragAndDropOperand* result,
                                        ProgressBar* progressBar, DragAndDropScreen* taskView) {
    mOperand1 = operand1;
    mPlus = plus;
    mMinus = minus;
    mOperand2 = operand2;
    mEqual = equal;
    mResult = result;
    mProgressBar = progressBar;
    mTaskView = taskView;
    mOperand1DropArea = dropArea(*operand1);
    mOperand2DropArea = dropArea(*operand2);
    mResultDropArea = dropArea(*result);
}

void DragAndDropGameEngine::start(unsigned gameLevel) {
    // A level left by back may still have its fade running: it starts over.
    for (pf::Timer* t : {&mGlideTimer, &mPauseBeforeSoundTimer, &mPauseAfterSoundTimer, &mFadeTimer, &mSoundWatchdog})
        t->reset();
    mRightAnswerSprite = nullptr;
    mCurrentGameLevel = gameLevel;
    mNumberOfQuestions = numberOfQuestions(gameLevel);
    if (mProgressBar) mProgressBar->initialize(mNumberOfQuestions);
    setNextTask();
}

void DragAndDropGameEngine::setNextTask() {
    hideTask();
    const int range = mServices.taskRange();
    int first = 0, second = 0, result = 0;
    // Draws again while the ordered pair equals one of the last two tasks; 1 + 3 and 3 + 1 count
    // as different. The initial zeros match nothing, as operands are at least 1. The random
    // service has to vary, or the loop would not end.
    do {
        // The larger number n runs from 2 to 6 for range 0, otherwise to 10, and is split into two
        // parts of at least 1. With range 0 and 0.5 drawn twice, n is 4 and a is 2, giving 2 + 2 =
        // 4 or 4 - 2 = 2.
        int n = 2 + int(mServices.random() * (range == 0 ? 5 : 9));
        int a = 1 + int(mServices.random() * (n - 1));
        int b = n - a;
        if (isAddition()) {
            first = a, second = b, result = n;
        } else {
            first = n, second = a, result = b;
        }
    } while ((first == mDontRepeat1Operand1 && second == mDontRepeat1Operand2) ||
             (first == mDontRepeat2Operand1 && second == mDontRepeat2Operand2));
    // The older pair is overwritten first, before the newer one takes the current task.
    mDontRepeat2Operand1 = mDontRepeat1Operand1;
    mDontRepeat2Operand2 = mDontRepeat1Operand2;
    mDontRepeat1Operand1 = first;
    mDontRepeat1Operand2 = second;
    mNumOperand1 = first;
    mNumOperand2 = second;
    mNumResult = result;

    // 215 and 218 hide the result, 216 and 219 the second operand, 217 and 220 the first.
    const int mode = mServices.gameMode();
    // Mode 220 gives 5 % 3 = 2 and so blanks slot 0; 218 gives 0 and blanks slot 2, the result.
    const int kind = (mode - 215) % 3;
    mBlank = kind == 1 ? 1 : kind == 2 ? 0 : 2;
    if (mode < 215 || mode > 220) mBlank = 2;  // no other mode plays here: the result is asked
    DragAndDropOperand* slots[3] = {mOperand1, mOperand2, mResult};
    const pf::Rectangle areas[3] = {mOperand1DropArea, mOperand2DropArea, mResultDropArea};
    const int values[3] = {first, second, result};
    for (int i = 0; i < 3; ++i)
        if (slots[i]) slots[i]->setValue(i == mBlank ? DragAndDropOperand::QUESTION : values[i]);
    // A right tile will glide to the blank slot's own position.
    if (slots[mBlank]) {
        mAnswerLocationX = slots[mBlank]->x;
        mAnswerLocationY = slots[mBlank]->y;
    }
    mAnswerDropArea = areas[mBlank];
    mCurrentTaskRightAnswer = values[mBlank];
}

void DragAndDropGameEngine::hideTask() {
    for (pf::DisplayObject* d : displays())
        if (d) d->visible = false;
}

void DragAndDropGameEngine::setAlpha(float a) {
    for (pf::DisplayObject* d : displays())
        if (d) d->alpha = a;
}

void DragAndDropGameEngine::showTask() {
    // Made transparent before being made visible, so the task doesn't flash up at full strength.
    setAlpha(0);
    for (pf::DisplayObject* d : displays())
        if (d && d != mPlus && d != mMinus) d->visible = true;
    bool plus = isAddition();
    if (mPlus) mPlus->visible = plus;
    if (mMinus) mMinus->visible = !plus;
    mFadeInAlpha = 0;
    mState = State::FadingIn;
    mFadeTimer.reset();
    mFadeTimer.start();
}

void DragAndDropGameEngine::onFadeTick() {
    ++mFadeInAlpha;
    setAlpha(float(mFadeInAlpha) / FADE_STEPS);
    // A right tile may be dropped during the fade. The fade then runs on to full strength, but
    // must not set Gliding or a later state back to Waiting.
    if (mFadeInAlpha >= FADE_STEPS && mState == State::FadingIn) mState = State::Waiting;
}

// A tile that is wrong, misses the blank or comes at the wrong time goes back to its place. A
// right one locks the screen until onPauseAfterSound() frees it, so no second tile can interfere.
void DragAndDropGameEngine::checkAnswer(DigitSprite& answer) {
    pf::Rectangle tile{answer.x, answer.y, answer.width(), answer.height()};
    if (takesInput() && overlaps(tile, mAnswerDropArea) && answer.mAnswerValue == mCurrentTaskRightAnswer) {
        if (mTaskView) mTaskView->disableInteractivity();
        mRightAnswerSprite = &answer;
        mState = State::Gliding;
        // The way is cut into equal steps: from x 100 to 260 in 8 steps makes 20 a tick.
        mAnswerLocationStepX = (mAnswerLocationX - answer.x) / mAnswerLocationTotalSteps;
        mAnswerLocationStepY = (mAnswerLocationY - answer.y) / mAnswerLocationTotalSteps;
        mAnswerLocationCount = 0;
        mGlideTimer.reset();
        mGlideTimer.start();
        return;
    }
    answer.returnToOriginalLocation();
}

void DragAndDropGameEngine::onGlideTick() {
    if (!mRightAnswerSprite) return;
    ++mAnswerLocationCount;
    // The last tick sets the target itself instead of adding a step, so rounding in the earlier
    // ones can't leave the tile slightly off.
    if (mAnswerLocationCount >= mAnswerLocationTotalSteps) {
        mRightAnswerSprite->x = float(mAnswerLocationX);
        mRightAnswerSprite->y = float(mAnswerLocationY);
        mState = State::PauseBeforeSound;
        mPauseBeforeSoundTimer.reset();
        mPauseBeforeSoundTimer.start();
        return;
    }
    mRightAnswerSprite->x = float(mRightAnswerSprite->x + mAnswerLocationStepX);
    mRightAnswerSprite->y = float(mRightAnswerSprite->y + mAnswerLocationStepY);
}

void DragAndDropGameEngine::onPauseBeforeSound() {
    // Set before the sound is asked for: an end reported from inside that call would otherwise be
    // ignored by onSuccessSoundFinish(), and the level would hang.
    mState = State::SuccessSound;
    if (mServices.language() != AppSettings::NO_LANGUAGE) {
        // About six times in ten a praise clip, otherwise the whole equation is spoken.
        if (mServices.random() > 0.4)
            mServices.playRandomSuccessSound();
        else
            mServices.playComplexSuccessSound(mNumOperand1, mNumOperand2, mNumResult);
    } else {
        mServices.playSuccess();
    }
    // The sound may already have ended (a clip that could not load).
    if (mState != State::SuccessSound) return;
    mSoundWatchdog.reset();
    // Asked after the sound was requested, so its length is included: 2000 ms pending makes the
    // watchdog wait 3500 ms.
    mSoundWatchdog.delay = mServices.pendingSoundMs() + SOUND_END_MARGIN_MS;
    mSoundWatchdog.start();
}

void DragAndDropGameEngine::onSuccessSoundFinish() {
    // Only the sound of a solved task moves the level on; a late end after the
    // watchdog, or an end from another screen, does nothing.
    if (mState != State::SuccessSound) return;
    mSoundWatchdog.reset();
    mState = State::PauseAfterSound;
    mPauseAfterSoundTimer.reset();
    mPauseAfterSoundTimer.start();
}

// Clears the solved task away, then either ends the level or brings the next task. The tile jumps
// home only once the task is hidden, and the answer is counted before the bar is asked whether all
// are done.
void DragAndDropGameEngine::onPauseAfterSound() {
    mPauseAfterSoundTimer.stop();
    hideTask();
    if (mRightAnswerSprite) mRightAnswerSprite->quickReturnToOriginalLocation();
    mRightAnswerSprite = nullptr;
    mState = State::Idle;
    if (mTaskView) mTaskView->enableInteractivity();
    if (mProgressBar) mProgressBar->questionAnswered();
    // Without a progress bar nothing counts the tasks, so the level ends after the first one.
    if (!mProgressBar || mProgressBar->allTasksCompleted()) {
        // The star is recorded before the screen is left, so it already counts when the menu comes
        // back.
        mServices.levelCompleted(mCurrentGameLevel);
        mServices.playStar();
        if (mTaskView) mTaskView->goBackToMainMenu();
        return;
    }
    setNextTask();
    showTask();
}
