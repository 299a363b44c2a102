/*
 * Draws whole-number tasks in which one of the three numbers is hidden, keeping operands and
 * result within the limit set by startLevel. step3GenerateTask first settles the operation and the
 * hidden place, then lets drawNewTask call the matching draw method. Addition and subtraction draw
 * at random and reject what does not fit, multiplication does so with a direct pick as fallback,
 * and division works back from the quotient. hiddenValue supplies the number for both judging and
 * expectedAnswer.
 */
#include "games/generic/SimleMathTaskManager.h"

#include <algorithm>

#include "AppSettings.h"
#include "Main.h"
#include "games/WholeNumberTaskManager.h"
#include "views/GameView.h"

SimleMathTaskManager::SimleMathTaskManager(bool withRenderer) : TaskManagerScaffold(3, "SimleMathTaskManager") {
    if (withRenderer) createRenderer(this);
}

SimleMathTaskManager::~SimleMathTaskManager() = default;

void SimleMathTaskManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange);
    // An index past the six buttons takes the last limit.
    const int L = LIMITS[std::clamp(taskRange, 0, 5)];
    mLimit = L;
    mPluConfigMinLeftOperand = 1, mPluConfigMaxLeftOperand = L;
    mPluConfigMinRightOperand = 1, mPluConfigMaxRightOperand = L;
    mPluConfigMinResult = 2, mPluConfigMaxResult = L;
    mMinConfigMinLeftOperand = 1, mMinConfigMaxLeftOperand = L;
    mMinConfigMinRightOperand = 1, mMinConfigMaxRightOperand = L;
    mMinConfigMinResult = 1, mMinConfigMaxResult = L;
    mMulConfigMinLeftOperand = 2, mMulConfigMaxLeftOperand = L;
    mMulConfigMinRightOperand = 2, mMulConfigMaxRightOperand = L;
    mMulConfigMinResult = 4, mMulConfigMaxResult = L;
    // A divisor is at least 2, so a quotient above L / 2 would push the dividend past L: for 10
    // the largest quotient is 5.
    mDivConfigMax = L, mDivConfigMaxResult = L / 2;
}

void SimleMathTaskManager::step3GenerateTask() {
    switch (mConfigTaskMode) {
        case 4: mTaskMode = mModesPlusMinus[int(random() * 2)]; break;
        case 5: mTaskMode = mModesAll[int(random() * 4)]; break;
        case 6: mTaskMode = mModesMultiplyDivide[int(random() * 2)]; break;
        default: mTaskMode = std::clamp(mConfigTaskMode, 0, 3); break;
    }
    // Through the practice screen's renderer, which is this manager's while it is installed.
    GameView* view = AppSettings::mApp ? AppSettings::mApp->mGameView.get() : nullptr;
    ITaskRenderer* renderer = view && view->mTaskRenderer ? view->mTaskRenderer : mNativeTaskRenderer;
    // The sign is set once, before drawing, because mTaskMode stays the same through the redraws
    // below.
    if (renderer) renderer->step3SetOperatorSign(signCode(mTaskMode));
    mTaskType = mConfigTaskType == TASK_TYPE_ALL ? mTypesAll[int(random() * 3)] : mConfigTaskType;

    drawNewTask([&](TaskTuple& tuple) {
        switch (mTaskMode) {
            case 0: drawAddition(); break;
            case 1: drawSubtraction(); break;
            case 2: drawMultiplication(); break;
            default: drawDivision(); break;
        }
        // The third place is never filled: a task repeats by its operands and operation.
        tuple = {double(mMathOperand1), double(mMathOperand2), 0, double(mTaskMode)};
        return true;
    });
}

void SimleMathTaskManager::drawAddition() {
    redrawWhile(
        [&] {
            // The span is the maximum less 1 because the draw starts at 2: for a limit of 10 it
            // gives 2 to 10. A result of 4 with a left operand of 7 leaves -3 and is rejected, and
            // then both are drawn again.
            mMathResult = int(mPluConfigMinResult + random() * (mPluConfigMaxResult - 1));
            mMathOperand1 = int(mPluConfigMinLeftOperand + random() * mPluConfigMaxLeftOperand);
            mMathOperand2 = mMathResult - mMathOperand1;
            mTaskIsValid = mMathOperand2 >= mPluConfigMinRightOperand && mMathOperand2 <= mPluConfigMaxRightOperand &&
                           mMathResult >= mPluConfigMinResult && mMathResult <= mPluConfigMaxResult;
        },
        [&] { return !mTaskIsValid; });
}

void SimleMathTaskManager::drawSubtraction() {
    redrawWhile(
        [&] {
            mMathOperand1 = int(mMinConfigMinLeftOperand + random() * mMinConfigMaxLeftOperand);
            // For a left operand of 5 this gives 1 to 4, so the result stays positive. A left
            // operand of 1 leaves no room: 1 - 1 = 0 fails the minimum result and is redrawn.
            mMathOperand2 = int(1 + random() * (mMathOperand1 - 1));
            mMathResult = mMathOperand1 - mMathOperand2;
            mTaskIsValid = mMathResult >= mMinConfigMinResult && mMathResult <= mMinConfigMaxResult &&
                           mMathOperand2 >= mMinConfigMinRightOperand && mMathOperand2 <= mMinConfigMaxRightOperand;
        },
        [&] { return !mTaskIsValid; });
}

void SimleMathTaskManager::drawMultiplication() {
    // At the larger limits few drawn pairs fit (about 1 in 170 at 1000), so after
    // MAX_REDRAWS tries one of the fitting pairs is picked directly, each equally
    // likely as the tries would have picked them.
    for (unsigned attempt = 0; attempt < MAX_REDRAWS; ++attempt) {
        mMathOperand1 = int(mMulConfigMinLeftOperand + random() * (mMulConfigMaxLeftOperand - 1));
        mMathOperand2 = int(mMulConfigMinRightOperand + random() * (mMulConfigMaxRightOperand - 1));
        mMathResult = mMathOperand1 * mMathOperand2;
        mTaskIsValid = mMathResult >= mMulConfigMinResult && mMathResult <= mMulConfigMaxResult;
        if (mTaskIsValid) return;
    }
    const int L = mMulConfigMaxResult;
    int pairs = 0;
    // A left factor a goes with 2 to L / a, which is L / a - 1 partners. For L = 10 that is 4 + 2
    // + 1 + 1 = 8 pairs.
    for (int a = 2; a * 2 <= L; ++a) pairs += L / a - 1;
    int k = int(random() * pairs);
    for (int a = 2; a * 2 <= L; ++a) {
        const int n = L / a - 1;
        // k counts through the pairs in rows of equal a: for L = 10 and k = 4 the row of 2 uses up
        // 4, then a = 3 with k = 0 gives 3 * 2.
        if (k < n) {
            mMathOperand1 = a;
            mMathOperand2 = 2 + k;
            break;
        }
        k -= n;
    }
    mMathResult = mMathOperand1 * mMathOperand2;
    mTaskIsValid = true;
}

void SimleMathTaskManager::drawDivision() {
    mMathResult = int(1 + random() * mDivConfigMaxResult);
    // The loop lowers this bound, so it starts afresh for each task. With limit 10 and quotient 4,
    // a divisor of 7 gives 28, which is too large; the next one comes from 2 to 6, and 2 fits with
    // 8.
    mDivConfigMaxRightOperand = mDivConfigMax;
    // Each rejected divisor lowers the bound below itself and 2 always fits, so this ends.
    do {
        mMathOperand2 = int(2 + random() * (mDivConfigMaxRightOperand - 1));
        mDivConfigMaxRightOperand = mMathOperand2 - 1;
        mMathOperand1 = mMathResult * mMathOperand2;
    } while (mMathOperand1 > mDivConfigMax);
}

int SimleMathTaskManager::hiddenValue() const {
    switch (mTaskType) {
        case TASK_TYPE_RIGHT_OPERAND: return mMathOperand2;
        case TASK_TYPE_LEFT_OPERAND: return mMathOperand1;
        default: return mMathResult;
    }
}

bool SimleMathTaskManager::step4ProcessAnswer(const AnswerArray& result) {
    // The written number as the child wrote it, minus and comma included: -5 is
    // not 5, 1,2 is not 12, and 5,0 is 5.
    const bool right = mTaskType >= 0 && mTaskType <= 2 && writtenNumberEquals(result, hiddenValue());
    return showJudgedAnswer(mNativeTaskRenderer, result, right);
}

nlohmann::json SimleMathTaskManager::expectedAnswer() const {
    // Indexed by task type, so the order has to match the TASK_TYPE constants that hiddenValue
    // switches on.
    static const char* const NAMES[] = {"result", "right", "left"};
    return valueAnswer(NAMES[mTaskType >= 0 && mTaskType <= 2 ? mTaskType : 0], hiddenValue());
}
