#pragma once
// Rounding a decimal with one to three places to a whole number, to tenths or to
// hundredths; the answer is written on the single answer board.
#include <cmath>

#include "games/OwnedRenderer.h"
#include "games/TaskManagerScaffold.h"
#include "games/generic/NumNumRenderer.h"

class NumNumManager : public TaskManagerScaffold, public OwnedRenderer<NumNumRenderer> {
public:
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;
    static constexpr int OPERAND_3 = 2;
    static constexpr int TASK_MODE = 3;

    int mTaskType = 0;
    double mNumOperand1 = std::nan("");
    double mNumResult = std::nan("");

    explicit NumNumManager(bool withRenderer = true);
    ~NumNumManager() override;

    void startLevel(int taskMode, int taskType, int taskRange) override;
    void step3GenerateTask() override;
    bool step4ProcessAnswer(const AnswerArray& result) override;
    nlohmann::json expectedAnswer() const override;

    static bool servesMode(int mode);
    // The decimal units / denominator rounded to `place` (1, 10 or 100 parts of
    // one), a dropped half rounding up, worked out on whole numbers.
    static double roundExact(long long units, int denominator, int place);
    // The place a mode rounds to: 1 (whole numbers), 10 (tenths), 100 (hundredths).
    static int placeOf(int mode);

private:
    bool drawCase();
};
