/*
 * Draws a whole part and a numerator over a fixed 100 or 1000, shows their sum as a decimal and
 * keeps the parts as the fraction to be written. A new task also clears the answer parts, which
 * step4ProcessAnswer later judges against mResultFraction. The renderer reads mNumOperand and
 * mResultFraction straight from here.
 */
#include "games/generic/NumbersToFractionsManager.h"

#include "utils/GameModes.h"

using GM = GameEngineModes;

NumbersToFractionsManager::NumbersToFractionsManager(bool withRenderer)
    : FractionAnswerManager(4, "NumbersToFractionsManager", 11) {
    if (withRenderer) linkRenderer(createRenderer(this));
}

NumbersToFractionsManager::~NumbersToFractionsManager() = default;

bool NumbersToFractionsManager::servesMode(int mode) {
    return mode == GM::MODE_027_CONVERT_DECIMALS_TO_FRACTIONS || mode == GM::MODE_036_CONVERT_DECIMALS_TO_FRAC ||
           mode == GM::MODE_037_CONVERT_DECIMALS_TO_FRAC;
}

void NumbersToFractionsManager::step3GenerateTask() {
    const int mode = mConfigTaskMode;
    drawNewTask([&](TaskTuple& tuple) {
        // Per mode: largest whole part, thresholds of the three kinds of numerator,
        // largest small numerator, denominator.
        int wMax, small, denominator;
        double t1, t2;
        // A p below t1 gives a small numerator, from t1 up to t2 a multiple of 10, and above that
        // the full range. Here that is 20 % for 1 to 9, 10 % for 10 to 90 and 70 % for 1 to 99
        // hundredths.
        if (mode == GM::MODE_027_CONVERT_DECIMALS_TO_FRACTIONS) {
            wMax = 9, t1 = 0.2, t2 = 0.3, small = 9, denominator = 100;
        } else if (mode == GM::MODE_036_CONVERT_DECIMALS_TO_FRAC && mTaskRange == 0) {
            wMax = 9, t1 = 0.2, t2 = 0.35, small = 9, denominator = 100;
        } else if (mode == GM::MODE_036_CONVERT_DECIMALS_TO_FRAC) {
            wMax = 99, t1 = 0.2, t2 = 0.4, small = 99, denominator = 1000;
        } else if (mode == GM::MODE_037_CONVERT_DECIMALS_TO_FRAC) {
            wMax = 99, t1 = 0.2, t2 = 0.5, small = 99, denominator = 1000;
        } else {
            return false;
        }
        setWithLeftInput(true);
        const int w = getRandomInt(0, wMax);
        const double p = random();
        int n;
        if (p < t1) n = getRandomInt(1, small);
        else if (p < t2) n = 10 * getRandomInt(1, small);
        else n = getRandomInt(1, denominator - 1);
        // With w = 4 and n = 30 over 100 the child sees 4.3, while the fraction is handed over as
        // 4 30/100, not shortened here. round6 trims the binary noise of the division.
        mNumOperand = round6(w + static_cast<double>(n) / denominator);
        mResultFraction.setFration(n, denominator, w);
        tuple = {static_cast<double>(w), static_cast<double>(n), static_cast<double>(denominator)};
        return true;
    });
    clearAnswerParts();
}

// The array is ignored; judging goes by the answer parts.
bool NumbersToFractionsManager::step4ProcessAnswer(const AnswerArray&) {
    return judgeAndShowAnswerParts(mResultFraction, mNativeTaskRenderer);
}

nlohmann::json NumbersToFractionsManager::expectedAnswer() const { return fractionAnswer("result", mResultFraction); }
