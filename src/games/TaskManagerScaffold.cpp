/*
 * Keeps the state of a level and bounds the search for new tasks. step2Start sets up the level and
 * asks the game view for a task; a generator then calls drawNewTask, which draws until the tuple
 * is not in the don't-repeat ring and stores it there. Every redraw loop gives up after
 * MAX_REDRAWS draws, keeps its last draw and reports through noteRedrawBound. The remaining
 * functions convert between written digits, numbers and JSON answers.
 */
#include "games/TaskManagerScaffold.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "AppSettings.h"
#include "Main.h"
#include "games/ITaskRenderer.h"
#include "utils/DebugTrace.h"
#include "utils/GameEngine.h"
#include "platform/Random.h"
#include "views/GameView.h"

TaskManagerScaffold::TaskManagerScaffold(unsigned dontRepeatDepth, std::string name)
    : mConfigDontRepeatDepth(dontRepeatDepth), mName(std::move(name)) {}

void TaskManagerScaffold::step2Start(int taskMode, int taskType) {
    // The level must be set up before the view asks for a task, since the draw relies on the mode,
    // the range and an empty ring.
    startLevel(taskMode, taskType, storedTaskRange());
    requestNextTask();
}

void TaskManagerScaffold::startLevel(int taskMode, int taskType, int taskRange) {
    mConfigTaskMode = taskMode;
    mTaskMode = taskMode;
    mConfigTaskType = taskType;
    mTaskRange = taskRange;
    // mDontRepeatArrayPointer needs no reset here: updateDontRepeatList puts it back to 0 while
    // the list grows again.
    mDontRepeat.clear();
    mRedrawBoundHits = 0;
    mRedrawBoundTraced = false;
}

// Tuples match only if they have equal length and exactly equal doubles in the same order, so {2,
// 3} and {3, 2} count as different tasks.
bool TaskManagerScaffold::wasTaskAlreadyUsed(const TaskTuple& task) const {
    for (const auto& t : mDontRepeat)
        if (t == task) return true;
    return false;
}

// Grows the list up to the configured depth, then overwrites the oldest entry. With depth 3 and A,
// B, C stored, D replaces A, E replaces B, F replaces C, and the pointer is back at 0.
void TaskManagerScaffold::updateDontRepeatList(const TaskTuple& task) {
    if (mDontRepeat.size() < mConfigDontRepeatDepth) {
        mDontRepeat.push_back(task);
        mDontRepeatArrayPointer = 0;
        return;
    }
    if (mDontRepeat.empty()) return;  // a ring of depth 0 keeps nothing
    if (mDontRepeatArrayPointer >= mDontRepeat.size()) mDontRepeatArrayPointer = 0;
    mDontRepeat[mDontRepeatArrayPointer] = task;
    if (++mDontRepeatArrayPointer >= mConfigDontRepeatDepth) mDontRepeatArrayPointer = 0;
}

void TaskManagerScaffold::resetDontRepeatArray() { mDontRepeat.clear(); }

double TaskManagerScaffold::round6(double v) {
    if (!std::isfinite(v)) return v;
    // Whole numbers below 2^53 have no decimals to round and skip the trip through text. Others
    // take it: 0.1 + 0.2 is written as 0.300000 and read back as 0.3.
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return v;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return std::strtod(buf, nullptr);
}

// Slots 1 to 6 hold digits with the lowest place last, slot 7 is 1 for a minus and slot 8 gives
// the position of the decimal separator; -1 marks an empty slot. With 1, 2, 5 in slots 1 to 3 and
// 1 in slot 8, the digits make 125, n is 3, s is 2 and the result is 1.25.
double TaskManagerScaffold::converResultToNumber(const AnswerArray& result) {
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    double value = 0;
    double place = 1;
    for (size_t i = 6; i >= 1; --i) {
        // An empty slot is skipped without raising the place value, so gaps do not turn into
        // zeros.
        if (at(i) == -1) continue;
        value += at(i) * place;
        place *= 10;
    }
    if (at(8) != -1) {
        // Counting starts at 1 because slot 1 is taken as filled whatever it holds.
        int n = 1;
        for (size_t i = 2; i <= 6; ++i)
            if (at(i) != -1) ++n;
        const int s = n - at(8);
        if (s >= 1 && s <= 6) value /= std::pow(10.0, s);
    }
    if (at(7) == 1) value = -value;
    return round6(value);
}

double TaskManagerScaffold::random() { return pf::random(); }

int TaskManagerScaffold::getRandomInt(int from, int to) {
    // random() stays below 1, so to + 1 cannot come up. For 2 to 5 the factor is 4, the floor
    // gives 0 to 3 and the result 2 to 5.
    return from + static_cast<int>(std::floor(random() * (to - from + 1)));
}

// Counts every hit but traces only the first one of a level, so a small task pool does not flood
// the trace.
void TaskManagerScaffold::noteRedrawBound(const char* what) {
    ++mRedrawBoundHits;
    if (mRedrawBoundTraced) return;
    mRedrawBoundTraced = true;
    debugTrace(mName + ": no " + what + " after " + std::to_string(MAX_REDRAWS) + " draws in mode " +
               std::to_string(mConfigTaskMode) + ", range " + std::to_string(mTaskRange) + "; accepting it");
}

void TaskManagerScaffold::traceUnknownMode() {
    debugTrace(mName + ": no task generator for mode " + std::to_string(mConfigTaskMode));
}

bool TaskManagerScaffold::drawNewTask(const std::function<bool(TaskTuple&)>& draw) {
    // The same tuple is passed to every attempt, so draw must assign its contents and not append
    // to them.
    TaskTuple tuple;
    for (unsigned attempt = 1;; ++attempt) {
        if (!draw(tuple)) {
            traceUnknownMode();
            return false;
        }
        if (!wasTaskAlreadyUsed(tuple)) break;
        if (attempt >= MAX_REDRAWS) {
            noteRedrawBound("new task");
            break;
        }
    }
    updateDontRepeatList(tuple);
    return true;
}

// Draws at least once and tests afterwards; at the bound, the last draw stands although it breaks
// the condition. The don't-repeat ring is not involved.
void TaskManagerScaffold::redrawWhile(const std::function<void()>& draw, const std::function<bool()>& again) {
    for (unsigned attempt = 1;; ++attempt) {
        draw();
        if (!again()) return;
        if (attempt >= MAX_REDRAWS) {
            noteRedrawBound("task that meets its rules");
            return;
        }
    }
}

// When no other value exists, as with first 2 and max 2, the loop ends after MAX_REDRAWS draws and
// returns a denominator equal to first, so callers cannot rely on a difference.
int TaskManagerScaffold::drawUnlike(int first, int max) {
    int d = getRandomInt(2, max);
    for (unsigned attempt = 1; d == first && attempt < MAX_REDRAWS; ++attempt) d = getRandomInt(2, max);
    if (d == first) noteRedrawBound("unlike denominator");
    return d;
}

int TaskManagerScaffold::storedTaskRange() {
    Main* app = AppSettings::mApp;
    return app && app->mGameEngine ? app->mGameEngine->getGameTaskRange() : 0;
}

void TaskManagerScaffold::requestNextTask() {
    Main* app = AppSettings::mApp;
    if (app && app->mGameView) app->mGameView->setNextTask();
}

namespace {
// Whole values become JSON integers, so that 3 is dumped as 3 and not as 3.0.
nlohmann::json number(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}
}  // namespace

// The whole part is always present here, even when it is 0.
nlohmann::json TaskManagerScaffold::fractionAnswer(const char* hidden, const Fraction& f) {
    return {{"hidden", hidden},
            {"whole", number(f.mValueLeft)},
            {"numerator", number(f.mValueTop)},
            {"denominator", number(f.mValueBottom)}};
}

nlohmann::json TaskManagerScaffold::valueAnswer(const char* hidden, double value) {
    return {{"hidden", hidden}, {"value", number(value)}};
}

bool TaskManagerScaffold::showJudgedAnswer(ITaskRenderer* renderer, const AnswerArray& result, bool right) {
    // The wrong flag comes before the right flag. Without a renderer the verdict is still
    // returned.
    if (renderer) renderer->step8SetAnswerValue(result, !right, right);
    return right;
}
