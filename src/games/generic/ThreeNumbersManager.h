#pragma once
// The generic two-operand topics: long division, decimal arithmetic, signed
// integers and the chosen-range and table modes. One instance serves them all;
// each task is a op b = r with one hidden slot.
#include "games/ITaskRenderer.h"
#include "games/TaskManagerScaffold.h"

class ThreeNumbersManager : public TaskManagerScaffold {
public:
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;
    static constexpr int RESULT = 2;
    static constexpr int TASK_MODE = 3;
    static constexpr int TASK_TYPE_RESULT = 0;
    static constexpr int TASK_TYPE_RIGHT_OPERAND = 1;
    static constexpr int TASK_TYPE_LEFT_OPERAND = 2;
    static constexpr int TASK_TYPE_ALL = 3;

    double mNumOperand1 = 0;
    double mNumOperand2 = 0;
    double mNumResult = 0;
    int mTaskType = 0;
    // Sign code of the current task's operator (11 plus, 12 minus, 13 multiply, 14 divide).
    int mOperatorSign = 11;
    const int mTypesAll[3] = {TASK_TYPE_LEFT_OPERAND, TASK_TYPE_RIGHT_OPERAND, TASK_TYPE_RESULT};
    // Null when the manager runs headless.
    ITaskRenderer* mNativeTaskRenderer = nullptr;

    explicit ThreeNumbersManager(bool withRenderer = true);
    ~ThreeNumbersManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    // The value of the hidden slot.
    double hiddenValue() const;
    // The modes this manager has rules for.
    static bool servesMode(int mode);
    // The numbers of the range buttons of the chosen-range modes (215 to 232), from index 0.
    static std::vector<int> rangeNumbers(int mode);

private:
    // Draws a, b and r of one try by the rules of the mode; false without rules.
    bool drawTry();
    void setSign(int code);
    void drawSigns();
    void drawDivision(int mode);
    void drawDecimalSum(int mode);
    void drawDecimalProduct(int mode);
    void drawPowerOfTen(bool multiply);
    void drawDecimalQuotient(int mode);
    void drawSigned(int mode);
    void drawUpTo(int mode);
    void drawTable(int mode);
    void drawProducts(int mode);
};
