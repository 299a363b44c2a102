/*
 * Runs the entry of a fraction into its hidden slot, one part at a time, from the board open on
 * the practice screen. layoutSlot and showSlot prepare the empty slot; step8 then stores a part
 * with the manager and judges the set. A right set goes through accept to the practice screen, and
 * anything else is drawn and re-laid by step9. step10 takes the open part away and judges what is
 * left. The manager's flags and the displays' own state together decide the layout, so both must
 * be updated before step9.
 */
#include "games/FractionSlotRenderer.h"

#include <algorithm>

#include "AppSettings.h"
#include "Main.h"
#include "games/TaskManagerScaffold.h"
#include "renderer/Operand.h"
#include "views/GameView.h"

using Part = FractionAnswerParts;

double FractionSlotRenderer::placeItem(Operand& item, double x, double y0) {
    item.x = float(x);
    item.y = float(y0);
    return x + item.width() + mGap;
}

double FractionSlotRenderer::layoutSlot(FractionGroup& g, double x, double y0) {
    g.separator->setWidth(float(mDefaultSeparatorWidth));
    const double sepH = g.separator->height();
    // Centres a button of 103 in a digit row of 131, which leaves 14 above and below.
    const double buttonInset = (mOperandHeight - mFracInputButtonSize) / 2;
    // The button is placed even when no whole part is offered, because step9 takes its x as the
    // start of the slot.
    if (mGameView && mGameView->mBtnFracInputLeft) {
        mGameView->mBtnFracInputLeft->x = float(x);
        mGameView->mBtnFracInputLeft->y = float(y0 + buttonInset);
    }
    // Room for the button and a gap, 103 + 15 = 118; step9 arrives at the same bar position while
    // the slot is empty.
    if (mWithLeftInput) x += mFracInputButtonSize + mGap;
    const double barY = y0 + (mOperandHeight - sepH) / 2;
    g.separator->x = float(x);
    g.separator->y = float(barY);
    // Buttons centred on the digit rows when they fit there, else close to the bar.
    const bool centred = mFracInputButtonSize < mOperandHeight - mGap;
    if (mGameView && mGameView->mBtnFracInputTop && mGameView->mBtnFracInputBottom) {
        mGameView->mBtnFracInputTop->x = float(x);
        mGameView->mBtnFracInputTop->y =
            float(barY - mFracInputButtonSize - (centred ? buttonInset : mHalfGap));
        mGameView->mBtnFracInputBottom->x = float(x);
        mGameView->mBtnFracInputBottom->y = float(barY + sepH + (centred ? buttonInset : mHalfGap));
    }
    g.left->clear();
    g.top->clear();
    g.bottom->clear();
    g.left->y = float(y0);
    g.top->y = float(barY - mOperandHeight);
    g.bottom->y = float(barY + sepH);
    return x;
}

// When the view delays its buttons, only marks are left for it and the buttons stay as they are.
// The whole-part mark is set only when that part is offered.
void FractionSlotRenderer::showSlot(FractionGroup& g) {
    g.separator->visible = true;
    g.left->visible = g.top->visible = g.bottom->visible = false;
    if (!mGameView) return;
    if (mGameView->mDontEnableFracInputButtonsOnStep5) {
        mGameView->mShowFracInputTopOnEnableAnswerInput = true;
        mGameView->mShowFracInputBottomOnEnableAnswerInput = true;
        if (mWithLeftInput) mGameView->mShowFracInputLeftOnEnableAnswerInput = true;
        return;
    }
    if (mGameView->mBtnFracInputTop) mGameView->mBtnFracInputTop->visible = true;
    if (mGameView->mBtnFracInputBottom) mGameView->mBtnFracInputBottom->visible = true;
    if (mWithLeftInput && mGameView->mBtnFracInputLeft) mGameView->mBtnFracInputLeft->visible = true;
}

void FractionSlotRenderer::hideInputButtons() {
    if (!mGameView) return;
    for (auto* b : {mGameView->mBtnFracInputTop.get(), mGameView->mBtnFracInputBottom.get(),
                    mGameView->mBtnFracInputLeft.get()})
        if (b) b->visible = false;
}

pf::DisplayObject* FractionSlotRenderer::inputButton(unsigned part) const {
    if (!mGameView) return nullptr;
    switch (part) {
        case Part::PART_TOP: return mGameView->mBtnFracInputTop.get();
        case Part::PART_BOTTOM: return mGameView->mBtnFracInputBottom.get();
        case Part::PART_LEFT: return mGameView->mBtnFracInputLeft.get();
        default: return nullptr;
    }
}

// Gives null for numbers outside 1 to 3, so callers check the board number before using the
// result.
std::shared_ptr<Operand> FractionSlotRenderer::partDisplay(unsigned part) {
    FractionGroup& g = slotGroup();
    switch (part) {
        case Part::PART_TOP: return g.top;
        case Part::PART_BOTTOM: return g.bottom;
        case Part::PART_LEFT: return g.left;
        default: return nullptr;
    }
}

// Judging draws values into the displays without showing them, so entered parts are made visible
// here, before the practice screen processes the answer.
void FractionSlotRenderer::accept() {
    FractionAnswerParts& parts = answerParts();
    FractionGroup& g = slotGroup();
    if (parts.mCurrentAnswerLeftEntered) g.left->visible = true;
    if (parts.mCurrentAnswerTopEntered) g.top->visible = true;
    if (parts.mCurrentAnswerBottomEntered) g.bottom->visible = true;
    if (mGameView) mGameView->processFractionInput();
    hideInputButtons();
    // Read after the call: a play mode that went on to the next task has cleared them.
    if (parts.mCurrentAnswerLeftEntered && !parts.mCurrentAnswerTopEntered && !parts.mCurrentAnswerBottomEntered)
        g.separator->visible = false;
}

void FractionSlotRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed, bool showInGreen) {
    const unsigned part = mGameView ? mGameView->mCurrentFracBoard : 0;
    // With no view or no fraction board open, there is no part to store the answer in.
    if (part < Part::PART_TOP || part > Part::PART_LEFT) return;
    FractionAnswerParts& parts = answerParts();
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    // A part with an unreadable sign in any place has no value: it is drawn with its
    // question marks and never judged, as on the single board.
    const bool recognised = at(1) != Answer::NOT_RECOGNISED && at(1) != -1 && !Answer::hasUnreadableSign(result);
    parts.storePart(part, recognised, recognised ? TaskManagerScaffold::converResultToNumber(result) : 0);
    // The new part may complete a right set. It is then not drawn from this array, since
    // drawJudgedParts draws from the stored values.
    if (parts.partEntered(part) && parts.judgeAnswerParts(slotFraction()) == Part::Verdict::Right) {
        accept();
        return;
    }
    drawAnswer(*partDisplay(part), result, showInRed, showInGreen);
    step9SetFinalPositionAndShowAnswer();
    // A changed part outdates the earlier verdict on the set, so the other entered parts lose
    // their red.
    for (unsigned other : {Part::PART_TOP, Part::PART_BOTTOM, Part::PART_LEFT}) {
        if (other == part || !parts.partEntered(other)) continue;
        auto d = partDisplay(other);
        if (d->mCurrentColor == Operand::COLOR_RED) d->setLastValueInNormalColor();
    }
}

void FractionSlotRenderer::step9SetFinalPositionAndShowAnswer() {
    FractionGroup& g = slotGroup();
    const FractionAnswerParts& parts = answerParts();
    const unsigned open = mGameView ? mGameView->mCurrentFracBoard : 0;
    // Ink just drawn on the open board becomes visible here, before the widths below are taken,
    // because they count only visible parts.
    if (open >= Part::PART_TOP && open <= Part::PART_LEFT) {
        auto d = partDisplay(open);
        if (!d->mClear) d->visible = true;
    }
    pf::DisplayObject* leftButton = inputButton(Part::PART_LEFT);
    double x = leftButton ? leftButton->x : g.separator->x;
    // The whole-part button needs its room only while the task is open; once solved, the whole
    // part moves to the start of the slot.
    if (!parts.mCurrentTaskCompleted && mWithLeftInput) x += mFracInputButtonSize;
    if (mWithLeftInput) {
        if (!g.left->mClear) {
            g.left->x = float(x);
            x += g.left->width();
        } else {
            x += mGap;
        }
    }
    // A hidden part counts as 103, the width of its button. Beside a visible part 140 wide, the
    // bar is 140 and the other button starts (140 - 103) / 2 = 18.5 in, centred on the bar.
    const double tw = g.top->visible ? g.top->width() : mDefaultSeparatorWidth;
    const double bw = g.bottom->visible ? g.bottom->width() : mDefaultSeparatorWidth;
    const double w = std::max({mDefaultSeparatorWidth, tw, bw});
    g.separator->x = float(x);
    g.separator->setWidth(float(w));
    g.top->x = float(x + (w - tw) / 2);
    g.bottom->x = float(x + (w - bw) / 2);
    for (auto [part, d] : {std::pair{Part::PART_TOP, g.top}, std::pair{Part::PART_BOTTOM, g.bottom}}) {
        pf::DisplayObject* b = inputButton(part);
        // Beside written digits the button moves to their right end, so it does not cover them.
        if (b && b->visible) b->x = d->visible ? d->x + d->width() : d->x;
    }
    // Whatever follows the slot is placed last, because the bar's final width decides where it
    // starts.
    placeItemsAfterSlot(x + w + mGap);
}

void FractionSlotRenderer::step10HideIncorrectAnswer() {
    FractionAnswerParts& parts = answerParts();
    const unsigned part = mGameView ? mGameView->mCurrentFracBoard : 0;
    if (part >= Part::PART_TOP && part <= Part::PART_LEFT) {
        hideAnswer(*partDisplay(part));
        parts.clearPart(part);
    }
    // Removing a part can leave a right set. For 1/2, an unreadable whole part blocks judging;
    // once it is cleared, the stored 1 and 2 are accepted.
    if (parts.judgeAnswerParts(slotFraction()) == Part::Verdict::Right) {
        accept();
        return;
    }
    for (unsigned p : {Part::PART_TOP, Part::PART_BOTTOM, Part::PART_LEFT}) {
        if (!parts.partEntered(p)) continue;
        auto d = partDisplay(p);
        if (d->mCurrentColor == Operand::COLOR_RED) d->setLastValueInNormalColor();
    }
    // The emptied display no longer counts, so the bar shrinks back and the button returns to its
    // place.
    step9SetFinalPositionAndShowAnswer();
}

// Changes only parts marked as entered. The red given to a wrong set lasts until step8 or step10
// turns the remaining parts back to the normal colour.
void FractionSlotRenderer::drawJudgedParts(FractionAnswerParts::Verdict verdict) {
    if (verdict == Part::Verdict::NotJudged) return;
    const FractionAnswerParts& parts = answerParts();
    FractionGroup& g = slotGroup();
    const bool right = verdict == Part::Verdict::Right;
    if (parts.mCurrentAnswerLeftEntered) g.left->setFloatValue(parts.mCurrentAnswerLeft, !right, right);
    if (parts.mCurrentAnswerTopEntered) g.top->setFloatValue(parts.mCurrentAnswerTop, !right, right);
    if (parts.mCurrentAnswerBottomEntered) g.bottom->setFloatValue(parts.mCurrentAnswerBottom, !right, right);
}
