#pragma once
// Tasks of three operands joined by the same operator twice, the result always
// hidden: sums of whole numbers, decimals and signed integers, the difference of
// signed integers and products. One class serves the four grades, each with its
// own modes and its own renderer.

#include "games/ThreeOperandsRenderer.h"
#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"

class ThreeOperandsManager : public TaskManagerScaffold, public OwnedRenderer<ThreeOperandsRenderer> {
public:
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;
    static constexpr int OPERAND_3 = 2;

    enum class Grade { First, Second, Third, Fourth };

    double mNumOperand1 = 0;
    double mNumOperand2 = 0;
    double mNumOperand3 = 0;
    double mNumResult = 0;
    int mTaskType = 0;
    int mOperatorSign = 11;

    ThreeOperandsManager(Grade grade, bool withRenderer);
    ~ThreeOperandsManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    Grade grade() const { return mGrade; }
    // The modes of a grade's manager.
    static bool servesMode(Grade grade, int mode);
    // The grade whose manager serves a mode, if any.
    static bool gradeOf(int mode, Grade& grade);

private:
    Grade mGrade;
    bool drawTry();
};
