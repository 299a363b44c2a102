#pragma once
// What every task manager shares: the level's mode, type and range, the
// don't-repeat ring, random whole numbers, reading a recogniser reply as a number,
// and the redraw-until-new frame around a mode's generator.
#include <functional>
#include <string>
#include <vector>

#include "games/ITaskManager.h"
#include "utils/Fraction.h"

class ITaskRenderer;

// Identifies a task for the don't-repeat ring.
using TaskTuple = std::vector<double>;

class TaskManagerScaffold : public ITaskManager {
public:
    // A generator that finds no new tuple in this many draws accepts a repeat
    // rather than hang the game.
    static constexpr unsigned MAX_REDRAWS = 1000;

    int mConfigTaskMode = 0;
    int mTaskMode = 0;

    explicit TaskManagerScaffold(unsigned dontRepeatDepth, std::string name);
    virtual ~TaskManagerScaffold() = default;

    // A level start: startLevel with the stored range index, then the practice
    // screen is asked for the first task.
    void step2Start(int taskMode, int taskType) override;
    // Steps 1 to 4 of a level start: mode, task type, range index, empty ring.
    virtual void startLevel(int taskMode, int taskType, int taskRange);

    bool wasTaskAlreadyUsed(const TaskTuple& task) const;
    void updateDontRepeatList(const TaskTuple& task);
    void resetDontRepeatArray() override;

    // The value of a written number: an answer array of nine elements (shorter
    // arrays count their missing elements as -1).
    static double converResultToNumber(const AnswerArray& result);
    // A whole number from `from` to `to`, both included.
    static int getRandomInt(int from, int to);
    // Uniform in [0, 1).
    static double random();
    // Rounds to 6 decimal places, as writing with 6 decimals and reading back does.
    static double round6(double v);
    // An expected answer for tools and tests: the hidden slot and its fraction or value.
    static nlohmann::json fractionAnswer(const char* hidden, const Fraction& f);
    static nlohmann::json valueAnswer(const char* hidden, double value);

    int configTaskType() const { return mConfigTaskType; }
    int taskRange() const { return mTaskRange; }
    const std::vector<TaskTuple>& dontRepeatList() const { return mDontRepeat; }
    unsigned dontRepeatArrayPointer() const { return mDontRepeatArrayPointer; }
    // Times the redraw bound was hit since the level started.
    unsigned redrawBoundHits() const { return mRedrawBoundHits; }

protected:
    int mConfigTaskType = 0;
    int mTaskRange = 0;
    std::vector<TaskTuple> mDontRepeat;
    unsigned mConfigDontRepeatDepth;
    unsigned mDontRepeatArrayPointer = 0;

    // Runs draw until its tuple is not in the ring (at most MAX_REDRAWS times),
    // then puts the tuple into the ring. draw returns false when the mode has no
    // generator: nothing is drawn, traced, and false is returned.
    bool drawNewTask(const std::function<bool(TaskTuple&)>& draw);
    // Repeats one mode entry while its redraw condition holds, bounded likewise.
    void redrawWhile(const std::function<void()>& draw, const std::function<bool()>& again);
    // A second denominator from 2 to max that differs from first.
    int drawUnlike(int first, int max);
    void traceUnknownMode();
    // The range index stored for the current topic line (0 without a progress store).
    static int storedTaskRange();
    // Asks the practice screen for the next task (nothing without one).
    static void requestNextTask();
    // An answer judged on the single board drawn by the renderer (if any), green
    // when right and red when wrong; returns right.
    static bool showJudgedAnswer(ITaskRenderer* renderer, const AnswerArray& result, bool right);

private:
    std::string mName;
    unsigned mRedrawBoundHits = 0;
    bool mRedrawBoundTraced = false;
    void noteRedrawBound(const char* what);
};
