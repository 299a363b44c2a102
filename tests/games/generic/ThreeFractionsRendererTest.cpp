/*
 * Checks where ThreeFractionsRenderer puts three fractions, their two signs and the pencil
 * buttons, and how written parts are judged and coloured. The tests lay out a chosen task through
 * show(), then compare positions or feed parts with write(), resetPart() and check(). Manager,
 * renderer and view carry their state from one show() to the next within a test, so show() resets
 * what an accepted answer leaves behind. Groups are numbered like task types: 2 is the left
 * operand, 1 the right one and 0 the result, and the group whose number equals the type is the
 * slot to fill.
 */
#include "games/generic/ThreeFractionsRenderer.h"

#include "../FractionRendererFixture.h"
#include "games/generic/ThreeFractionsManager.h"

namespace {

using namespace fractest;
using Group = FractionSlotRenderer::FractionGroup;

// Owns the manager under test and borrows its renderer: r comes from the manager and is not
// deleted here, so it must not be used once the manager is reset.
class ThreeFractionsRendererTest : public PracticeScreenFixture {
protected:
    std::unique_ptr<ThreeFractionsManager> manager;
    ThreeFractionsRenderer* r = nullptr;

    void SetUp() override {
        PracticeScreenFixture::SetUp();
        manager = std::make_unique<ThreeFractionsManager>();
        r = manager->mNativeTaskRenderer;
        install(*manager);
    }
    void TearDown() override {
        // The manager goes before the base fixture is torn down. Left to the member's destructor,
        // it would outlive that teardown, although it was installed on the fixture's screen.
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
    // Lays out a given task as the practice screen does for a new one.
    void show(Fraction L, Fraction R, Fraction Res, int type, int sign = 11, bool withLeft = true) {
        // The level start comes first because the lines after it replace the task. Fractions, type
        // and answer parts set before it could be overwritten by the level's own draw, and the
        // renderer would then lay out other numbers than the test expects.
        startLevel(*manager, 160, 0, 0);
        manager->mLOperandFraction = L;
        manager->mROperandFraction = R;
        manager->mResultFraction = Res;
        manager->mTaskType = type;
        manager->clearAnswerParts();
        // As after the previous task's acceptance.
        view->mBtnFracInputTop->visible = view->mBtnFracInputBottom->visible = view->mBtnFracInputLeft->visible = false;
        // Has to be set before step 4 lays out the row, since it decides whether the slot's bar
        // starts at the whole-part button's place or 118 to the right of it.
        r->mWithLeftInput = withLeft;
        r->step3SetOperatorSign(sign);
        r->step2HideTask();
        r->step4PrepareConfiguredTaskForDisplay();
        view->showTask();
    }
    static double sepH(const Group& g) { return g.separator->height(); }
    static double barY(const Group& g) { return g.separator->y; }
};

// Recomputes the whole row from scale, play mode and the measured widths, then compares it with
// the renderer's positions. Widths of digits and signs are read from the objects, so the test does
// not depend on the artwork's size, but the button size of 103 and the gap of 15 are fixed here.
TEST_F(ThreeFractionsRendererTest, RowLayoutPerTaskTypeScaleAndPlayMode) {
    const struct {
        int type;
        double scale;
        bool zelkor;
    } cases[] = {{0, 0.8, false}, {0, 0.8, true}, {1, 0.7, false}, {2, 0.6, false}, {0, 1, false}, {2, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " scale " << c.scale << " zelkor " << c.zelkor);
        AppSettings::REDUCED_RENDERING_SCALE = c.scale;
        AppSettings::USE_ZELKOR = c.zelkor;
        show(Fraction(1, 4), Fraction(12, 25), Fraction(73, 100), c.type);
        const double y0 = c.zelkor ? 250 : 310;
        const double opH = 131 * c.scale;
        EXPECT_DOUBLE_EQ(r->TASK_POSITION_TOP, y0);
        EXPECT_DOUBLE_EQ(r->operandHeight(), opH);
        for (int g = 0; g < 3; ++g) {
            const Group& grp = r->group(g);
            // The bar's middle lies at half the operand height. At scale 0.8 that height is 104.8,
            // so a bar 10 thick would start 47.4 below y0.
            EXPECT_NEAR(barY(grp), y0 + (opH - sepH(grp)) / 2, 1e-3);
            if (g != c.type) {
                // Shown groups: numerator right above the bar, denominator right below, centred.
                const double w = std::max(grp.top->width(), grp.bottom->width());
                EXPECT_NEAR(grp.separator->width(), w, 1e-3);
                EXPECT_NEAR(grp.top->y, barY(grp) - opH, 1e-3);
                EXPECT_NEAR(grp.bottom->y, barY(grp) + sepH(grp), 1e-3);
                EXPECT_NEAR(grp.top->x + grp.top->width() / 2, grp.separator->x + w / 2, 1e-3);
                EXPECT_NEAR(grp.bottom->x + grp.bottom->width() / 2, grp.separator->x + w / 2, 1e-3);
                EXPECT_TRUE(grp.top->visible && grp.bottom->visible && grp.separator->visible);
                EXPECT_FALSE(grp.left->visible);  // whole part 0 is not shown
            } else {
                // The empty slot already has positions for its three unshown parts, so digits can
                // appear later without a new layout. Its bar is as wide as a pencil button until
                // wider digits arrive.
                EXPECT_NEAR(grp.left->y, y0, 1e-3);
                EXPECT_NEAR(grp.top->y, barY(grp) - opH, 1e-3);
                EXPECT_NEAR(grp.bottom->y, barY(grp) + sepH(grp), 1e-3);
                EXPECT_NEAR(grp.separator->width(), 103, 1e-3);
                EXPECT_TRUE(grp.separator->visible);
                EXPECT_FALSE(grp.top->visible || grp.bottom->visible || grp.left->visible);
            }
        }
        // The items walk from x 50 with gaps of 15; the slot takes 103 + 15 for its whole-part button.
        auto* op = r->operatorDisplay();
        auto* eq = r->equalsDisplay();
        const Group &L = r->group(2), &R = r->group(1), &Res = r->group(0);
        // The slot advances twice by this amount, once for the whole-part button and once for the
        // bar. For type 2 the button stands at x 50, the bar at 168 and the operator at 286.
        const double slotAdvance = 103 + 15;
        double x = 50;
        auto slotAt = [&](const Group& g, double at) {
            EXPECT_NEAR(view->mBtnFracInputLeft->x, at, 1e-3);
            EXPECT_NEAR(g.separator->x, at + slotAdvance, 1e-3);
            return at + slotAdvance + slotAdvance;
        };
        auto shownAt = [&](const Group& g, double at) {
            EXPECT_NEAR(g.separator->x, at, 1e-3);
            return at + g.separator->width() + 15;
        };
        auto signAt = [&](pf::DisplayObject* s, double at) {
            EXPECT_NEAR(s->x, at, 1e-3);
            EXPECT_NEAR(s->y, y0, 1e-3);
            return at + s->width() + 15;
        };
        switch (c.type) {
            // The comma operator evaluates from left to right, so each call gets the x that the
            // one before it returned. The item in the slot's place goes through slotAt and the
            // other two fractions through shownAt.
            case 0: x = shownAt(L, x), x = signAt(op, x), x = shownAt(R, x), x = signAt(eq, x), slotAt(Res, x); break;
            case 1: x = shownAt(L, x), x = signAt(op, x), x = slotAt(R, x), x = signAt(eq, x), shownAt(Res, x); break;
            case 2: x = slotAt(L, x), x = signAt(op, x), x = shownAt(R, x), x = signAt(eq, x), shownAt(Res, x); break;
        }
        // Pencil buttons: centred on the digit rows at scale 1, else 7 from the bar.
        const Group& slot = r->group(c.type);
        // A button is centred when it fits the digit row with 15 to spare. At scale 1 the row is
        // 131 high, 103 < 116 holds and the gap to the bar is 14. At 0.8 the row is 104.8, 103 <
        // 89.8 fails and the gap is 7.
        const bool centred = 103 < opH - 15;
        // The whole-part button is centred on the row at every scale, even where it is taller than
        // the row: at scale 0.6 the height is 78.6 and the button starts 12.2 above y0.
        EXPECT_NEAR(view->mBtnFracInputLeft->y, y0 + (opH - 103) / 2, 1e-3);
        EXPECT_NEAR(view->mBtnFracInputTop->y, barY(slot) - 103 - (centred ? (opH - 103) / 2 : 7), 1e-3);
        EXPECT_NEAR(view->mBtnFracInputBottom->y, barY(slot) + sepH(slot) + (centred ? (opH - 103) / 2 : 7), 1e-3);
        EXPECT_NEAR(view->mBtnFracInputTop->x, slot.separator->x, 1e-3);
        EXPECT_TRUE(view->mBtnFracInputTop->visible && view->mBtnFracInputBottom->visible &&
                    view->mBtnFracInputLeft->visible);
    }
}

// With false, showTask leaves the buttons hidden and records in three flags which of them
// enableAnswerInput has to show. The left flag must follow mWithLeftInput, or a task without a
// whole part would offer a button for one.
TEST_F(ThreeFractionsRendererTest, AGameThatShowsTheTaskFirstOnlyMarksThePencilButtons) {
    for (bool withLeft : {true, false}) {
        show(Fraction(1, 4), Fraction(2, 4), Fraction(3, 4), 0, 11, withLeft);
        // show() has ended with a plain showTask(), so the buttons are hidden again before the
        // delayed variant is tried.
        view->mBtnFracInputTop->visible = view->mBtnFracInputBottom->visible = view->mBtnFracInputLeft->visible = false;
        view->showTask(false);
        EXPECT_FALSE(view->mBtnFracInputTop->visible || view->mBtnFracInputBottom->visible ||
                     view->mBtnFracInputLeft->visible);
        EXPECT_TRUE(view->mShowFracInputTopOnEnableAnswerInput && view->mShowFracInputBottomOnEnableAnswerInput);
        EXPECT_EQ(view->mShowFracInputLeftOnEnableAnswerInput, withLeft);
        view->enableAnswerInput();
        EXPECT_TRUE(view->mBtnFracInputTop->visible && view->mBtnFracInputBottom->visible);
        EXPECT_EQ(view->mBtnFracInputLeft->visible, withLeft);
    }
}

TEST_F(ThreeFractionsRendererTest, MixedNumbersAndSlotsWithoutWholePart) {
    // The third argument is the whole part: 3 1/2 + 1/4 = 3 3/4. The result is hidden and takes no
    // whole part, although its value has one.
    show(Fraction(1, 2, 3), Fraction(1, 4), Fraction(3, 4, 3), 0, 11, false);
    const Group& L = r->group(2);
    EXPECT_TRUE(L.left->visible);
    EXPECT_NEAR(L.left->x, 50, 1e-3);
    EXPECT_NEAR(L.separator->x, 50 + L.left->width(), 1e-3);  // no gap between whole part and fraction
    // Without a whole part the slot's bar starts where the (unshown) whole-part button stands.
    EXPECT_FALSE(view->mBtnFracInputLeft->visible);
    EXPECT_NEAR(r->group(0).separator->x, view->mBtnFracInputLeft->x, 1e-3);
    EXPECT_NEAR(r->group(0).separator->x, r->equalsDisplay()->x + r->equalsDisplay()->width() + 15, 1e-3);

    // Type 2 without whole part: the slot's bar starts at x 50.
    show(Fraction(3, 8), Fraction(1, 8), Fraction(4, 8), 2, 11, false);
    EXPECT_NEAR(r->group(2).separator->x, 50, 1e-3);
}

// The set is judged after every part, in whichever order the parts come. One part of 3/4 is shown
// but not accepted, and the second completes the answer without the check button. The last row
// writes 6/8, which counts because values are compared, not digits.
TEST_F(ThreeFractionsRendererTest, ARightSetIsAcceptedWhenItsLastPartArrives) {
    const struct {
        AnswerArray first, second;
        unsigned firstBoard, secondBoard;
    } cases[] = {{digits(3), digits(4), TOP, BOTTOM}, {digits(4), digits(3), BOTTOM, TOP},
                 {digits(6), digits(8), TOP, BOTTOM}};
    for (const auto& c : cases) {
        show(Fraction(1, 4), Fraction(2, 4), Fraction(3, 4), 0);
        write(c.firstBoard, c.first);
        EXPECT_FALSE(accepted());
        EXPECT_TRUE(r->group(0).top->visible || r->group(0).bottom->visible);
        write(c.secondBoard, c.second);
        EXPECT_TRUE(accepted());
        EXPECT_EQ(view->mCurrentFracBoard, GameView::FRAC_BOARD_NONE);
        EXPECT_EQ(r->mResFracTopOperand->mCurrentColor, Operand::COLOR_GREEN);
        EXPECT_EQ(r->mResFracBottomOperand->mCurrentColor, Operand::COLOR_GREEN);
        EXPECT_FALSE(view->mBtnFracInputTop->visible || view->mBtnFracInputBottom->visible ||
                     view->mBtnFracInputLeft->visible);
    }
}

TEST_F(ThreeFractionsRendererTest, AWholeValueIsAcceptedAsItsWholePartAlone) {
    // 1 1/4 + 3/4 = 2 0/4. The numerator is 0, so the whole part 2 already has the full value and
    // no fraction needs to be written.
    show(Fraction(1, 4, 1), Fraction(3, 4), Fraction(0, 4, 2), 0);
    write(LEFT, digits(2));
    EXPECT_TRUE(accepted());
    EXPECT_TRUE(r->mResFracLeftOperand->visible);
    EXPECT_EQ(r->mResFracLeftOperand->mCurrentColor, Operand::COLOR_GREEN);
    EXPECT_FALSE(r->group(0).separator->visible);  // shown as a whole number
    // Completed: the whole part moves into the button's place.
    EXPECT_NEAR(r->mResFracLeftOperand->x, view->mBtnFracInputLeft->x, 1e-3);
}

// 3/4 + 2/4 is 5/4, while 1 5/4 is 9/4. A complete wrong set stays in the normal colour while the
// parts are being written, because another part may still be corrected. Red appears when the check
// button is pressed.
TEST_F(ThreeFractionsRendererTest, AWrongSetTurnsRedOnlyAtTheCheckButton) {
    show(Fraction(3, 4), Fraction(2, 4), Fraction(1, 4, 1), 0);
    write(LEFT, digits(1));
    write(TOP, digits(5));
    write(BOTTOM, digits(4));  // 1 5/4: complete and wrong
    EXPECT_FALSE(accepted());
    EXPECT_EQ(r->mResFracTopOperand->mCurrentColor, Operand::COLOR_NORMAL);
    check();
    EXPECT_FALSE(accepted());
    for (auto* d : {r->mResFracLeftOperand.get(), r->mResFracTopOperand.get(), r->mResFracBottomOperand.get()})
        EXPECT_EQ(d->mCurrentColor, Operand::COLOR_RED);
    EXPECT_TRUE(view->mBtnFracInputTop->visible);  // the pencil buttons come back
    // A new reply that does not make it right turns the other red parts back to normal.
    write(BOTTOM, digits(3));
    EXPECT_EQ(r->mResFracTopOperand->mCurrentColor, Operand::COLOR_NORMAL);
    EXPECT_EQ(r->mResFracLeftOperand->mCurrentColor, Operand::COLOR_NORMAL);
    // Back to 1 5/4, then clearing the wrong whole part leaves 5/4, which is right.
    write(BOTTOM, digits(4));
    EXPECT_FALSE(accepted());
    resetPart(LEFT);  // 5/4 alone is right
    EXPECT_TRUE(accepted());
}

// The 2 alone would equal 2 0/3, yet the question mark in the numerator holds acceptance back.
// Clearing that part judges the rest again, so the task is accepted without anything new being
// written.
TEST_F(ThreeFractionsRendererTest, AnUnreadablePartBlocksUntilItIsCleared) {
    show(Fraction(1, 3, 1), Fraction(2, 3), Fraction(0, 3, 2), 0);
    write(TOP, unreadable());
    EXPECT_EQ(r->mResFracTopOperand->drawnCodes(), std::vector<int>{Operand::QUESTION});
    write(LEFT, digits(2));
    EXPECT_FALSE(accepted());
    resetPart(TOP);
    EXPECT_TRUE(accepted());
    // Only the numerator written: never judged, the check button changes nothing.
    show(Fraction(1, 4), Fraction(2, 4), Fraction(3, 4), 0);
    write(TOP, digits(3));
    check();
    EXPECT_FALSE(accepted());
    EXPECT_EQ(r->mResFracTopOperand->mCurrentColor, Operand::COLOR_NORMAL);
}

TEST_F(ThreeFractionsRendererTest, APartWithAnUnreadableSignIsNeverRight) {
    // 30/40: "3?" would read as 3 x 10 + 10 = 40 by its digits alone.
    show(Fraction(10, 40), Fraction(20, 40), Fraction(30, 40), 0);
    write(BOTTOM, digits(40));
    // Entries 1 to 6 hold the digits, with 10 for an unreadable sign and -1 for an unused place.
    // The recognition error has to be kept beside the value, since the value 30 alone would
    // complete 30/40.
    write(TOP, {0, 2, 10, -1, -1, -1, -1, 0, -1});  // "2?": 2 x 10 + 10 = 30
    EXPECT_FALSE(accepted());
    EXPECT_TRUE(manager->mCurrentAnswerTopRecognitionError);
    EXPECT_EQ(r->mResFracTopOperand->drawnCodes(), (std::vector<int>{2, Operand::QUESTION}));
    check();
    EXPECT_FALSE(accepted());
    write(TOP, digits(30));
    EXPECT_TRUE(accepted());
}

// The slot is the middle group, so widening it has to push the equals sign and the result along.
// Six digits are written to make the numerator as wide as the input allows.
TEST_F(ThreeFractionsRendererTest, TheSlotWidensAndWhatFollowsMovesRight) {
    show(Fraction(1, 4), Fraction(1, 2), Fraction(3, 4), 1, 11, false);
    const Group& slot = r->group(1);
    write(TOP, digits(123456));
    ASSERT_TRUE(slot.top->visible);
    const double tw = slot.top->width();
    const double w = std::max(103.0, tw);
    EXPECT_NEAR(slot.separator->width(), w, 1e-3);
    EXPECT_NEAR(slot.top->x, slot.separator->x + (w - tw) / 2, 1e-3);
    check();  // closes the board: the pencil button moves after the digits
    EXPECT_NEAR(view->mBtnFracInputTop->x, slot.top->x + tw, 1e-3);
    // The equals sign stands 15 after the bar, or after the end of the numerator's pencil button.
    const double barEnd = slot.separator->x + w + 15, buttonEnd = slot.top->x + tw + 103;
    // Suppose the bar starts at s and the digits are 200 wide: the bar's end plus the gap is s +
    // 215, the button ends at s + 303, and the sign stands at s + 318. Without the button's share
    // it would be covered by the button.
    EXPECT_NEAR(r->equalsDisplay()->x, buttonEnd > barEnd ? buttonEnd + 15 : barEnd, 1e-3);
    resetPart(TOP);
    // 2/4 has the value of the hidden 1/2, so it is accepted. The pencil buttons then disappear
    // and their room is given back.
    write(TOP, digits(2));
    write(BOTTOM, digits(4));
    ASSERT_TRUE(accepted());
    // After acceptance it closes up to 15 after the bar.
    EXPECT_NEAR(r->equalsDisplay()->x, slot.separator->x + slot.separator->width() + 15, 1e-3);
    EXPECT_NEAR(r->group(0).separator->x, r->equalsDisplay()->x + r->equalsDisplay()->width() + 15, 1e-3);
}

}  // namespace
