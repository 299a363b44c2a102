/*
 * Makes equations with a sum or a difference on both sides, hides one of the four numbers and
 * judges what is written in its place. Drawing a task fills the operands and the task type;
 * judging and the expected answer both get the hidden number from these through hiddenValue(), so
 * they agree. The mode decides between plus and minus and, with the range index, the largest
 * number.
 */
#include "games/BalanceEquationsManager.h"

#include <algorithm>
#include <initializer_list>

#include "games/WholeNumberTaskManager.h"
#include "utils/GameModes.h"

using GM = GameEngineModes;

BalanceEquationsManager::BalanceEquationsManager(bool thirdGrade, bool withRenderer)
    : TaskManagerScaffold(3, thirdGrade ? "ThirdGradeBalanceEquationsManager" : "SecondGradeBalanceEquationsManager"),
      mThirdGrade(thirdGrade) {
    if (withRenderer) createRenderer(this, thirdGrade ? 240 : 220);
}

BalanceEquationsManager::~BalanceEquationsManager() = default;

// The second grade serves a single mode, with minus; the third grade serves four, two with plus
// and two with minus.
bool BalanceEquationsManager::servesMode(bool thirdGrade, int mode) {
    if (!thirdGrade) return mode == GM::MODE_021_BALANCE_EQUATIONS_UP_TO_2DIGITS;
    return mode == GM::MODE_023_BALANCE_EQUATIONS_UP_TO_2DIGITS || mode == GM::MODE_023_BALANCE_EQUATIONS_UP_TO_3DIGITS ||
           mode == GM::MODE_024_BALANCE_EQUATIONS_UP_TO_2DIGITS || mode == GM::MODE_024_BALANCE_EQUATIONS_UP_TO_3DIGITS;
}

int BalanceEquationsManager::bound(int mode, int rangeIndex) {
    auto pick = [&](std::initializer_list<int> bounds) {
        // An index outside the list takes the nearest end: 7 in a list of four gives the last
        // bound.
        const int i = std::clamp(rangeIndex, 0, int(bounds.size()) - 1);
        return bounds.begin()[i];
    };
    switch (mode) {
        case GM::MODE_021_BALANCE_EQUATIONS_UP_TO_2DIGITS: return pick({10, 20, 30, 50, 99});
        case GM::MODE_023_BALANCE_EQUATIONS_UP_TO_2DIGITS:
        case GM::MODE_024_BALANCE_EQUATIONS_UP_TO_2DIGITS: return pick({30, 50, 70, 99});
        case GM::MODE_023_BALANCE_EQUATIONS_UP_TO_3DIGITS: return pick({200, 300, 500, 999});
        case GM::MODE_024_BALANCE_EQUATIONS_UP_TO_3DIGITS: return pick({100, 200, 500, 999});
        default: return 0;
    }
}

void BalanceEquationsManager::step3GenerateTask() {
    const int mode = mConfigTaskMode;
    drawNewTask([&](TaskTuple& tuple) {
        // Refused before bound() is used, since its 0 for other modes would leave no numbers to
        // draw from.
        if (!servesMode(mThirdGrade, mode)) return false;
        const bool plus = mode == GM::MODE_023_BALANCE_EQUATIONS_UP_TO_2DIGITS ||
                          mode == GM::MODE_023_BALANCE_EQUATIONS_UP_TO_3DIGITS;
        mOperatorSign = plus ? 11 : 12;
        if (mNativeTaskRenderer) mNativeTaskRenderer->step3SetOperatorSign(mOperatorSign);
        const int M = bound(mode, mTaskRange);
        int p = 0, q = 0, r = 0, s = 0;
        if (plus) {
            p = getRandomInt(1, M);
            q = getRandomInt(1, M);
            const int t = p + q;
            // Both limits keep s between 1 and M. With M = 10 and 7 + 8 = 15, r is drawn from 5 to
            // 10, so s lies between 10 and 5; with t = 6, r runs from 1 to 5.
            r = t <= M ? getRandomInt(1, t - 1) : getRandomInt(t - M, M);
            s = t - r;
        } else {
            // The two minuends differ.
            redrawWhile(
                [&] {
                    // Starting p at 2 leaves room for q, and r above k keeps s at least 1: 12 - 5
                    // = 7 allows r = 15 with s = 8. All four are redrawn together, because p = M
                    // with q = 1 leaves r = M as the only choice.
                    p = getRandomInt(2, M);
                    q = getRandomInt(1, p - 1);
                    const int k = p - q;
                    r = getRandomInt(k + 1, M);
                    s = r - k;
                },
                [&] { return r == p; });
        }
        // The second pair is fitted to the first, so the sides are swapped about half the time to
        // keep it from always standing on the right.
        if (random() > 0.5) {
            mNumLeftOperand1 = p, mNumLeftOperand2 = q, mNumRightOperand1 = r, mNumRightOperand2 = s;
        } else {
            mNumLeftOperand1 = r, mNumLeftOperand2 = s, mNumRightOperand1 = p, mNumRightOperand2 = q;
        }
        mTaskType = mTypesAll[int(random() * 4)];
        // The hidden place is not part of the tuple, so the same four numbers give the same tuple
        // whichever one is hidden.
        tuple = {mNumLeftOperand1, mNumLeftOperand2, mNumRightOperand1, mNumRightOperand2};
        return true;
    });
}

double BalanceEquationsManager::hiddenValue() const {
    switch (mTaskType) {
        case TASK_TYPE_LEFT_OPERAND_1: return mNumLeftOperand1;
        case TASK_TYPE_LEFT_OPERAND_2: return mNumLeftOperand2;
        case TASK_TYPE_RIGHT_OPERAND_1: return mNumRightOperand1;
        default: return mNumRightOperand2;
    }
}

bool BalanceEquationsManager::step4ProcessAnswer(const AnswerArray& result) {
    return showJudgedAnswer(mNativeTaskRenderer, result, writtenNumberEquals(result, hiddenValue()));
}

nlohmann::json BalanceEquationsManager::expectedAnswer() const {
    static const char* const NAMES[] = {"left1", "left2", "right1", "right2"};
    // The names follow the task types 0 to 3 in order; any other type falls back to "right2",
    // matching the default in hiddenValue().
    return valueAnswer(NAMES[mTaskType >= 0 && mTaskType <= 3 ? mTaskType : 3], hiddenValue());
}
