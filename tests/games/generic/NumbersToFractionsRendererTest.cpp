/*
 * Shows a chosen decimal on the practice screen and checks the layout of the answer slot at three
 * rendering scales, then the way written parts are accepted, rejected or coloured. The helper show
 * bypasses the random task by setting the result fraction and the decimal together. The answer
 * test then plays whole sequences of writing, checking and clearing, because acceptance depends on
 * which parts are filled at that moment.
 */
#include "games/generic/NumbersToFractionsRenderer.h"

#include "../FractionRendererFixture.h"
#include "games/generic/NumbersToFractionsManager.h"

namespace {

using namespace fractest;

class NumbersToFractionsRendererTest : public PracticeScreenFixture {
protected:
    std::unique_ptr<NumbersToFractionsManager> manager;
    NumbersToFractionsRenderer* r = nullptr;
    void SetUp() override {
        PracticeScreenFixture::SetUp();
        manager = std::make_unique<NumbersToFractionsManager>();
        r = manager->mNativeTaskRenderer;
        install(*manager);
    }
    void TearDown() override {
        // The manager is released before the screen is torn down, and r must not be used from here
        // on.
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
    void show(double n, double denominator, double w) {
        startLevel(*manager, 89, 0, 0);
        view->mBtnFracInputTop->visible = view->mBtnFracInputBottom->visible = view->mBtnFracInputLeft->visible = false;
        manager->mResultFraction.setFration(n, denominator, w);
        // The decimal has to agree with the fraction set above, as it does for drawn tasks: 3 and
        // 25/100 give 3.25.
        manager->mNumOperand = TaskManagerScaffold::round6(w + n / denominator);
        manager->clearAnswerParts();
        r->step4PrepareConfiguredTaskForDisplay();
        view->showTask();
    }
};

TEST_F(NumbersToFractionsRendererTest, LayoutAtItsScales) {
    for (double scale : {0.8, 0.7, 1.0}) {
        SCOPED_TRACE(scale);
        // The scale must be set before show, since the positions are laid out there.
        AppSettings::REDUCED_RENDERING_SCALE = scale;
        show(25, 100, 3);
        const double h = 131 * scale;
        const auto& g = r->resultGroup();
        EXPECT_NEAR(r->mLeftOperand->x, 50, 1e-3);
        EXPECT_NEAR(r->equalsDisplay()->x, 50 + r->mLeftOperand->width() + 15, 1e-3);
        const double buttonX = r->equalsDisplay()->x + r->equalsDisplay()->width() + 15;
        EXPECT_NEAR(view->mBtnFracInputLeft->x, buttonX, 1e-3);
        EXPECT_NEAR(g.separator->x, buttonX + 118, 1e-3);
        // The bar is centred in a row that starts at 310 and is h high; the buttons above and
        // below are then placed from the bar.
        const double sepY = 310 + (h - g.separator->height()) / 2;
        EXPECT_NEAR(g.separator->y, sepY, 1e-3);
        // At scale 1 the row is 131 high and 103 < 116, so the gap is (131 - 103) / 2 = 14. At 0.8
        // and 0.7 the limits are 89.8 and 76.7, both under 103, and the fixed 7 applies.
        const double gap = 103 < h - 15 ? (h - 103) / 2 : 7;  // 14 at scale 1
        EXPECT_NEAR(view->mBtnFracInputTop->y, sepY - 103 - gap, 1e-3);
        EXPECT_NEAR(view->mBtnFracInputBottom->y, sepY + g.separator->height() + gap, 1e-3);
        EXPECT_TRUE(view->mBtnFracInputLeft->visible);
    }
}

TEST_F(NumbersToFractionsRendererTest, TheDecimalIsAnsweredByAnyEqualFraction) {
    // 3,25: 325/100 at once; 25/100 alone waits, turns red at the check button, then 3 completes it.
    show(25, 100, 3);
    write(TOP, digits(325));
    write(BOTTOM, digits(100));
    EXPECT_TRUE(accepted());
    advance(2000);

    show(25, 100, 3);
    write(TOP, digits(25));
    write(BOTTOM, digits(100));
    EXPECT_FALSE(accepted());
    // An incomplete answer is not judged wrong while it is being written; the explicit check is
    // what colours the numerator red. The whole part can still be added after that and completes
    // the answer.
    check();
    EXPECT_EQ(r->mResFracTopOperand->mCurrentColor, Operand::COLOR_RED);
    write(LEFT, digits(3));
    EXPECT_TRUE(accepted());
    advance(2000);

    // A wrong whole part cleared while numerator and denominator alone are right accepts at once.
    show(30, 100, 0);
    write(LEFT, digits(1));
    write(TOP, digits(3));
    write(BOTTOM, digits(10));
    EXPECT_FALSE(accepted());
    // Here 1 3/10 is wrong for 0,3. Clearing the 1 leaves 3/10, and the clearing itself has to
    // trigger a new judgement, since nothing more is written.
    resetPart(LEFT);
    EXPECT_TRUE(accepted());
    advance(2000);

    // The whole part 0 with a right fraction is right; the whole part alone never is.
    show(5, 1000, 7);
    write(LEFT, digits(7));
    check();
    EXPECT_FALSE(accepted());
    // The rejected 7 stays in place, so adding 1/200 makes 7 1/200 = 7,005.
    write(TOP, digits(1));
    write(BOTTOM, digits(200));
    EXPECT_TRUE(accepted());
}

}  // namespace
