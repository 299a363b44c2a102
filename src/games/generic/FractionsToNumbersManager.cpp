/*
 * Draws a whole part with tenths or hundredths and asks for its decimal form. step3GenerateTask
 * stores the number twice, as mLOperandFraction for display and as mNumResult for judging, so the
 * two must be set together. step4ProcessAnswer and expectedAnswer use only mNumResult.
 */
#include "games/generic/FractionsToNumbersManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

FractionsToNumbersManager::FractionsToNumbersManager(bool withRenderer)
    : TaskManagerScaffold(3, "FractionsToNumbersManager") {
    if (withRenderer) createRenderer(this);
}

FractionsToNumbersManager::~FractionsToNumbersManager() = default;

bool FractionsToNumbersManager::servesMode(int mode) {
    switch (mode) {
        case GM::MODE_027_CONVERT_FRACTIONS_TO_DECIMALS:
        case GM::MODE_036_CONVERT_FRAC_TO_DECIMALS_DENOM_10_100:
        case GM::MODE_036_CONVERT_FRAC_TO_DECIMALS:
        case GM::MODE_037_CONVERT_FRAC_TO_DECIMALS:
        case GM::MODE_041_CONVERT_FRAC_TO_DECINALS:
            return true;
        default:
            return false;
    }
}

void FractionsToNumbersManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange);
    mTaskType = taskType;
}

void FractionsToNumbersManager::step3GenerateTask() {
    const int mode = mConfigTaskMode;
    drawNewTask([&](TaskTuple& tuple) {
        double t1, t2;
        int wMax = 9;
        switch (mode) {
            case GM::MODE_027_CONVERT_FRACTIONS_TO_DECIMALS:
            case GM::MODE_036_CONVERT_FRAC_TO_DECIMALS: t1 = 0.2, t2 = 0.4; break;
            case GM::MODE_036_CONVERT_FRAC_TO_DECIMALS_DENOM_10_100: t1 = 0.1, t2 = 0.5; break;
            case GM::MODE_037_CONVERT_FRAC_TO_DECIMALS:
            case GM::MODE_041_CONVERT_FRAC_TO_DECINALS: t1 = 0.2, t2 = 0.35, wMax = 99; break;
            default: return false;
        }
        // getRandomInt can return 0 as well, so a missing whole part is more frequent than the
        // 0.15 alone suggests.
        const int w = random() < 0.15 ? 0 : getRandomInt(0, wMax);
        const double q = random();
        int n, denominator;
        // The thresholds split one draw three ways. With t1 = 0.2 and t2 = 0.35, q = 0.1 gives one
        // to nine hundredths, 0.3 gives tenths and 0.6 gives up to 99 hundredths.
        if (q < t1) n = getRandomInt(1, 9), denominator = 100;
        else if (q < t2) n = getRandomInt(1, 9), denominator = 10;
        else n = getRandomInt(1, 99), denominator = 100;
        // Rounded because step4ProcessAnswer compares with ==; a whole part 3 with 7 / 100 gives
        // 3.07.
        mNumResult = round6(w + static_cast<double>(n) / denominator);
        mLOperandFraction.setFration(n, denominator, w);
        // The mode for denominators 10 and 100 has to keep them, so 50/100 stays; elsewhere it
        // becomes 1/2. The tuple is built afterwards, so 5/10 and 50/100 then count as the same
        // task.
        if (mode != GM::MODE_036_CONVERT_FRAC_TO_DECIMALS_DENOM_10_100) mLOperandFraction.reduceFractionAsInteger();
        tuple = {mLOperandFraction.mValueLeft, mLOperandFraction.mValueTop, mLOperandFraction.mValueBottom};
        return true;
    });
}

bool FractionsToNumbersManager::step4ProcessAnswer(const AnswerArray& result) {
    return showJudgedAnswer(mNativeTaskRenderer, result, converResultToNumber(result) == mNumResult);
}

nlohmann::json FractionsToNumbersManager::expectedAnswer() const { return valueAnswer("result", mNumResult); }
