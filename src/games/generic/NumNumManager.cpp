/*
 * Builds rounding tasks from whole-number parts, so that no binary fraction error can decide which
 * way a half goes. drawCase picks a whole part and a numerator over 10, 100 or 1000 and stores the
 * decimal to show and its rounded value; step3GenerateTask runs it through drawNewTask with the
 * shown decimal as the key. step4ProcessAnswer and expectedAnswer both use the stored mNumResult,
 * so a task must have been generated before either is called.
 */
#include "games/generic/NumNumManager.h"

#include "games/WholeNumberTaskManager.h"
#include "utils/GameModes.h"

using GM = GameEngineModes;

NumNumManager::NumNumManager(bool withRenderer) : TaskManagerScaffold(3, "NumNumManager") {
    if (withRenderer) createRenderer(this);
}

NumNumManager::~NumNumManager() = default;

bool NumNumManager::servesMode(int mode) {
    return mode == GM::MODE_036_ROUND_DECIMALS_TO_WHOLE_NUMBERS || mode == GM::MODE_036_ROUND_DECIMALS_TO_TENTH ||
           mode == GM::MODE_036_ROUND_DECIMALS_TO_HUNDREDTH;
}

int NumNumManager::placeOf(int mode) {
    if (mode == GM::MODE_036_ROUND_DECIMALS_TO_TENTH) return 10;
    if (mode == GM::MODE_036_ROUND_DECIMALS_TO_HUNDREDTH) return 100;
    return 1;
}

double NumNumManager::roundExact(long long units, int denominator, int place) {
    // Such a number already has no more places than asked for. The early return also keeps step
    // from becoming 0, as 10 / 100 would, and then being divided by.
    if (denominator <= place) return round6(double(units) / denominator);
    const long long step = denominator / place;
    // Adding half a step before the truncating division rounds a half up: 1250 thousandths to
    // tenths has step 100, (1250 + 50) / 100 = 13, giving 1.3. This holds for units of 0 or more,
    // which is what drawCase passes.
    const long long rounded = (units + step / 2) / step;
    return round6(double(rounded) / place);
}

void NumNumManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, taskRange);
    mTaskType = taskType;
}

bool NumNumManager::drawCase() {
    auto u = [](int a, int b) { return getRandomInt(a, b); };
    // A last decimal digit of 0 would shorten the number: such an n is raised by 1.
    auto noTrailingZero = [](int n) { return n % 10 == 0 ? n + 1 : n; };
    int w, n, D;
    switch (mConfigTaskMode) {
        case GM::MODE_036_ROUND_DECIMALS_TO_WHOLE_NUMBERS: {
            const double r = random();
            w = u(0, 99);
            if (r < 0.2) n = u(1, 9), D = 10;
            else if (r < 0.6) n = u(1, 99), D = 100;
            else n = u(1, 999), D = 1000;
            break;
        }
        case GM::MODE_036_ROUND_DECIMALS_TO_TENTH: {
            const double r = random();
            w = u(0, 99);
            // The largest draws, 99 and 999, do not end in 0, so raising n never makes it reach D.
            if (r < 0.5) n = noTrailingZero(u(1, 99)), D = 100;
            else n = noTrailingZero(u(1, 999)), D = 1000;
            break;
        }
        case GM::MODE_036_ROUND_DECIMALS_TO_HUNDREDTH:
            w = u(0, 99);
            n = noTrailingZero(u(1, 999)), D = 1000;
            break;
        default: return false;
    }
    const long long units = static_cast<long long>(w) * D + n;
    mNumOperand1 = round6(double(units) / D);
    mNumResult = roundExact(units, D, placeOf(mConfigTaskMode));
    return true;
}

void NumNumManager::step3GenerateTask() {
    drawNewTask([this](TaskTuple& tuple) {
        if (!drawCase()) return false;
        tuple = {mNumOperand1};
        return true;
    });
}

bool NumNumManager::step4ProcessAnswer(const AnswerArray& result) {
    return showJudgedAnswer(mNativeTaskRenderer, result, writtenNumberEquals(result, mNumResult));
}

nlohmann::json NumNumManager::expectedAnswer() const { return valueAnswer("result", mNumResult); }
