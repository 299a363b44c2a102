#pragma once
// Writing a fraction in lowest terms: only the exact reduced numerator and
// denominator are right.

#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsRenderer.h"
#include "utils/Fraction.h"

class ThirdGradeSimpleFractionsManager : public TaskManagerScaffold,
                                         public OwnedRenderer<ThirdGradeSimpleFractionsRenderer> {
public:
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;

    int mTaskType = 0;
    Fraction mLeftFraction;   // shown, never in lowest terms
    Fraction mRightFraction;  // the answer, in lowest terms
    double mCurrentAnswerTop = 0;
    double mCurrentAnswerBottom = 0;
    bool mCurrentAnswerTopEntered = false;
    bool mCurrentAnswerBottomEntered = false;

    explicit ThirdGradeSimpleFractionsManager(bool withRenderer = true);
    ~ThirdGradeSimpleFractionsManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    // Both parts written and exactly the reduced numerator and denominator.
    bool answerIsRight() const;

    static bool servesMode(int mode);

};
