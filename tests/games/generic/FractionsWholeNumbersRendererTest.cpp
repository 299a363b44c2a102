/*
 * Puts fixed fraction and whole-number tasks on a practice screen and checks where the parts land
 * and which written answers are accepted. A test calls show, which starts the level, replaces the
 * task with its own operands, recomputes the result and displays it. After that it reads positions
 * from the renderer and the view, or writes digits into the parts of the answer slot and asks
 * whether they were accepted.
 */
#include "games/generic/FractionsWholeNumbersRenderer.h"

#include "../FractionRendererFixture.h"
#include "games/generic/FractionsWholeNumbersManager.h"

namespace {

using namespace fractest;

class FractionsWholeNumbersRendererTest : public PracticeScreenFixture {
protected:
    std::unique_ptr<FractionsWholeNumbersManager> manager;
    FractionsWholeNumbersRenderer* r = nullptr;

    void SetUp() override {
        PracticeScreenFixture::SetUp();
        // The offsets 5.65 and 7 expected by the layout test hold for this scale, so changing it
        // means recomputing them.
        AppSettings::REDUCED_RENDERING_SCALE = 0.7;
        manager = std::make_unique<FractionsWholeNumbersManager>();
        r = manager->mNativeTaskRenderer;
        install(*manager);
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the manager goes before the screen it was
        // installed on. The raw pointer r must not be used after this.
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
    void show(int mode, Fraction f, double k, bool swap) {
        startLevel(*manager, mode, 0, 0);
        // The buttons are hidden first, so one found visible afterwards was switched on by the
        // display steps below and is not left over from an earlier show.
        view->mBtnFracInputTop->visible = view->mBtnFracInputBottom->visible = view->mBtnFracInputLeft->visible = false;
        manager->mLOperandFraction = f;
        manager->mNumOperand2 = k;
        manager->mSwapOperatorsOrder = swap;
        // Sign 13 multiplies, where the order of the operands does not change the value. For
        // division swap decides: with k = 4 and 2/3 it gives 4 : 2/3 = 6, without it 2/3 : 4 =
        // 1/6.
        manager->mResultFraction = manager->mOperatorSign == 13 ? Fraction::multiplyByInteger(f, k)
                                   : swap                       ? Fraction::divideIntegerByFraction(k, f)
                                                                : Fraction::divideByInteger(f, k);
        manager->mResultFraction.reduceFractionAsInteger();
        manager->clearAnswerParts();
        r->step2HideTask();
        r->step4PrepareConfiguredTaskForDisplay();
        view->showTask();
    }
};

TEST_F(FractionsWholeNumbersRendererTest, BothOrdersLayTheFractionOutAlike) {
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "k first" : "fraction first");
        show(169, Fraction(5, 12), 3, swap);
        const auto& g = r->fractionGroup();
        // The bar takes the width of the wider number, here the 12 of 5/12, and the narrower 5 is
        // centred over it.
        const double w = std::max(g.top->width(), g.bottom->width());
        EXPECT_NEAR(g.separator->width(), w, 1e-3);
        EXPECT_NEAR(g.top->x + g.top->width() / 2, g.separator->x + w / 2, 1e-3);
        // Neighbouring parts of the row stand 15 apart, so this is where the operator or the
        // equals sign begins, depending on the order.
        const double fractionEnd = g.separator->x + w + 15;
        if (swap) {
            EXPECT_NEAR(r->mOperand2->x, 50, 1e-3);
            EXPECT_NEAR(r->operatorDisplay()->x, 50 + r->mOperand2->width() + 15, 1e-3);
            EXPECT_NEAR(g.separator->x, r->operatorDisplay()->x + r->operatorDisplay()->width() + 15, 1e-3);
            EXPECT_NEAR(r->equalsDisplay()->x, fractionEnd, 1e-3);
        } else {
            EXPECT_NEAR(g.separator->x, 50, 1e-3);
            EXPECT_NEAR(r->operatorDisplay()->x, fractionEnd, 1e-3);
        }
        // Scale 0.7: the whole-part button 5.65 above the row, the others 7 from the slot's bar.
        const auto& slot = r->resultGroup();
        // 5.65 is half the amount by which 103 exceeds a row of 131 * 0.7 = 91.7. The 110 below is
        // the same 103 plus the gap of 7.
        EXPECT_NEAR(view->mBtnFracInputLeft->y, 310 - 5.65, 1e-3);
        EXPECT_NEAR(view->mBtnFracInputTop->y, slot.separator->y - 110, 1e-3);
        EXPECT_NEAR(view->mBtnFracInputBottom->y, slot.separator->y + slot.separator->height() + 7, 1e-3);
        EXPECT_TRUE(view->mBtnFracInputLeft->visible);
        EXPECT_TRUE(r->mOperand2->visible);
    }
}

TEST_F(FractionsWholeNumbersRendererTest, DivisionByAWholeNumberOffersNoWholePart) {
    show(174, Fraction(2, 3), 4, false);
    EXPECT_FALSE(r->mWithLeftInput);
    EXPECT_FALSE(view->mBtnFracInputLeft->visible);
    // Without a whole part the fraction bar itself follows the equals sign at the usual 15, with
    // no room kept for a button between them.
    EXPECT_NEAR(r->resultGroup().separator->x, r->equalsDisplay()->x + r->equalsDisplay()->width() + 15, 1e-3);
}

TEST_F(FractionsWholeNumbersRendererTest, WholeAndMixedFormsOfTheResultAreAccepted) {
    // 4 : 2/3 = 6: the whole part 6 alone, 6 over 1 and 12 over 2.
    for (int form = 0; form < 3; ++form) {
        // The task is shown anew for each form, so digits accepted in one pass cannot help the
        // next.
        show(175, Fraction(2, 3), 4, true);
        ASSERT_TRUE(manager->mResultFraction.compareExact(6, 1));
        if (form == 0) write(LEFT, digits(6));
        if (form == 1) write(TOP, digits(6)), write(BOTTOM, digits(1));
        if (form == 2) write(TOP, digits(12)), write(BOTTOM, digits(2));
        EXPECT_TRUE(accepted()) << "form " << form;
    }
    // 2 3/4 x 3 = 33/4: the mixed form 8 1/4 too; the shown whole part stands right before the bar.
    show(171, Fraction(3, 4, 2), 3, false);
    const auto& g = r->fractionGroup();
    EXPECT_TRUE(g.left->visible);
    EXPECT_NEAR(g.separator->x, g.left->x + g.left->width(), 1e-3);
    write(LEFT, digits(8));
    write(TOP, digits(1));
    write(BOTTOM, digits(4));
    EXPECT_TRUE(accepted());
}

}  // namespace
