/*
 * Keeps which parts of a written fraction have been read and judges them as one answer. Each part
 * is in one of three states: empty, entered or unrecognised. Storing or clearing a part moves it
 * between these, and judging only reads them, so it can be repeated after every change.
 */
#include "games/FractionAnswerParts.h"

void FractionAnswerParts::clearAnswerParts() {
    mCurrentAnswerTopEntered = mCurrentAnswerTopRecognitionError = false;
    mCurrentAnswerBottomEntered = mCurrentAnswerBottomRecognitionError = false;
    mCurrentAnswerLeftEntered = mCurrentAnswerLeftRecognitionError = false;
    mCurrentTaskCompleted = false;
}

bool FractionAnswerParts::anyRecognitionError() const {
    return mCurrentAnswerTopRecognitionError || mCurrentAnswerBottomRecognitionError ||
           mCurrentAnswerLeftRecognitionError;
}

// A whole part with only a numerator or only a denominator is unfinished, so it is not judged
// wrong yet.
bool FractionAnswerParts::partsComplete() const {
    if (mCurrentAnswerTopEntered && mCurrentAnswerBottomEntered) return true;
    return mCurrentAnswerLeftEntered && !mCurrentAnswerTopEntered && !mCurrentAnswerBottomEntered;
}

FractionAnswerParts::Verdict FractionAnswerParts::judgeAnswerParts(const Fraction& slot) const {
    if (anyRecognitionError() || !partsComplete()) return Verdict::NotJudged;
    bool right;
    // partsComplete has passed, so a missing numerator means the denominator is missing too. A
    // lone 3 is compared as 0/1 with whole part 3.
    if (!mCurrentAnswerTopEntered)  // the whole part alone
        right = slot.compare(0, 1, mCurrentAnswerLeft);
    else
        right = slot.compare(mCurrentAnswerTop, mCurrentAnswerBottom,
                             mCurrentAnswerLeftEntered ? mCurrentAnswerLeft : 0);
    return right ? Verdict::Right : Verdict::Wrong;
}

// An unrecognised part keeps its old number, but with the entered flag off that number is not used
// in judging. Other board numbers change nothing.
void FractionAnswerParts::storePart(unsigned part, bool recognised, double value) {
    double* v = nullptr;
    bool *entered = nullptr, *error = nullptr;
    switch (part) {
        case PART_TOP: v = &mCurrentAnswerTop, entered = &mCurrentAnswerTopEntered, error = &mCurrentAnswerTopRecognitionError; break;
        case PART_BOTTOM: v = &mCurrentAnswerBottom, entered = &mCurrentAnswerBottomEntered, error = &mCurrentAnswerBottomRecognitionError; break;
        case PART_LEFT: v = &mCurrentAnswerLeft, entered = &mCurrentAnswerLeftEntered, error = &mCurrentAnswerLeftRecognitionError; break;
        default: return;
    }
    if (recognised) *v = value;
    *entered = recognised;
    *error = !recognised;
}

// Unlike storing an unrecognised part, this also drops the error flag, so the remaining parts can
// be judged again.
void FractionAnswerParts::clearPart(unsigned part) {
    switch (part) {
        case PART_TOP: mCurrentAnswerTopEntered = mCurrentAnswerTopRecognitionError = false; break;
        case PART_BOTTOM: mCurrentAnswerBottomEntered = mCurrentAnswerBottomRecognitionError = false; break;
        case PART_LEFT: mCurrentAnswerLeftEntered = mCurrentAnswerLeftRecognitionError = false; break;
        default: break;
    }
}

bool FractionAnswerParts::partEntered(unsigned part) const {
    switch (part) {
        case PART_TOP: return mCurrentAnswerTopEntered;
        case PART_BOTTOM: return mCurrentAnswerBottomEntered;
        case PART_LEFT: return mCurrentAnswerLeftEntered;
        default: return false;
    }
}
