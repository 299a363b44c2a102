/*
 * Draws like-denominator additions and subtractions and judges the written result. Each draw fills
 * both operand fractions, computes the result from them and then clears the answer parts, so
 * nothing entered for an earlier task counts. Judging compares those parts with the stored result
 * rather than reading the answer array.
 */
#include "games/thirdGrade/ThirdGradeFractionsManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

ThirdGradeFractionsManager::ThirdGradeFractionsManager(bool withRenderer)
    : FractionAnswerManager(4, "ThirdGradeFractionsManager", 11) {
    if (withRenderer) linkRenderer(createRenderer(this));
}

ThirdGradeFractionsManager::~ThirdGradeFractionsManager() = default;

bool ThirdGradeFractionsManager::servesMode(int mode) {
    return mode == GM::MODE_027_ADD_FRAC_WITH_LIKE_DENOMINATOR || mode == GM::MODE_027_SUBTRACT_FRAC_WITH_LIKE_DENOMINATOR;
}

void ThirdGradeFractionsManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange);
    mTaskType = taskType;
    setWithLeftInput(taskMode != GM::MODE_027_SUBTRACT_FRAC_WITH_LIKE_DENOMINATOR);
}

void ThirdGradeFractionsManager::step3GenerateTask() {
    const int r = mTaskRange;
    const int M = r == 3 ? 100 : r == 2 ? 50 : r == 1 ? 20 : 10;
    drawNewTask([&](TaskTuple& tuple) {
        int d, a, b;
        if (mConfigTaskMode == GM::MODE_027_ADD_FRAC_WITH_LIKE_DENOMINATOR) {
            setOperatorSign(11);
            // Only the widest range can pass one whole, as in 4/5 + 3/5, so only there is the
            // whole-part input on; this replaces the setting from startLevel.
            setWithLeftInput(r == 3);
            if (r == 3) {
                d = getRandomInt(2, M), a = getRandomInt(1, d - 1), b = getRandomInt(1, d - 1);
            } else {
                // Keeps the sum below one whole: with d = 7 and a = 4, b is 1 or 2, so the sum is
                // at most 6/7.
                d = getRandomInt(3, M), a = getRandomInt(1, d - 2), b = getRandomInt(1, d - a - 1);
            }
        } else if (mConfigTaskMode == GM::MODE_027_SUBTRACT_FRAC_WITH_LIKE_DENOMINATOR) {
            setOperatorSign(12);
            // Starting a at 2 leaves room for b below it, so the difference is never zero or
            // negative.
            d = getRandomInt(3, M), a = getRandomInt(2, d - 1), b = getRandomInt(1, a - 1);
        } else {
            return false;
        }
        mLOperandFraction.setFration(a, d);
        mROperandFraction.setFration(b, d);
        mResultFraction = mOperatorSign == 11 ? Fraction::add(mLOperandFraction, mROperandFraction)
                                              : Fraction::subtract(mLOperandFraction, mROperandFraction);
        tuple = {mResultFraction.mValueLeft, mResultFraction.mValueTop, mResultFraction.mValueBottom};
        return true;
    });
    clearAnswerParts();
}

bool ThirdGradeFractionsManager::step4ProcessAnswer(const AnswerArray&) {
    return judgeAndShowAnswerParts(mResultFraction, mNativeTaskRenderer);
}

nlohmann::json ThirdGradeFractionsManager::expectedAnswer() const { return fractionAnswer("result", mResultFraction); }
