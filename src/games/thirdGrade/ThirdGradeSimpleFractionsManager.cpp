/*
 * Makes tasks in which an expanded fraction must be reduced to lowest terms. Generation stores the
 * shown fraction and its reduced form; the renderer then writes the entered parts into this
 * manager, and judging compares them with the reduced form. Both entered flags must be set before
 * the stored numbers mean anything.
 */
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

ThirdGradeSimpleFractionsManager::ThirdGradeSimpleFractionsManager(bool withRenderer)
    : TaskManagerScaffold(3, "ThirdGradeSimpleFractionsManager") {
    if (withRenderer) createRenderer(this);
}

ThirdGradeSimpleFractionsManager::~ThirdGradeSimpleFractionsManager() = default;

bool ThirdGradeSimpleFractionsManager::servesMode(int mode) {
    return mode == GM::MODE_027_WRITE_FRAC_IN_LOWEST_TERMS || mode == GM::MODE_041_WRITE_FRAC_LOWEST_TERMS;
}

void ThirdGradeSimpleFractionsManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange);
    mTaskType = taskType;
}

void ThirdGradeSimpleFractionsManager::step3GenerateTask() {
    const int r = mTaskRange;
    const int M = r == 3 ? 100 : r == 2 ? 50 : r == 1 ? 20 : 10;
    drawNewTask([&](TaskTuple& tuple) {
        if (!servesMode(mConfigTaskMode)) return false;
        // Limiting the denominator to M / 2 guarantees that K below is at least 2, so a real
        // expansion always fits.
        const int d = getRandomInt(2, M / 2);
        const int n = getRandomInt(1, d - 1);
        mLeftFraction.setFration(n, d);
        mLeftFraction.reduceFractionAsInteger();
        mRightFraction.setFration(n, d);
        mRightFraction.reduceFractionAsInteger();
        // K is the largest multiplier that keeps the shown denominator within M. With M = 20, 4/10
        // reduces to 2/5 and K is 4; multiplier 3 then shows 6/15 while the answer stays 2/5.
        const int K = static_cast<int>(M / mRightFraction.mValueBottom);
        mLeftFraction.multiplyAsInteger(getRandomInt(2, K));
        tuple = {mLeftFraction.mValueTop, mLeftFraction.mValueBottom};
        return true;
    });
    // Only the flags are reset; the old numbers remain but are ignored until a part is entered
    // again.
    mCurrentAnswerTopEntered = false;
    mCurrentAnswerBottomEntered = false;
}

bool ThirdGradeSimpleFractionsManager::answerIsRight() const {
    return mCurrentAnswerTopEntered && mCurrentAnswerBottomEntered &&
           mRightFraction.compareExact(mCurrentAnswerTop, mCurrentAnswerBottom);
}

// The array is not read, because the parts were already stored one by one as they were entered.
bool ThirdGradeSimpleFractionsManager::step4ProcessAnswer(const AnswerArray&) {
    const bool right = answerIsRight();
    // A headless manager has no renderer and still returns the verdict.
    if (mNativeTaskRenderer) {
        mNativeTaskRenderer->drawJudgedParts(mCurrentAnswerTopEntered && mCurrentAnswerBottomEntered, right);
        mNativeTaskRenderer->step9SetFinalPositionAndShowAnswer();
    }
    return right;
}

nlohmann::json ThirdGradeSimpleFractionsManager::expectedAnswer() const {
    return fractionAnswer("result", mRightFraction);
}
