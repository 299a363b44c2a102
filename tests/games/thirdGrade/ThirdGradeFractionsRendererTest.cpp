/*
 * Checks the third-grade fraction row on the practice screen: when the whole-part button is
 * offered and where it stands, and that any form equal to the result is accepted. Levels are
 * started through the fixture, and one test then replaces the drawn task with eighths and lays it
 * out again.
 */
#include "games/thirdGrade/ThirdGradeFractionsRenderer.h"

#include "../FractionRendererFixture.h"
#include "games/thirdGrade/ThirdGradeFractionsManager.h"

namespace {

using namespace fractest;

class ThirdGradeFractionsRendererTest : public PracticeScreenFixture {
protected:
    std::unique_ptr<ThirdGradeFractionsManager> manager;
    ThirdGradeFractionsRenderer* r = nullptr;
    void SetUp() override {
        PracticeScreenFixture::SetUp();
        manager = std::make_unique<ThirdGradeFractionsManager>();
        r = manager->mNativeTaskRenderer;
        install(*manager);
    }
    void TearDown() override {
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
};

TEST_F(ThirdGradeFractionsRendererTest, TheWholePartIsOfferedOnlyInTheLargestAdditionRange) {
    for (auto [mode, range] : {std::pair{83, 0}, std::pair{83, 3}, std::pair{84, 3}}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " range " << range);
        // An earlier pass may have left the button visible, which would hide a level start that
        // fails to show it.
        view->mBtnFracInputLeft->visible = false;
        startLevel(*manager, mode, 0, range);
        const bool offered = mode == 83 && range == 3;
        EXPECT_EQ(r->mWithLeftInput, offered);
        EXPECT_EQ(view->mBtnFracInputLeft->visible, offered);
        const double afterEquals = r->equalsDisplay()->x + r->equalsDisplay()->width() + 15;
        // 118 is the button's width of 103 plus the gap of 15.
        EXPECT_NEAR(r->group(0).separator->x, afterEquals + (offered ? 118 : 0), 1e-3);
        // Scale 0.8: the whole-part button 0.9 below the row's top.
        AppSettings::REDUCED_RENDERING_SCALE = 0.8;
        r->step4PrepareConfiguredTaskForDisplay();
        // The row is 131 x 0.8 = 104.8 high, and centring 103 in it leaves 0.9 above.
        EXPECT_NEAR(view->mBtnFracInputLeft->y, 310 + 0.9, 1e-3);
    }
}

TEST_F(ThirdGradeFractionsRendererTest, EqualFormsOfTheResultAreAccepted) {
    auto task = [&](double a, double b, int range) {
        startLevel(*manager, 83, 0, range);
        // Replaces the operands after the level start, which has its own task, and computes the
        // result from them so that the sum stays true. Old parts must go before the new layout.
        manager->mLOperandFraction.setFration(a, 8);
        manager->mROperandFraction.setFration(b, 8);
        manager->mResultFraction = Fraction::add(manager->mLOperandFraction, manager->mROperandFraction);
        manager->clearAnswerParts();
        r->step4PrepareConfiguredTaskForDisplay();
        view->showTask();
    };
    // 1/8 + 3/8: 4/8, 1/2 and 2/4 are all right as soon as the second part arrives.
    for (auto [t, b] : {std::pair{4, 8}, std::pair{1, 2}, std::pair{2, 4}}) {
        task(1, 3, 0);
        write(TOP, digits(t));
        EXPECT_FALSE(accepted());
        write(BOTTOM, digits(b));
        EXPECT_TRUE(accepted()) << t << "/" << b;
    }
    // 5/8 + 3/8 in the largest range: the whole part 1 alone; the bar goes, the green 1 stays.
    task(5, 3, 3);
    write(LEFT, digits(1));
    EXPECT_TRUE(accepted());
    EXPECT_FALSE(r->group(0).separator->visible);
    EXPECT_TRUE(r->mResFracLeftOperand->visible);
    EXPECT_EQ(r->mResFracLeftOperand->mCurrentColor, Operand::COLOR_GREEN);
}

}  // namespace
