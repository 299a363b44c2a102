// The answer each fraction family tells tools and tests is the one it judges right.
#include <gtest/gtest.h>

#include "games/generic/FractionsToNumbersManager.h"
#include "games/generic/FractionsWholeNumbersManager.h"
#include "games/generic/NumbersToFractionsManager.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "platform/Random.h"

namespace {

// Writes the told answer into the manager's parts and judges it.
template <class Manager>
bool toldAnswerIsRight(Manager& m) {
    // The answer is fetched before the old parts are cleared, so that nothing left from the
    // previous task can be judged with it. The whole part is written even when it is 0, which
    // relies on 0 3/4 counting as 3/4. The judge gets an empty array because the stored parts
    // carry the answer.
    const nlohmann::json a = m.expectedAnswer();
    m.clearAnswerParts();
    m.storePart(FractionAnswerParts::PART_LEFT, true, a["whole"].get<double>());
    m.storePart(FractionAnswerParts::PART_TOP, true, a["numerator"].get<double>());
    m.storePart(FractionAnswerParts::PART_BOTTOM, true, a["denominator"].get<double>());
    return m.step4ProcessAnswer({});
}

TEST(ExpectedAnswer, EveryFamilyTellsTheAnswerItAccepts) {
    // A fixed seed repeats the same tasks in every run, so a failure can be reproduced.
    pf::seedRandom(3);
    ThreeFractionsManager three(false);
    three.startLevel(188, 3, 3);
    // The order follows mTaskType: 0 hides the result, 1 the right operand and 2 the left one.
    const char* names[3] = {"result", "right", "left"};
    for (int i = 0; i < 200; ++i) {
        three.step3GenerateTask();
        EXPECT_EQ(three.expectedAnswer()["hidden"], names[three.mTaskType]);
        EXPECT_TRUE(toldAnswerIsRight(three));
    }
    ThirdGradeFractionsManager third(false);
    third.startLevel(83, 0, 3);
    FractionsWholeNumbersManager whole(false);
    whole.startLevel(192, 0, 3);
    NumbersToFractionsManager decimals(false);
    decimals.startLevel(145, 0, 1);
    for (int i = 0; i < 100; ++i) {
        third.step3GenerateTask();
        whole.step3GenerateTask();
        decimals.step3GenerateTask();
        EXPECT_TRUE(toldAnswerIsRight(third));
        EXPECT_TRUE(toldAnswerIsRight(whole));
        EXPECT_TRUE(toldAnswerIsRight(decimals));
        EXPECT_EQ(decimals.expectedAnswer()["hidden"], "result");
    }

    ThirdGradeSimpleFractionsManager lowest(false);
    lowest.startLevel(186, 0, 2);
    lowest.step3GenerateTask();
    const nlohmann::json a = lowest.expectedAnswer();
    EXPECT_EQ(a["whole"], 0);
    // This family is filled in through its fields, and no whole part is entered. Each value needs
    // its entered flag, since a value alone does not count as written.
    lowest.mCurrentAnswerTop = a["numerator"].get<double>();
    lowest.mCurrentAnswerBottom = a["denominator"].get<double>();
    lowest.mCurrentAnswerTopEntered = lowest.mCurrentAnswerBottomEntered = true;
    EXPECT_TRUE(lowest.step4ProcessAnswer({}));

    FractionsToNumbersManager toDecimal(false);
    toDecimal.startLevel(147, 0, 0);
    toDecimal.step3GenerateTask();
    // Here the told answer is a single decimal under "value", without numerator or denominator, so
    // it is compared with the task's result directly.
    EXPECT_EQ(toDecimal.expectedAnswer()["value"].get<double>(), toDecimal.mNumResult);
}

}  // namespace
