#pragma once
// What the whole-number task managers share: a task of left operand, right
// operand and result with one of them hidden, drawn by the mode's case until it
// differs from the last three tasks, and a written number judged against the
// hidden slot on the single answer board.
#include <cmath>
#include <initializer_list>
#include <string>

#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"
#include "games/TwoOperandRenderer.h"

// A written number against the expected value: never right while any written
// sign is unreadable or nothing was recognised.
bool writtenNumberEquals(const AnswerArray& result, double expected);

class WholeNumberTaskManager : public TaskManagerScaffold, public TwoOperandTask {
public:
    static constexpr unsigned DONT_REPEAT_DEPTH = 3;

    double mNumOperand1 = std::nan("");
    double mNumOperand2 = std::nan("");
    double mNumResult = std::nan("");
    int mTaskType = 0;
    int mTypesAll[3] = {2, 1, 0};
    // The sign code last given to the renderer (11 plus, 12 minus, 13 multiply, 14 divide).
    int mOperatorSign = 0;

    explicit WholeNumberTaskManager(std::string name);

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    // The value of the hidden slot; not a number for any other task type.
    double slotValue() const;

    double taskOperand1() const override { return mNumOperand1; }
    double taskOperand2() const override { return mNumOperand2; }
    double taskResult() const override { return mNumResult; }
    int taskSlot() const override { return mTaskType; }

protected:
    // Whether a configured task type 3 is drawn in every redraw or once per task.
    bool mSlotDrawnPerAttempt = true;
    // Set by a case that chose the hidden slot itself.
    bool mCaseSetSlot = false;

    // One pass of the case of mConfigTaskMode: sign, numbers (and its own slot,
    // if any). False when the mode has no case here.
    virtual bool drawCase() = 0;
    // Called by drawCase implementations for the operator sign.
    void setOperatorSign(int sign);
    void setTask(double operand1, double operand2, double result);
    // The bound chosen by the range index; an index past the list takes the last.
    int pick(std::initializer_list<int> bounds) const;
    // x > 0.5 for a fresh draw: the named order stays.
    static bool keepOrder() { return random() > 0.5; }
    // A value from one draw r: the first value whose threshold r is below, else the last.
    static int byThresholds(std::initializer_list<double> below, std::initializer_list<int> values);
    void drawSlot();
    // Tells the renderer (if any) the answer it has to draw.
    void attachRenderer(ITaskRenderer* renderer) { mRenderer = renderer; }
    ITaskRenderer* renderer() const { return mRenderer; }

private:
    ITaskRenderer* mRenderer = nullptr;
};

// A whole-number manager with the renderer it creates once and owns.
template <class Manager, class Renderer>
class WholeNumberFamily : public WholeNumberTaskManager, public OwnedRenderer<Renderer> {
public:
    explicit WholeNumberFamily(std::string name) : WholeNumberTaskManager(std::move(name)) {}

protected:
    // From the manager's own constructor, once it is a Manager.
    void createRenderer() { attachRenderer(OwnedRenderer<Renderer>::createRenderer(static_cast<Manager*>(this))); }
};
