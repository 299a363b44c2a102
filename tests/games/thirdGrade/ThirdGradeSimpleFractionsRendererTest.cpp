/*
 * Shows the task 6/8 = 3/4 on a practice screen and checks the layout, the handwriting buttons and
 * the colours after an answer is judged. The fixture starts the level, replaces the drawn
 * fractions with fixed ones, and then lets the renderer and the view show them. The tests write
 * into the top and bottom parts through the base fixture's helpers and read the result from the
 * renderer's operands, the view's buttons and the manager.
 */
#include "games/thirdGrade/ThirdGradeSimpleFractionsRenderer.h"

#include "../FractionRendererFixture.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"

namespace {

using namespace fractest;

class ThirdGradeSimpleFractionsRendererTest : public PracticeScreenFixture {
protected:
    std::unique_ptr<ThirdGradeSimpleFractionsManager> manager;
    // A plain pointer taken from the manager, for use only while the manager exists.
    ThirdGradeSimpleFractionsRenderer* r = nullptr;
    void SetUp() override {
        PracticeScreenFixture::SetUp();
        AppSettings::REDUCED_RENDERING_SCALE = 0.7;
        manager = std::make_unique<ThirdGradeSimpleFractionsManager>();
        r = manager->mNativeTaskRenderer;
        install(*manager);
    }
    void TearDown() override {
        // The manager goes before the base fixture's teardown, the reverse of the order in SetUp.
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
    void showSixEighths() {
        startLevel(*manager, 186, 0, 0);
        // The fixed fractions must be written after the level starts and before the renderer
        // prepares the task, or the layout would use other numbers.
        manager->mLeftFraction.setFration(6, 8);
        manager->mRightFraction.setFration(3, 4);
        r->step4PrepareConfiguredTaskForDisplay();
        view->showTask();
    }
};

TEST_F(ThirdGradeSimpleFractionsRendererTest, LayoutIgnoresTheScaleForItsButtons) {
    for (bool zelkor : {false, true}) {
        AppSettings::USE_ZELKOR = zelkor;
        showSixEighths();
        const double barY = zelkor ? 290 : 350;
        EXPECT_NEAR(r->shownSeparator()->y, barY, 1e-3);
        EXPECT_NEAR(r->slotSeparator()->y, barY, 1e-3);
        EXPECT_NEAR(r->shownSeparator()->x, 50, 1e-3);
        // The shown digits touch the bar from above and below, at any scale.
        EXPECT_NEAR(r->shownTop()->y + r->shownTop()->height(), barY, 1e-3);
        EXPECT_NEAR(r->shownBottom()->y, barY + r->shownSeparator()->height(), 1e-3);
        const double sepH = r->slotSeparator()->height();
        // Centres the equals sign on the bar: a sign 40 high and a bar 6 high put its top 17 above
        // the bar, which leaves 17 below.
        EXPECT_NEAR(r->equalsDisplay()->y, barY - (r->equalsDisplay()->height() - sepH) / 2, 1e-3);
        EXPECT_NEAR(view->mBtnFracInputTop->y, barY - 117, 1e-3);
        EXPECT_NEAR(view->mBtnFracInputBottom->y, barY + sepH + 14, 1e-3);
        EXPECT_NEAR(r->slotSeparator()->width(), 103, 1e-3);
        EXPECT_TRUE(view->mBtnFracInputTop->visible && view->mBtnFracInputBottom->visible);
        EXPECT_FALSE(view->mBtnFracInputLeft->visible);
    }
}

TEST_F(ThirdGradeSimpleFractionsRendererTest, AGameThatShowsTheTaskFirstOnlyMarksThePencilButtons) {
    showSixEighths();
    // The first showing made the buttons visible, so they are hidden by hand to prove that
    // showTask(false) leaves them hidden.
    view->mBtnFracInputTop->visible = view->mBtnFracInputBottom->visible = false;
    view->showTask(false);
    EXPECT_FALSE(view->mBtnFracInputTop->visible || view->mBtnFracInputBottom->visible);
    EXPECT_TRUE(view->mShowFracInputTopOnEnableAnswerInput && view->mShowFracInputBottomOnEnableAnswerInput);
    EXPECT_FALSE(view->mShowFracInputLeftOnEnableAnswerInput);
    view->enableAnswerInput();
    EXPECT_TRUE(view->mBtnFracInputTop->visible && view->mBtnFracInputBottom->visible);
    EXPECT_FALSE(view->mBtnFracInputLeft->visible);
}

TEST_F(ThirdGradeSimpleFractionsRendererTest, OnlyLowestTermsAreAccepted) {
    showSixEighths();
    // The bottom is written first here and the top first further down, so both orders are covered.
    write(BOTTOM, digits(4));
    write(TOP, digits(3));
    EXPECT_TRUE(accepted());
    EXPECT_EQ(r->mRFracTopOperand->mCurrentColor, Operand::COLOR_GREEN);
    EXPECT_EQ(r->mRFracBottomOperand->mCurrentColor, Operand::COLOR_GREEN);
    EXPECT_FALSE(view->mBtnFracInputTop->visible || view->mBtnFracInputBottom->visible);

    advance(2000);
    showSixEighths();
    write(TOP, digits(6));
    write(BOTTOM, digits(8));
    EXPECT_FALSE(accepted());
    check();
    EXPECT_EQ(r->mRFracTopOperand->mCurrentColor, Operand::COLOR_RED);
    EXPECT_EQ(r->mRFracBottomOperand->mCurrentColor, Operand::COLOR_RED);
    // Clearing one part leaves the other red until the next judgement, which takes the red off.
    resetPart(TOP);
    EXPECT_EQ(r->mRFracBottomOperand->mCurrentColor, Operand::COLOR_RED);
    // The bar is at least 103 wide and grows with a wider number. With the top cleared, only the
    // bottom counts.
    EXPECT_NEAR(r->slotSeparator()->width(), std::max(103.0, double(r->mRFracBottomOperand->width())), 1e-3);
    check();
    EXPECT_EQ(r->mRFracBottomOperand->mCurrentColor, Operand::COLOR_NORMAL);
    // An unreadable part counts as not written, also when its first sign was read.
    write(TOP, unreadable());
    write(BOTTOM, digits(4));
    EXPECT_FALSE(accepted());
    write(TOP, {0, 2, 10, -1, -1, -1, -1, 0, 1});  // "2,?" would read as (2 x 10 + 10) / 10 = 3
    EXPECT_FALSE(accepted());
    // The value must be dropped as well: a 3 taken from the half-read part would match the answer
    // 3/4.
    EXPECT_FALSE(manager->mCurrentAnswerTopEntered);
    write(TOP, digits(3));
    EXPECT_TRUE(accepted());
}

}  // namespace
