/*
 * Draws a row with the given fraction, an equals sign and an answer fraction that is filled in
 * through two separate boards. Layout starts from the fraction bar: step 4 places the task around
 * it, and step 9 widens and recentres the answer side as digits appear. Step 8 takes the answer
 * for whichever board is open, stores it in the manager and asks whether both parts are now right.
 * The game view may be absent, in which case no board counts as open and the input buttons are
 * skipped.
 */
#include "games/thirdGrade/ThirdGradeSimpleFractionsRenderer.h"

#include <algorithm>

#include "AppSettings.h"
#include "games/TaskManagerScaffold.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "renderer/Operand.h"
#include "views/GameView.h"

ThirdGradeSimpleFractionsRenderer::ThirdGradeSimpleFractionsRenderer(ThirdGradeSimpleFractionsManager* manager)
    : mNativeTaskManager(manager) {
    // The display objects must exist before step 2 can hide them.
    step1Initialize();
    step2HideTask();
}

void ThirdGradeSimpleFractionsRenderer::step1Initialize() {
    mLFracTopOperand = makeOperand();
    mLFracSeparator = makeSeparator();
    mLFracBottomOperand = makeOperand();
    mEquals = makeOperand();
    // 15 is the code that the operand draws as the equals sign.
    mEquals->setValue(15);
    mRFracTopOperand = makeOperand();
    mRFracSeparator = makeSeparator();
    mRFracBottomOperand = makeOperand();
    for (const pf::DisplayObjectPtr& d :
         {pf::DisplayObjectPtr(mLFracTopOperand), pf::DisplayObjectPtr(mLFracSeparator),
          pf::DisplayObjectPtr(mLFracBottomOperand), pf::DisplayObjectPtr(mEquals),
          pf::DisplayObjectPtr(mRFracTopOperand), pf::DisplayObjectPtr(mRFracSeparator),
          pf::DisplayObjectPtr(mRFracBottomOperand)})
        insert(d);
}

void ThirdGradeSimpleFractionsRenderer::step2HideTask() {
    for (pf::DisplayObject* d : {(pf::DisplayObject*)mLFracTopOperand.get(), (pf::DisplayObject*)mLFracSeparator.get(),
                                 (pf::DisplayObject*)mLFracBottomOperand.get(), (pf::DisplayObject*)mEquals.get(),
                                 (pf::DisplayObject*)mRFracTopOperand.get(), (pf::DisplayObject*)mRFracSeparator.get(),
                                 (pf::DisplayObject*)mRFracBottomOperand.get()})
        d->visible = false;
}

// These accessors lend raw pointers; the renderer's own members keep the objects alive.
pf::DisplayObject* ThirdGradeSimpleFractionsRenderer::shownTop() const { return mLFracTopOperand.get(); }
pf::DisplayObject* ThirdGradeSimpleFractionsRenderer::shownBottom() const { return mLFracBottomOperand.get(); }
pf::DisplayObject* ThirdGradeSimpleFractionsRenderer::shownSeparator() const { return mLFracSeparator.get(); }
pf::DisplayObject* ThirdGradeSimpleFractionsRenderer::slotSeparator() const { return mRFracSeparator.get(); }
pf::DisplayObject* ThirdGradeSimpleFractionsRenderer::equalsDisplay() const { return mEquals.get(); }

void ThirdGradeSimpleFractionsRenderer::step4PrepareConfiguredTaskForDisplay() {
    mEquals->setValue(15);
    TASK_POSITION_LEFT = 50;
    TASK_POSITION_TOP = AppSettings::USE_ZELKOR ? 290 : 350;
    // The bar is the vertical anchor: numerators end at it and denominators start below its
    // thickness.
    const double barY = TASK_POSITION_TOP;
    const Fraction& shown = mNativeTaskManager->mLeftFraction;
    mLFracTopOperand->setIntegerValue(shown.mValueTop);
    mLFracBottomOperand->setIntegerValue(shown.mValueBottom);
    // Widths are read only after the values are set, since they depend on the digits. The narrower
    // number is centred over the wider: widths 40 and 20 shift the narrow one by 10.
    const double w = std::max(mLFracTopOperand->width(), mLFracBottomOperand->width());
    const double sepH = mLFracSeparator->height();
    mLFracSeparator->setWidth(float(w));
    mLFracSeparator->x = float(TASK_POSITION_LEFT);
    mLFracSeparator->y = float(barY);
    mLFracTopOperand->x = float(TASK_POSITION_LEFT + (w - mLFracTopOperand->width()) / 2);
    mLFracTopOperand->y = float(barY - mLFracTopOperand->height());
    mLFracBottomOperand->x = float(TASK_POSITION_LEFT + (w - mLFracBottomOperand->width()) / 2);
    mLFracBottomOperand->y = float(barY + sepH);
    double x = TASK_POSITION_LEFT + w + mGap;
    mEquals->x = float(x);
    // Centres the sign on the middle of the bar: with a sign height of 44 and a bar height of 4 it
    // starts 20 above the bar's top edge.
    mEquals->y = float(barY - (mEquals->height() - sepH) / 2);
    x += mEquals->width() + mGap;
    // Returns the bar to its default width, because step 9 may have stretched it for an earlier
    // answer.
    mRFracSeparator->setWidth(float(mDefaultSeparatorWidth));
    mRFracSeparator->x = float(x);
    mRFracSeparator->y = float(barY);
    if (mGameView && mGameView->mBtnFracInputTop && mGameView->mBtnFracInputBottom) {
        mGameView->mBtnFracInputTop->x = float(x);
        mGameView->mBtnFracInputTop->y = float(barY - TOP_BUTTON_ABOVE_BAR);
        mGameView->mBtnFracInputBottom->x = float(x);
        mGameView->mBtnFracInputBottom->y = float(barY + sepH + BOTTOM_BUTTON_BELOW_BAR);
    }
    // Empties the previous answer. Only the vertical positions are set here, as the horizontal
    // ones depend on the width of the digits and are left to step 9.
    mRFracTopOperand->clear();
    mRFracBottomOperand->clear();
    mRFracTopOperand->y = mLFracTopOperand->y;
    mRFracBottomOperand->y = mLFracBottomOperand->y;
}

void ThirdGradeSimpleFractionsRenderer::step5ShowTask() {
    mLFracTopOperand->visible = mLFracSeparator->visible = mLFracBottomOperand->visible = true;
    mEquals->visible = mRFracSeparator->visible = true;
    // The answer numbers stay hidden until something is written in them.
    mRFracTopOperand->visible = mRFracBottomOperand->visible = false;
    if (!mGameView) return;
    // When the view asks for a delay, the buttons are not shown here; two flags record that they
    // are still due.
    if (mGameView->mDontEnableFracInputButtonsOnStep5) {
        mGameView->mShowFracInputTopOnEnableAnswerInput = true;
        mGameView->mShowFracInputBottomOnEnableAnswerInput = true;
        return;
    }
    if (mGameView->mBtnFracInputTop) mGameView->mBtnFracInputTop->visible = true;
    if (mGameView->mBtnFracInputBottom) mGameView->mBtnFracInputBottom->visible = true;
}

// Returns the answer number that belongs to the open board, or null if there is no view or neither
// board is open. A non-null result therefore also proves that mGameView is set, which the callers
// rely on.
std::shared_ptr<Operand> ThirdGradeSimpleFractionsRenderer::openPartDisplay() {
    switch (mGameView ? mGameView->mCurrentFracBoard : 0) {
        case GameView::FRAC_BOARD_TOP: return mRFracTopOperand;
        case GameView::FRAC_BOARD_BOTTOM: return mRFracBottomOperand;
        default: return nullptr;
    }
}

void ThirdGradeSimpleFractionsRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed,
                                                            bool showInGreen) {
    auto display = openPartDisplay();
    if (!display) return;
    // Reads past the end give -1, so an array too short to have a second place counts as not
    // recognised.
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    // A part with an unreadable sign in any place has no value: it is drawn with its
    // question marks and never judged, as on the single board.
    const bool recognised = at(1) != Answer::NOT_RECOGNISED && at(1) != -1 && !Answer::hasUnreadableSign(result);
    ThirdGradeSimpleFractionsManager& m = *mNativeTaskManager;
    const bool top = mGameView->mCurrentFracBoard == GameView::FRAC_BOARD_TOP;
    (top ? m.mCurrentAnswerTopEntered : m.mCurrentAnswerBottomEntered) = recognised;
    // An unrecognised entry leaves the old number in place, but its cleared flag keeps that number
    // out of the comparison.
    if (recognised) (top ? m.mCurrentAnswerTop : m.mCurrentAnswerBottom) = TaskManagerScaffold::converResultToNumber(result);
    // The check runs after each part, so the second correct part completes the task at once. This
    // path shows both numbers, passes control to the view, hides the buttons and skips the normal
    // drawing below.
    if (m.answerIsRight()) {
        mRFracTopOperand->visible = mRFracBottomOperand->visible = true;
        mGameView->processFractionInput();
        if (mGameView->mBtnFracInputTop) mGameView->mBtnFracInputTop->visible = false;
        if (mGameView->mBtnFracInputBottom) mGameView->mBtnFracInputBottom->visible = false;
        return;
    }
    drawAnswer(*display, result, showInRed, showInGreen);
    step9SetFinalPositionAndShowAnswer();
}

// Fits the answer bar to the wider visible part and centres both parts on it. A hidden part counts
// with the default width, and the bar never gets narrower than that. With a default of 60, a top
// of 80 and a bottom of 40, the bar becomes 80 and the bottom moves 20 to the right.
void ThirdGradeSimpleFractionsRenderer::step9SetFinalPositionAndShowAnswer() {
    // A number that was cleared stays hidden, so an empty part does not affect the measured width.
    if (auto open = openPartDisplay(); open && !open->mClear) open->visible = true;
    const double tw = mRFracTopOperand->visible ? mRFracTopOperand->width() : mDefaultSeparatorWidth;
    const double bw = mRFracBottomOperand->visible ? mRFracBottomOperand->width() : mDefaultSeparatorWidth;
    const double w = std::max({mDefaultSeparatorWidth, tw, bw});
    // The left edge stays where step 4 put it, so the bar grows only to the right, away from the
    // equals sign.
    const double x = mRFracSeparator->x;
    mRFracSeparator->setWidth(float(w));
    mRFracTopOperand->x = float(x + (w - tw) / 2);
    mRFracBottomOperand->x = float(x + (w - bw) / 2);
    if (!mGameView) return;
    // A visible button moves to the right end of its number so that it does not cover the digits.
    if (auto& b = mGameView->mBtnFracInputTop; b && b->visible) b->x = mRFracTopOperand->x + mRFracTopOperand->width();
    if (auto& b = mGameView->mBtnFracInputBottom; b && b->visible)
        b->x = mRFracBottomOperand->x + mRFracBottomOperand->width();
}

// Removes only the part on the open board; the other part and its flag are kept. Clearing the flag
// stops the removed number from still counting as an answer, and the layout is then fitted again.
void ThirdGradeSimpleFractionsRenderer::step10HideIncorrectAnswer() {
    if (auto display = openPartDisplay()) {
        hideAnswer(*display);
        if (mGameView->mCurrentFracBoard == GameView::FRAC_BOARD_TOP) mNativeTaskManager->mCurrentAnswerTopEntered = false;
        else mNativeTaskManager->mCurrentAnswerBottomEntered = false;
    }
    step9SetFinalPositionAndShowAnswer();
}

// Colours the answer after judging. With both parts entered the verdict covers the fraction as a
// whole: if 2/5 is expected and 2/6 was written, both numbers turn red, although the 2 is correct.
void ThirdGradeSimpleFractionsRenderer::drawJudgedParts(bool bothEntered, bool right) {
    const ThirdGradeSimpleFractionsManager& m = *mNativeTaskManager;
    if (bothEntered) {
        mRFracTopOperand->setFloatValue(m.mCurrentAnswerTop, !right, right);
        mRFracBottomOperand->setFloatValue(m.mCurrentAnswerBottom, !right, right);
        return;
    }
    // With one part missing there is no verdict on the fraction yet, so an entered part that is
    // red goes back to the normal colour.
    if (m.mCurrentAnswerTopEntered && mRFracTopOperand->mCurrentColor == Operand::COLOR_RED)
        mRFracTopOperand->setLastValueInNormalColor();
    if (m.mCurrentAnswerBottomEntered && mRFracBottomOperand->mCurrentColor == Operand::COLOR_RED)
        mRFracBottomOperand->setLastValueInNormalColor();
}
