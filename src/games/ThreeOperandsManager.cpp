/*
 * Draws tasks of three operands, works out the result and judges the written number against it. A
 * mode belongs to one grade, and an instance draws tasks just for the modes of its own grade.
 * startLevel takes the configuration, step3GenerateTask hands drawTry to drawNewTask, and
 * step4ProcessAnswer compares with the mNumResult of the last try. The renderer is optional: it
 * gets the operator sign during the draw and reads the operands from this object when it lays out
 * the row.
 */
#include "games/ThreeOperandsManager.h"

#include "games/WholeNumberTaskManager.h"
#include "utils/GameModes.h"

using GM = GameEngineModes;

namespace {
// These codes also go unchanged to the operator displays as their value, so they cannot be
// renumbered here alone.
constexpr int PLUS = 11, MINUS = 12, TIMES = 13;
using Grade = ThreeOperandsManager::Grade;

// The renderer's row height (below 0: by play mode) and whether it brackets negatives.
struct RowStyle {
    double top;
    bool bracketNegatives;
};

// A top of -1 leaves the height to ThreeOperandsRenderer::rowTop. Brackets are on for the fourth
// grade, whose modes are the ones that can negate operands.
RowStyle rowStyle(Grade g) {
    switch (g) {
        case Grade::First:
        case Grade::Second: return {-1, false};
        case Grade::Third: return {240, false};
        default: return {230, true};
    }
}

const char* className(Grade g) {
    switch (g) {
        case Grade::First: return "FirstGradeThreeOperandsManager";
        case Grade::Second: return "SecondGradeThreeOperandsManager";
        case Grade::Third: return "ThirdGradeThreeOperandsManager";
        default: return "FourthGradeThreeOperandsManager";
    }
}
}  // namespace

ThreeOperandsManager::ThreeOperandsManager(Grade grade, bool withRenderer)
    : TaskManagerScaffold(3, className(grade)), mGrade(grade) {
    // Without a renderer the object still draws and judges tasks; code that talks to the renderer
    // has to allow for null.
    if (withRenderer) {
        const RowStyle style = rowStyle(grade);
        createRenderer(this, style.top, style.bracketNegatives);
    }
}

ThreeOperandsManager::~ThreeOperandsManager() = default;

bool ThreeOperandsManager::gradeOf(int mode, Grade& grade) {
    switch (mode) {
        case GM::MODE_018_ADD_3_NUMBERS: grade = Grade::First; return true;
        case GM::MODE_020_ADD_3_1DIGIT_NUMBERS:
        case GM::MODE_020_ADD_3_NUMBERS_UP_TO_2DIGITS_EACH: grade = Grade::Second; return true;
        case GM::MODE_023_ADD_3_NUMBERS_UP_TO_2DIGITS:
        case GM::MODE_023_ADD_3_NUMBERS_UP_TO_3DIGITS:
        case GM::MODE_025_MULTIPLY_3_1DIGIT_NUMBERS:
        case GM::MODE_027_ADD_3_DECIMAL_NUMBERS:
        case GM::MODE_036_ADD_3_DECIMALS: grade = Grade::Third; return true;
        case GM::MODE_028_MUL_3_NUMBERS_UP_TO_10:
        case GM::MODE_042_ADD_3_INTEGERS:
        case GM::MODE_042_SUBTRACT_3_INTEGERS:
        case GM::MODE_042_MULTIPLY_3_INTEGERS: grade = Grade::Fourth; return true;
        default: return false;
    }
}

// gradeOf leaves g unset for an unknown mode, so its return value must be tested before g is read.
bool ThreeOperandsManager::servesMode(Grade grade, int mode) {
    Grade g;
    return gradeOf(mode, g) && g == grade;
}

void ThreeOperandsManager::startLevel(int taskMode, int taskType, int taskRange) {
    // A negative range becomes 0, the easiest row. Left at -1 it would match no r == 0 test in
    // drawTry and end in the last branch, such as 99 instead of 30.
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange < 0 ? 0 : taskRange);
    mTaskType = taskType;
}

void ThreeOperandsManager::step3GenerateTask() {
    // The tuple holds the operands in order, so 2, 3, 4 and 3, 2, 4 are different tasks. The
    // result is left out because operands and operator determine it.
    drawNewTask([&](TaskTuple& tuple) {
        if (!servesMode(mGrade, mConfigTaskMode) || !drawTry()) return false;
        tuple = {mNumOperand1, mNumOperand2, mNumOperand3};
        return true;
    });
}

// One attempt at a task: sets the sign, the three operands and mNumResult together, or returns
// false for a mode without a case. A repeated attempt overwrites all of them, so the fields match
// the last attempt.
bool ThreeOperandsManager::drawTry() {
    const int mode = mConfigTaskMode;
    const int r = mTaskRange;  // the last branch of a row takes every higher index
    auto sign = [&](int code) {
        mOperatorSign = code;
        if (mNativeTaskRenderer) mNativeTaskRenderer->step3SetOperatorSign(code);
    };
    // The lower bound of 1 keeps zero out, so a product cannot collapse to 0 and a later negation
    // really changes the operand.
    auto whole = [&](int hi) {
        mNumOperand1 = getRandomInt(1, hi);
        mNumOperand2 = getRandomInt(1, hi);
        mNumOperand3 = getRandomInt(1, hi);
    };
    switch (mode) {
        case GM::MODE_018_ADD_3_NUMBERS:
        case GM::MODE_020_ADD_3_1DIGIT_NUMBERS:
            sign(PLUS), whole(10);
            break;
        case GM::MODE_020_ADD_3_NUMBERS_UP_TO_2DIGITS_EACH:
            sign(PLUS), whole(r == 0 ? 30 : r == 1 ? 50 : 99);
            break;
        case GM::MODE_023_ADD_3_NUMBERS_UP_TO_2DIGITS:
            sign(PLUS), whole(r == 0 ? 30 : r == 1 ? 50 : r == 2 ? 70 : 99);
            break;
        case GM::MODE_023_ADD_3_NUMBERS_UP_TO_3DIGITS:
            sign(PLUS), whole(r == 0 ? 200 : r == 1 ? 300 : r == 2 ? 500 : 999);
            break;
        case GM::MODE_025_MULTIPLY_3_1DIGIT_NUMBERS:
            sign(TIMES), whole(9);
            break;
        case GM::MODE_028_MUL_3_NUMBERS_UP_TO_10:
            sign(TIMES), whole(10);
            break;
        case GM::MODE_027_ADD_3_DECIMAL_NUMBERS:
        case GM::MODE_036_ADD_3_DECIMALS: {
            sign(PLUS);
            // Range 0 gives one decimal place, any other range up to two: w = 3 and d = 7 make 3.7
            // or 3.07. As d starts at 1, no operand is a whole number.
            const bool tenths = r == 0;
            double* operands[] = {&mNumOperand1, &mNumOperand2, &mNumOperand3};
            for (double* o : operands) {
                const int w = getRandomInt(0, 9);
                const int d = tenths ? getRandomInt(1, 9) : getRandomInt(1, 99);
                *o = w + d / (tenths ? 10.0 : 100.0);
            }
            // The answer is compared with ==, so binary residue has to go: 0.1 + 0.2 + 0.3 gives
            // 0.6000000000000001 in doubles, which would not equal a written 0.6.
            mNumResult = round6(mNumOperand1 + mNumOperand2 + mNumOperand3);
            mNumOperand1 = round6(mNumOperand1), mNumOperand2 = round6(mNumOperand2);
            mNumOperand3 = round6(mNumOperand3);
            return true;
        }
        case GM::MODE_042_ADD_3_INTEGERS:
        case GM::MODE_042_SUBTRACT_3_INTEGERS:
        case GM::MODE_042_MULTIPLY_3_INTEGERS: {
            sign(mode == GM::MODE_042_ADD_3_INTEGERS ? PLUS : mode == GM::MODE_042_SUBTRACT_3_INTEGERS ? MINUS : TIMES);
            // Products have just two steps, as they grow fast: three factors of 20 already make
            // 8000.
            if (mode == GM::MODE_042_MULTIPLY_3_INTEGERS) whole(r == 0 ? 10 : 20);
            else whole(r == 0 ? 10 : r == 1 ? 20 : 100);
            // The chance of a minus depends on the signs before it. The second operand is negated
            // below 0.5 after a negative first, else below 0.7; a negative second sets the limit
            // for the third to 0.6, otherwise the limit is carried over. With draws 0.6, 0.65,
            // 0.65 the first stays positive, the second turns negative (0.65 < 0.7) and the third
            // stays positive (0.65 is not below 0.6).
            const double u1 = random(), u2 = random(), u3 = random();
            double p = 0.5;
            if (u1 < p) mNumOperand1 = -mNumOperand1;
            else p = 0.7;
            if (u2 < p) mNumOperand2 = -mNumOperand2, p = 0.6;
            if (u3 < p) mNumOperand3 = -mNumOperand3;
            break;
        }
        default:
            return false;
    }
    // Signs are already applied to the operands, so 5, -3, 4 with MINUS gives 5 + 3 - 4 = 4. Whole
    // numbers of this size are exact in a double and need no rounding.
    const double a = mNumOperand1, b = mNumOperand2, c = mNumOperand3;
    mNumResult = mOperatorSign == PLUS ? a + b + c : mOperatorSign == MINUS ? a - b - c : a * b * c;
    return true;
}

bool ThreeOperandsManager::step4ProcessAnswer(const AnswerArray& result) {
    return showJudgedAnswer(mNativeTaskRenderer, result, writtenNumberEquals(result, mNumResult));
}

nlohmann::json ThreeOperandsManager::expectedAnswer() const { return valueAnswer("result", mNumResult); }
