#pragma once
// Related addition and subtraction facts: two equations of one fact family, the
// first complete, the second with one hidden number.

#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"
#include "games/firstGrade/FirstGradeRelationRenderer.h"

class FirstGradeRelationManager : public TaskManagerScaffold, public OwnedRenderer<FirstGradeRelationRenderer> {
public:
    static constexpr int TASK1_OPERAND_1 = 0;
    static constexpr int TASK1_OPERAND_2 = 1;
    static constexpr int TASK1_RESULT = 2;
    static constexpr int TASK_TYPE_RESULT = 0;
    static constexpr int TASK_TYPE_RIGHT_OPERAND = 1;
    static constexpr int TASK_TYPE_LEFT_OPERAND = 2;

    double mNumTask1Operand1 = 0, mNumTask1Operand2 = 0, mNumTask1Result = 0;
    double mNumTask2Operand1 = 0, mNumTask2Operand2 = 0, mNumTask2Result = 0;
    int mTaskType = 0;
    const int mTypesAll[3] = {TASK_TYPE_LEFT_OPERAND, TASK_TYPE_RIGHT_OPERAND, TASK_TYPE_RESULT};
    // The sign given to the renderer: 11 for mode 118 (row 1 minus, row 2 plus), 12 for mode 23.
    int mOperatorSign = 11;

    explicit FirstGradeRelationManager(bool withRenderer = true);
    ~FirstGradeRelationManager() override;

    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    double hiddenValue() const;
    static bool servesMode(int mode);

};
