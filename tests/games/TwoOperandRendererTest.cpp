// The two-operand row measured with a fixed glyph width: where each item stands
// after the layout, while the ink grows, and once the answer is placed.
#include <gtest/gtest.h>

#include "AppSettings.h"
#include "games/TwoOperandRenderer.h"
#include "games/firstGrade/FirstGradeManager.h"
#include "games/generic/NumNumManager.h"
#include "games/kindergarten/KindergartenManager.h"
#include "games/thirdGrade/ThirdGradeManager.h"
#include "renderer/Operand.h"

namespace {

struct FakeTask : TwoOperandTask {
    double a = 12, b = 5, r = 123;
    int slot = 1;
    double taskOperand1() const override { return a; }
    double taskOperand2() const override { return b; }
    double taskResult() const override { return r; }
    int taskSlot() const override { return slot; }
};

// Every glyph is `glyph` units wide.
class FixedWidthRow : public TwoOperandRenderer {
public:
    double glyph = 50;
    FixedWidthRow(const FakeTask* t, Style s = {}) : TwoOperandRenderer(t, s) {}
    double w(const Operand& d) const override { return double(d.drawnCodes().size()) * glyph; }
    double width(const std::shared_ptr<Operand>& d) const { return w(*d); }
};

AnswerArray written(std::initializer_list<int> signs, int minus = 0, int comma = -1) {
    AnswerArray a{0, -1, -1, -1, -1, -1, -1, minus, comma};
    size_t i = 1;
    for (int s : signs) a[i++] = s;
    return a;
}

class TwoOperandRendererTest : public ::testing::Test {
protected:
    FakeTask task;
    bool savedZelkor = AppSettings::USE_ZELKOR;
    double savedScale = AppSettings::REDUCED_RENDERING_SCALE;
    void SetUp() override {
        AppSettings::USE_ZELKOR = false;
        AppSettings::REDUCED_RENDERING_SCALE = 1;
    }
    void TearDown() override {
        AppSettings::USE_ZELKOR = savedZelkor;
        AppSettings::REDUCED_RENDERING_SCALE = savedScale;
    }
    std::unique_ptr<FixedWidthRow> row(int slot, TwoOperandRenderer::Style s = {}) {
        task.slot = slot;
        auto r = std::make_unique<FixedWidthRow>(&task, s);
        r->step3SetOperatorSign(Operand::PLUS);
        r->step4PrepareConfiguredTaskForDisplay();
        r->step5ShowTask();
        return r;
    }
};

// 12 + ? = 123 with glyphs 50 wide: the slot starts at 500 and may grow to 1080.
TEST_F(TwoOperandRendererTest, HiddenRightOperandMovesTheRestAsTheInkComesClose) {
    auto r = row(1);
    EXPECT_EQ(r->mOperand1->x, 50);
    EXPECT_EQ(r->mOperator->x, 150);
    EXPECT_DOUBLE_EQ(r->mShiftCurrentX, 500);
    EXPECT_DOUBLE_EQ(r->mShiftMaxX, 1280 - 50 - 150);
    EXPECT_EQ(r->mEquals->x, 500);
    EXPECT_EQ(r->mResult->x, 550);
    // The slot shows as blank room.
    EXPECT_TRUE(r->mOperand2->visible);
    EXPECT_EQ(r->mOperand2->drawnCodes().size(), 0u);

    struct Step {
        double inkBoardX, equalsX;
    };
    // 30 design units or more away: nothing; closer: 40 right of the ink; never left, never past the limit.
    for (Step s : {Step{560, 500}, Step{570, 500}, Step{571, 511}, Step{540, 511}, Step{900, 840}, Step{1200, 1080},
                   Step{1300, 1080}}) {
        r->step6OnBoardPaint(s.inkBoardX);
        EXPECT_EQ(r->mEquals->x, s.equalsX) << "ink at board x " << s.inkBoardX;
        EXPECT_EQ(r->mResult->x, s.equalsX + 50);
    }
}

TEST_F(TwoOperandRendererTest, AnswerCentredInTheRoomOrPackedAfterTheOperator) {
    auto r = row(1);
    r->step6OnBoardPaint(600);  // room 200 - 0: equals at 540, room 540 - 200 = 340
    r->step8SetAnswerValue(written({4, 2}), false, true);
    r->step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r->mOperand2->x, 200 + (340 - 100) / 2);
    EXPECT_TRUE(r->mOperand2->visible);

    // Seven signs' room (350) is narrower than six glyphs plus minus: packed, row follows the answer.
    r->glyph = 70;
    r->step4PrepareConfiguredTaskForDisplay();  // operator 70 wide now: slot 50 + 140 + 70 + 300
    r->step8SetAnswerValue(written({1, 2, 3, 4, 5}, 1), true);
    r->step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r->mOperand2->x, 50 + 140 + 70);
    EXPECT_EQ(r->mEquals->x, 260 + 6 * 70);
    EXPECT_EQ(r->mResult->x, 260 + 6 * 70 + 70);
    // The room is now that answer's width: a narrower answer is centred in it.
    r->step8SetAnswerValue(written({7}));
    r->step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r->mOperand2->x, 260 + (420 - 70) / 2);
}

TEST_F(TwoOperandRendererTest, HiddenLeftOperandEndsAtTheOperatorOrStartsAt50) {
    auto r = row(2);
    EXPECT_DOUBLE_EQ(r->mShiftCurrentX, 400);
    EXPECT_DOUBLE_EQ(r->mShiftMaxX, 1280 - 50 - 50 - 50 - 150);
    EXPECT_EQ(r->mOperator->x, 400);
    EXPECT_EQ(r->mOperand2->x, 450);
    EXPECT_EQ(r->mEquals->x, 500);
    EXPECT_EQ(r->mResult->x, 550);
    r->step6OnBoardPaint(480);  // design 380, 20 from the operator
    EXPECT_EQ(r->mOperator->x, 420);

    r->step8SetAnswerValue(written({1, 2}), false, true);
    r->step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r->mOperand1->x, 420 - 100);
    // Wider than the room from 50: starts at 50 and pushes the rest.
    r->step8SetAnswerValue(written({1, 2, 3, 4, 5, 6}, 1, 3), true);  // -123,456: 8 glyphs
    r->step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r->mOperand1->x, 50);
    EXPECT_EQ(r->mOperator->x, 50 + 400);
    EXPECT_EQ(r->mResult->x, 450 + 50 + 50 + 50);
}

TEST_F(TwoOperandRendererTest, HiddenResultNeverMovesAndFollowsTheEqualsSign) {
    auto r = row(0);
    EXPECT_EQ(r->mEquals->x, 50 + 100 + 50 + 50);
    for (double x : {300.0, 800.0, 1400.0}) r->step6OnBoardPaint(x);
    EXPECT_EQ(r->mEquals->x, 250);
    r->step8SetAnswerValue(Answer::notRecognised(), true);
    r->step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r->mResult->x, 300);
    EXPECT_EQ(r->mResult->drawnCodes(), std::vector<int>{Operand::QUESTION});
}

TEST_F(TwoOperandRendererTest, WideNumbersPastTheLimitKeepTheirStart) {
    task.a = 999999, task.b = 999999, task.r = 999998;
    task.slot = 2;
    FixedWidthRow r(&task);
    r.glyph = 100;
    r.step3SetOperatorSign(Operand::MINUS);
    r.step4PrepareConfiguredTaskForDisplay();
    EXPECT_LT(r.mShiftMaxX, 400);
    EXPECT_EQ(r.mOperator->x, 400);
    r.step6OnBoardPaint(900);
    EXPECT_EQ(r.mOperator->x, 400);
}

TEST_F(TwoOperandRendererTest, ResetEmptiesTheSlotAndKeepsTheShiftedRow) {
    auto r = row(1);
    r->step6OnBoardPaint(700);
    r->step8SetAnswerValue(written({9}), true);
    r->step9SetFinalPositionAndShowAnswer();
    r->step10HideIncorrectAnswer();
    EXPECT_FALSE(r->mOperand2->visible);
    EXPECT_TRUE(r->mOperand2->drawnCodes().empty());
    EXPECT_EQ(r->mEquals->x, 640);
    r->step4PrepareConfiguredTaskForDisplay();  // the next task starts afresh
    EXPECT_EQ(r->mEquals->x, 500);
}

TEST_F(TwoOperandRendererTest, RowHeightFollowsTheMemberAndThePlayMode) {
    struct Case {
        TwoOperandRenderer::Style style;
        bool zelkor;
        double top;
    };
    for (Case c : {Case{{250, 310}, true, 250}, Case{{250, 310}, false, 310}, Case{{220, 220}, true, 220},
                   Case{{220, 250}, false, 250}}) {
        AppSettings::USE_ZELKOR = c.zelkor;
        for (int slot : {0, 1, 2}) {
            auto r = row(slot, c.style);
            EXPECT_EQ(r->TASK_POSITION_TOP, c.top);
            for (const auto& d : {r->mOperand1, r->mOperator, r->mOperand2, r->mEquals, r->mResult})
                EXPECT_EQ(d->y, c.top) << "slot " << slot;
        }
    }
}

// Every item of the row stands on its y, whichever slot is hidden (the items behind
// the slot too, which only the shifting places).
TEST_F(TwoOperandRendererTest, EveryItemOnTheRowYForEverySlot) {
    for (int slot : {0, 1, 2}) {
        auto r = row(slot, {250, 310});
        r->step8SetAnswerValue(written({4}));
        r->step9SetFinalPositionAndShowAnswer();
        for (const auto& d : {r->mOperand1, r->mOperator, r->mOperand2, r->mEquals, r->mResult})
            EXPECT_EQ(d->y, 310) << "slot " << slot;
    }
}

TEST_F(TwoOperandRendererTest, NegativeRightOperandInBracketsWhereTheMemberAsks) {
    task.b = -7, task.r = 5;
    auto plain = row(0);
    EXPECT_EQ(plain->mOperand2->drawnCodes(), (std::vector<int>{Operand::MINUS, 7}));
    auto bracketed = row(0, {220, 250, false, true});
    EXPECT_EQ(bracketed->mOperand2->drawnCodes(),
              (std::vector<int>{Operand::BRACKET_LEFT, Operand::MINUS, 7, Operand::BRACKET_RIGHT}));
    EXPECT_EQ(bracketed->mOperand1->drawnCodes(), (std::vector<int>{1, 2}));
}

// The grade renderers are the row with their heights.
TEST_F(TwoOperandRendererTest, GradeRenderersTakeTheirRowHeights) {
    KindergartenManager k;
    FirstGradeManager f;
    ThirdGradeManager t;
    EXPECT_EQ(k.mNativeTaskRenderer->style().rowTopOther, 310);
    EXPECT_EQ(f.mNativeTaskRenderer->style().rowTopZelkor, 250);
    EXPECT_EQ(t.mNativeTaskRenderer->style().rowTopOther, 220);
    EXPECT_EQ(k.mNativeTaskRenderer->mNativeTaskManager, &k);
}

// The rounding row: the number centred at y 200, the answer centred below it.
class FixedWidthRounding : public NumNumRenderer {
public:
    using NumNumRenderer::NumNumRenderer;
    double w(const Operand& d) const override { return double(d.drawnCodes().size()) * 50; }
    double h(const Operand&) const override { return 131; }
};

TEST_F(TwoOperandRendererTest, RoundingCentresNumberAndAnswerOnTheCanvas) {
    NumNumManager manager(false);
    FixedWidthRounding r(&manager);
    manager.mNumOperand1 = 37.45;
    r.step4PrepareConfiguredTaskForDisplay();
    EXPECT_EQ(r.mOperand1->drawnCodes(), (std::vector<int>{3, 7, Operand::COMMA, 4, 5}));
    EXPECT_EQ(r.mOperand1->x, (1280 - 250) / 2);
    EXPECT_EQ(r.mOperand1->y, 200);
    EXPECT_EQ(r.mResult->y, 200 + 131 + 20);
    EXPECT_FALSE(r.mResult->visible);
    r.step5ShowTask();
    for (double x : {200.0, 900.0}) r.step6OnBoardPaint(x);
    EXPECT_EQ(r.mOperand1->x, 515);
    // An answer wider than the number stays centred on the canvas.
    r.step8SetAnswerValue(written({1, 2, 3, 4, 5, 6}), true);
    r.step9SetFinalPositionAndShowAnswer();
    EXPECT_EQ(r.mResult->x, (1280 - 300) / 2);
    r.step10HideIncorrectAnswer();
    EXPECT_FALSE(r.mResult->visible);
}

}  // namespace
