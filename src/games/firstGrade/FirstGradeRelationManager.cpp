/*
 * Draws an addition and a subtraction built from the same three numbers, picks the number to hide
 * in the second equation and judges the reply against it. step3GenerateTask must run first: it
 * fills both equations and mTaskType, from which hiddenValue finds the number used by both
 * step4ProcessAnswer and expectedAnswer. The renderer reads the same fields to lay out the rows.
 */
#include "games/firstGrade/FirstGradeRelationManager.h"

#include "games/WholeNumberTaskManager.h"
#include "utils/GameModes.h"

using GM = GameEngineModes;

FirstGradeRelationManager::FirstGradeRelationManager(bool withRenderer)
    : TaskManagerScaffold(3, "FirstGradeRelationManager") {
    if (withRenderer) createRenderer(this);
}

FirstGradeRelationManager::~FirstGradeRelationManager() = default;

bool FirstGradeRelationManager::servesMode(int mode) {
    return mode == GM::MODE_018_RELATE_ADDITION_AND_SUBTRACTION || mode == GM::MODE_019_RELATE_ADDITION_AND_SUBTRACTION;
}

void FirstGradeRelationManager::step3GenerateTask() {
    const int mode = mConfigTaskMode;
    drawNewTask([&](TaskTuple& tuple) {
        if (!servesMode(mode)) return false;
        mOperatorSign = mode == GM::MODE_018_RELATE_ADDITION_AND_SUBTRACTION ? 11 : 12;
        if (mNativeTaskRenderer) mNativeTaskRenderer->step3SetOperatorSign(mOperatorSign);
        const int c = getRandomInt(2, mTaskRange == 0 ? 10 : 20);
        int a = 1, b = 1;
        // A total of 2 splits only as 1 + 1, so nothing is drawn for it; c = 9 with a = 4 gives b
        // = 5.
        if (c != 2) {
            a = getRandomInt(1, c - 1);
            b = c - a;
        }
        // The subtraction starts with the total and takes away one addend or the other.
        double s2, sr;
        if (random() > 0.5) s2 = a, sr = b;
        else s2 = b, sr = a;
        if (mode == GM::MODE_018_RELATE_ADDITION_AND_SUBTRACTION) {
            mNumTask1Operand1 = c, mNumTask1Operand2 = s2, mNumTask1Result = sr;
            mNumTask2Operand1 = a, mNumTask2Operand2 = b, mNumTask2Result = c;
        } else {
            mNumTask1Operand1 = a, mNumTask1Operand2 = b, mNumTask1Result = c;
            mNumTask2Operand1 = c, mNumTask2Operand2 = s2, mNumTask2Result = sr;
        }
        // The cast drops the fraction, so a draw of 0.5 gives index 1, the right operand; the draw
        // must stay below 1 to remain inside the array.
        mTaskType = mTypesAll[int(random() * 3)];
        // Only the first equation goes into the tuple, so the choice of hidden number does not
        // show in it.
        tuple = {mNumTask1Operand1, mNumTask1Operand2, mNumTask1Result};
        return true;
    });
}

double FirstGradeRelationManager::hiddenValue() const {
    switch (mTaskType) {
        case TASK_TYPE_RIGHT_OPERAND: return mNumTask2Operand2;
        case TASK_TYPE_LEFT_OPERAND: return mNumTask2Operand1;
        default: return mNumTask2Result;
    }
}

bool FirstGradeRelationManager::step4ProcessAnswer(const AnswerArray& result) {
    return showJudgedAnswer(mNativeTaskRenderer, result, writtenNumberEquals(result, hiddenValue()));
}

nlohmann::json FirstGradeRelationManager::expectedAnswer() const {
    // Ordered by the TASK_TYPE_ values, not by mTypesAll. A value out of range falls back to the
    // result, as in hiddenValue.
    static const char* const NAMES[] = {"result", "right", "left"};
    return valueAnswer(NAMES[mTaskType >= 0 && mTaskType <= 2 ? mTaskType : 0], hiddenValue());
}
