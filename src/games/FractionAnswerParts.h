#pragma once
// The parts of a fraction answer written on the fraction boards (numerator,
// denominator, whole part), kept by the task manager and filled by its renderer,
// and the rule that judges them against the fraction of the hidden slot.
#include "utils/Fraction.h"

class FractionAnswerParts {
public:
    enum class Verdict { NotJudged, Right, Wrong };
    // Board numbers of the parts: 1 numerator, 2 denominator, 3 whole part.
    static constexpr unsigned PART_TOP = 1;
    static constexpr unsigned PART_BOTTOM = 2;
    static constexpr unsigned PART_LEFT = 3;

    double mCurrentAnswerTop = 0;
    bool mCurrentAnswerTopEntered = false;
    bool mCurrentAnswerTopRecognitionError = false;
    double mCurrentAnswerBottom = 0;
    bool mCurrentAnswerBottomEntered = false;
    bool mCurrentAnswerBottomRecognitionError = false;
    double mCurrentAnswerLeft = 0;
    bool mCurrentAnswerLeftEntered = false;
    bool mCurrentAnswerLeftRecognitionError = false;
    bool mCurrentTaskCompleted = false;

    // For a new task: every flag cleared; the values stay but no longer count.
    void clearAnswerParts();
    bool anyRecognitionError() const;
    // Whole part alone, numerator with denominator, or all three; nothing else is judged.
    bool partsComplete() const;
    // No recognition error and a complete set: compared with slot by value.
    Verdict judgeAnswerParts(const Fraction& slot) const;
    // step4ProcessAnswer of the managers with stored parts: judges them against
    // slot, lets the renderer (if any) draw the verdict, and tells whether it was right.
    template <class Renderer>
    bool judgeAndShowAnswerParts(const Fraction& slot, Renderer* renderer) {
        const Verdict verdict = judgeAnswerParts(slot);
        mCurrentTaskCompleted = verdict == Verdict::Right;
        if (renderer) {
            renderer->drawJudgedParts(verdict);
            renderer->step9SetFinalPositionAndShowAnswer();
        }
        return mCurrentTaskCompleted;
    }

    // A recognised part (value) or an unrecognised one (recognised false) for a board.
    void storePart(unsigned part, bool recognised, double value);
    // The part of a board emptied: both its flags cleared.
    void clearPart(unsigned part);
    bool partEntered(unsigned part) const;
};
