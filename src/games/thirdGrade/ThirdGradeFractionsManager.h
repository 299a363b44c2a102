#pragma once
// Adding and subtracting two proper fractions with like denominators; the result
// is always the hidden slot, written on the fraction boards.
#include <memory>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"
#include "games/thirdGrade/ThirdGradeFractionsRenderer.h"
#include "utils/Fraction.h"

class ThirdGradeFractionsManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    // Null when the manager runs headless.
    ThirdGradeFractionsRenderer* mNativeTaskRenderer = nullptr;
    int mTaskType = 0;
    Fraction mLOperandFraction;
    Fraction mROperandFraction;
    Fraction mResultFraction;
    int mOperatorSign = 11;
    bool mWithLeftInput = true;

    explicit ThirdGradeFractionsManager(bool withRenderer = true);
    ~ThirdGradeFractionsManager() override;

    // The level start without the practice screen: the scaffold's start, then the whole-part board.
    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    nlohmann::json expectedAnswer() const override;
    bool step4ProcessAnswer(const AnswerArray& result) override;

    static bool servesMode(int mode);

private:
    std::unique_ptr<ThirdGradeFractionsRenderer> mRendererStorage;
    void setOperatorSign(int sign);
    void setWithLeftInput(bool on);
};
