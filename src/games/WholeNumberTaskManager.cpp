/*
 * Runs a two-operand task from draw to judgement, leaving the numbers of each mode to drawCase in
 * the derived class. step3GenerateTask settles which number is hidden, mTaskType records it, and
 * the judging, the expected answer and the row's layout all follow that field. Values and slot
 * therefore have to change together.
 */
#include "games/WholeNumberTaskManager.h"

#include <algorithm>

bool writtenNumberEquals(const AnswerArray& result, double expected) {
    if (!Answer::isRecognised(result) || Answer::hasUnreadableSign(result)) return false;
    // A sign area with nothing in its first place is no number either.
    if (result[1] == Answer::NONE) return false;
    // The comparison is exact. An expected NaN equals nothing, so a task with no hidden slot is
    // judged wrong whatever was written.
    return TaskManagerScaffold::converResultToNumber(result) == expected;
}

WholeNumberTaskManager::WholeNumberTaskManager(std::string name)
    : TaskManagerScaffold(DONT_REPEAT_DEPTH, std::move(name)) {}

void WholeNumberTaskManager::startLevel(int taskMode, int taskType, int taskRange) {
    TaskManagerScaffold::startLevel(taskMode, taskType, std::max(taskRange, 0));
    mTaskType = taskType;
}

void WholeNumberTaskManager::setOperatorSign(int sign) {
    mOperatorSign = sign;
    if (mRenderer) mRenderer->step3SetOperatorSign(sign);
}

void WholeNumberTaskManager::setTask(double operand1, double operand2, double result) {
    mNumOperand1 = operand1;
    mNumOperand2 = operand2;
    mNumResult = result;
}

int WholeNumberTaskManager::pick(std::initializer_list<int> bounds) const {
    // With bounds 10, 20, 100 index 1 gives 20 and index 5 gives 100. The list must not be empty,
    // as size() - 1 would wrap around.
    const size_t i = std::min(static_cast<size_t>(std::max(mTaskRange, 0)), bounds.size() - 1);
    return bounds.begin()[i];
}

int WholeNumberTaskManager::byThresholds(std::initializer_list<double> below, std::initializer_list<int> values) {
    const double r = random();
    auto v = values.begin();
    for (double t : below) {
        if (r < t) return *v;
        ++v;
    }
    return *v;
}

void WholeNumberTaskManager::drawSlot() { mTaskType = mTypesAll[static_cast<int>(random() * 3)]; }

void WholeNumberTaskManager::step3GenerateTask() {
    const bool typeAll = mConfigTaskType == TASK_TYPE_ALL;
    // A slot drawn here survives all redraws of the task. In the per-attempt variant mTaskType
    // still holds TASK_TYPE_ALL while drawCase runs, unless the case picks a slot.
    if (typeAll && !mSlotDrawnPerAttempt) drawSlot();
    else mTaskType = mConfigTaskType;
    drawNewTask([&](TaskTuple& tuple) {
        // Cleared for each attempt, or a slot chosen by a rejected attempt would suppress the draw
        // for the next one.
        mCaseSetSlot = false;
        if (!drawCase()) return false;
        if (typeAll && mSlotDrawnPerAttempt && !mCaseSetSlot) drawSlot();
        // The slot is not part of the tuple, so the same numbers with another one hidden make an
        // equal tuple.
        tuple = {mNumOperand1, mNumOperand2, mNumResult, double(mTaskMode)};
        return true;
    });
}

double WholeNumberTaskManager::slotValue() const {
    switch (mTaskType) {
        case TASK_TYPE_RESULT: return mNumResult;
        case TASK_TYPE_RIGHT_OPERAND: return mNumOperand2;
        case TASK_TYPE_LEFT_OPERAND: return mNumOperand1;
        default: return std::nan("");
    }
}

bool WholeNumberTaskManager::step4ProcessAnswer(const AnswerArray& result) {
    return showJudgedAnswer(mRenderer, result, writtenNumberEquals(result, slotValue()));
}

nlohmann::json WholeNumberTaskManager::expectedAnswer() const {
    static const char* const NAMES[] = {"result", "right", "left"};
    // The names are indexed by slot code, so their order must follow the TASK_TYPE constants.
    const char* hidden = mTaskType >= 0 && mTaskType <= 2 ? NAMES[mTaskType] : "none";
    return valueAnswer(hidden, slotValue());
}
