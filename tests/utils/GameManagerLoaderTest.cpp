/*
 * Checks how GameManagerLoader turns a game type and mode into a manager class, and that it keeps
 * one instance of a class once created. The table test asks for the class alone, so it needs no
 * fixture and builds no manager. The fixture tests replace the factories with ones that make
 * counting fakes, then call familyFor() and look at the pointers and the count. The loader's state
 * is static, so it is reset before and after these tests.
 */
#include "utils/GameManagerLoader.h"

#include <gtest/gtest.h>

#include "games/ITaskManager.h"
#include "games/ITaskRenderer.h"

namespace {

// The steps are empty because these tests look at the renderer's address and never draw.
struct FakeRenderer : ITaskRenderer {
    void step1Initialize() override {}
    void step2HideTask() override {}
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override {}
    void step5ShowTask() override {}
    void step6OnBoardPaint(double) override {}
    void step7PositionShiftableObjects() override {}
    void step8SetAnswerValue(const AnswerArray&, bool, bool) override {}
    void step9SetFinalPositionAndShowAnswer() override {}
    void step10HideIncorrectAnswer() override {}
};

struct FakeManager : ITaskManager {
    // Shared by all instances, so SetUp has to set it to zero before a test relies on it.
    static inline int created = 0;
    FakeManager() { ++created; }
    // A member of the manager, so it lives exactly as long; a family can hold a plain pointer to
    // it.
    FakeRenderer mNativeTaskRenderer;
    void step2Start(int, int) override {}
    void step3GenerateTask() override {}
    bool step4ProcessAnswer(const AnswerArray&) override { return false; }
    void resetDontRepeatArray() override {}
};

using L = GameManagerLoader;

class GameManagerLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes families left by an earlier test, which would otherwise be returned without a
        // call to the factory.
        L::resetForTests();
        FakeManager::created = 0;
        // Covers all manager classes, so whichever one a lookup picks, a fake is built and
        // counted.
        for (int c = 0; c < L::NUM_MANAGER_CLASSES; ++c)
            L::setFactory(L::ManagerClass(c), [] {
                auto m = std::make_unique<FakeManager>();
                // Taken before the manager is moved, because m is null afterwards. Moving the
                // unique_ptr leaves the object where it is, so the address stays good.
                ITaskRenderer* r = &m->mNativeTaskRenderer;
                return L::Family{std::move(m), r};
            });
    }
    void TearDown() override { L::resetForTests(); }
};

// Within one game type the mode can decide: type 27 gives four different fraction-related managers
// for modes 83, 85, 89 and 124, and the plain ThirdGradeManager for mode 80.
TEST(GameManagerLoaderTable, PicksTheManagerClassByGameTypeAndMode) {
    struct Case { int gameType, mode; const char* manager; };
    const Case cases[] = {
        {1, 0, "SimleMathTaskManager"},
        {17, 7, "KindergartenManager"},
        {18, 17, "FirstGradeThreeOperandsManager"},
        {18, 118, "FirstGradeRelationManager"},
        {18, 11, "FirstGradeManager"},
        {19, 23, "FirstGradeRelationManager"},
        {20, 28, "SecondGradeThreeOperandsManager"},
        {20, 33, "SecondGradeThreeOperandsManager"},
        {21, 120, "SecondGradeBalanceEquationsManager"},
        {22, 40, "SecondGradeManager"},
        {23, 51, "ThirdGradeThreeOperandsManager"},
        {23, 119, "ThirdGradeBalanceEquationsManager"},
        {24, 59, "ThirdGradeBalanceEquationsManager"},
        {25, 67, "ThirdGradeThreeOperandsManager"},
        {26, 70, "ThirdGradeManager"},
        {27, 88, "ThirdGradeThreeOperandsManager"},
        {27, 89, "NumbersToFractionsManager"},
        {27, 83, "ThirdGradeFractionsManager"},
        {27, 84, "ThirdGradeFractionsManager"},
        {27, 85, "ThirdGradeSimpleFractionsManager"},
        {27, 124, "FractionsToNumbersManager"},
        {27, 80, "ThirdGradeManager"},
        {28, 97, "FourthGradeThreeOperandsManager"},
        {29, 0, "FirstGradeManager"},
        {30, 0, "FirstGradeManager"},
        {34, 0, "ThreeNumbersManager"},
        {35, 141, "FractionsWholeNumbersManager"},
        {35, 132, "ThreeFractionsManager"},
        {35, 138, "ThreeFractionsManager"},
        {36, 144, "ThirdGradeThreeOperandsManager"},
        {36, 145, "NumbersToFractionsManager"},
        {36, 146, "FractionsToNumbersManager"},
        {36, 203, "NumNumManager"},
        {36, 150, "ThreeNumbersManager"},
        {37, 158, "NumbersToFractionsManager"},
        {37, 159, "FractionsToNumbersManager"},
        {38, 160, "ThreeFractionsManager"},
        {38, 164, "ThreeFractionsManager"},
        {39, 175, "FractionsWholeNumbersManager"},
        {39, 170, "ThreeFractionsManager"},
        {41, 186, "ThirdGradeSimpleFractionsManager"},
        {41, 187, "ThreeFractionsManager"},
        {41, 194, "FractionsWholeNumbersManager"},
        {41, 195, "FractionsToNumbersManager"},
        {42, 198, "ThreeNumbersManager"},
        {42, 200, "FourthGradeThreeOperandsManager"},
        {40, 180, "ThreeNumbersManager"},
        {43, 0, "ThreeNumbersManager"},
    };
    for (const auto& c : cases) {
        auto m = L::managerClassFor(c.gameType, c.mode);
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(m.has_value()) << c.gameType << "/" << c.mode;
        EXPECT_STREQ(L::className(*m), c.manager) << c.gameType << "/" << c.mode;
    }
    // A game type without an entry gives an empty result and not a default class.
    EXPECT_FALSE(L::managerClassFor(3, 0));
    EXPECT_FALSE(L::managerClassFor(99, 0));
}

// Game types 35 and 38 reach ThreeFractionsManager with modes 138 and 160. The second lookup must
// return the same family, so the count stays at 1.
TEST_F(GameManagerLoaderTest, OneInstancePerClassKeptAcrossTopics) {
    const L::Family* first = L::familyFor(35, 138);
    const L::Family* second = L::familyFor(38, 160);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(FakeManager::created, 1);
    EXPECT_EQ(L::slot(L::THREE_FRACTIONS_MANAGER), first->manager.get());
    // The family exposes the manager through its interface, so a cast back to the fake is needed
    // to compare the renderer's address.
    EXPECT_EQ(first->renderer, &static_cast<FakeManager*>(first->manager.get())->mNativeTaskRenderer);

    // Mode 141 belongs to another class, so a second manager is created beside the first.
    const L::Family* other = L::familyFor(35, 141);
    EXPECT_NE(other, first);
    EXPECT_EQ(FakeManager::created, 2);
}

TEST_F(GameManagerLoaderTest, GameTypeWithoutLineCreatesNothing) {
    // Game type 40 is served for mode 180 in the table above, so the refusal here depends on the
    // mode.
    EXPECT_EQ(L::familyFor(40, 178), nullptr);  // the decimal-to-mixed-number conversion has no generator
    EXPECT_EQ(L::familyFor(3, 0), nullptr);
    EXPECT_EQ(FakeManager::created, 0);
}

}  // namespace
