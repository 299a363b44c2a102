// Layout tables of the three-operand, related-facts and balance rows, with every
// glyph 60 design units wide: where each item stands after the layout, after ink
// on the single board, and after an answer is placed.
#include <gtest/gtest.h>

#include "AppSettings.h"
#include "games/BalanceEquationsManager.h"
#include "games/ThreeOperandsManager.h"
#include "games/firstGrade/FirstGradeRelationManager.h"
#include "renderer/Operand.h"

namespace {

constexpr double GLYPH = 60;

template <class Renderer>
struct Fixed : Renderer {
    using Renderer::Renderer;
    double w(const Operand& d) const override { return GLYPH * double(d.drawnCodes().size()); }
};

// The reply for a written whole number (a minus when negative).
AnswerArray written(int n) {
    AnswerArray a{0, -1, -1, -1, -1, -1, -1, n < 0 ? 1 : 0, -1};
    const std::string s = std::to_string(n < 0 ? -n : n);
    for (size_t i = 0; i < s.size() && i < 6; ++i) a[i + 1] = s[i] - '0';
    return a;
}

struct Scale1 : ::testing::Test {
    double saved = 1;
    bool zelkor = false;
    void SetUp() override {
        saved = AppSettings::REDUCED_RENDERING_SCALE;
        zelkor = AppSettings::USE_ZELKOR;
        AppSettings::REDUCED_RENDERING_SCALE = 1;
        AppSettings::USE_ZELKOR = false;
    }
    void TearDown() override {
        AppSettings::REDUCED_RENDERING_SCALE = saved;
        AppSettings::USE_ZELKOR = zelkor;
    }
};

using ThreeOperandsLayout = Scale1;
using RelationLayout = Scale1;
using BalanceLayout = Scale1;

TEST_F(ThreeOperandsLayout, EdgeToEdgeWithBracketsAndTheAnswerBehindTheEquals) {
    struct Case {
        ThreeOperandsManager::Grade grade;
        bool zelkor;
        double a, b, c;
        int sign;
        double top;
        std::vector<double> xs;  // operand 1, operator, operand 2, operator, operand 3, equals
    } cases[] = {
        // 12 + 3 + 4 =, first grade at 310 (250 in the Zelkor mode)
        {ThreeOperandsManager::Grade::First, false, 12, 3, 4, 11, 310, {50, 170, 230, 290, 350, 410}},
        {ThreeOperandsManager::Grade::Second, true, 12, 3, 4, 11, 250, {50, 170, 230, 290, 350, 410}},
        {ThreeOperandsManager::Grade::Third, true, 1.5, 2, 3, 11, 240, {50, 230, 290, 350, 410, 470}},
        // -4 - (-7) - 2 =: the fourth grade brackets a negative second or third operand
        {ThreeOperandsManager::Grade::Fourth, false, -4, -7, 2, 12, 230, {50, 170, 230, 470, 530, 590}},
        {ThreeOperandsManager::Grade::Fourth, false, 3, 2, -5, 13, 230, {50, 110, 170, 230, 290, 530}},
    };
    for (const Case& c : cases) {
        AppSettings::USE_ZELKOR = c.zelkor;
        ThreeOperandsManager m(c.grade, false);
        Fixed<ThreeOperandsRenderer> r(&m, c.grade == ThreeOperandsManager::Grade::Third    ? 240
                                           : c.grade == ThreeOperandsManager::Grade::Fourth ? 230
                                                                                            : -1,
                                       c.grade == ThreeOperandsManager::Grade::Fourth);
        m.mNumOperand1 = c.a, m.mNumOperand2 = c.b, m.mNumOperand3 = c.c;
        r.step3SetOperatorSign(c.sign);
        r.step4PrepareConfiguredTaskForDisplay();
        const Operand* items[] = {r.mOperand1.get(), r.mOperator1.get(), r.mOperand2.get(),
                                  r.mOperator2.get(), r.mOperand3.get(), r.mEquals.get()};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(items[i]->x, c.xs[i]) << "item " << i << " of " << c.a;
            EXPECT_EQ(items[i]->y, c.top);
        }
        EXPECT_FALSE(r.mResult->visible);
        r.step5ShowTask();
        r.step6OnBoardPaint(1200);  // the row never moves while the child writes
        EXPECT_EQ(r.mEquals->x, c.xs[5]);
        r.step8SetAnswerValue(written(-1234), true);
        r.step9SetFinalPositionAndShowAnswer();
        EXPECT_EQ(r.mResult->x, c.xs[5] + GLYPH);
        EXPECT_TRUE(r.mResult->visible);
        r.step10HideIncorrectAnswer();
        EXPECT_FALSE(r.mResult->visible);
        EXPECT_EQ(r.mResult->drawnCodes().size(), 0u);
    }
    // The brackets' glyphs: left bracket, minus, digit, right bracket.
    ThreeOperandsManager m(ThreeOperandsManager::Grade::Fourth, false);
    Fixed<ThreeOperandsRenderer> r(&m, 230, true);
    m.mNumOperand1 = -4, m.mNumOperand2 = -7, m.mNumOperand3 = 2;
    r.step4PrepareConfiguredTaskForDisplay();
    EXPECT_EQ(r.mOperand2->drawnCodes(), (std::vector<int>{Operand::BRACKET_LEFT, Operand::MINUS, 7, Operand::BRACKET_RIGHT}));
    EXPECT_EQ(r.mOperand1->drawnCodes(), (std::vector<int>{Operand::MINUS, 4}));
}

struct RelationCase {
    int slot;
    double a, b, c;   // second row
    double inkX;      // board x of the ink, or 0 for none
    int answer;
    std::vector<double> xs;       // operand, operator, operand, equals, result of row 2 after the ink
    double answerX;
    std::vector<double> xsAfter;  // the same after the answer is placed
};

TEST_F(RelationLayout, SecondRowMakesRoomAndMovesWithTheInk) {
    // Row 1 "12 - 5 = 7"; row 2 "5 + 7 = 12". Glyph 60: numbers 60 or 120 wide.
    const RelationCase cases[] = {
        // result hidden: nothing moves, the answer stands behind the equals
        {0, 5, 7, 12, 1200, 12, {50, 110, 170, 230, 0}, 290, {50, 110, 170, 230, 290}},
        // right operand hidden: room of 300 from 170; equals at 470, result at 530
        {1, 5, 7, 12, 0, 7, {50, 110, 0, 470, 530}, 290, {50, 110, 290, 470, 530}},
        // ink at board x 600 moves the equals sign 40 units past the ink (design 500 + 40)
        {1, 5, 7, 12, 600, 7, {50, 110, 0, 540, 600}, 325, {50, 110, 325, 540, 600}},
        // ink far right stops at 1280 - 60 - 120 - 103 = 997
        {1, 5, 7, 12, 1300, 7, {50, 110, 0, 997, 1057}, 553.5, {50, 110, 553.5, 997, 1057}},
        // an answer as wide as the room packs: 300 = five glyphs
        {1, 5, 7, 12, 0, 12345, {50, 110, 0, 470, 530}, 170, {50, 110, 170, 470, 530}},
        {1, 5, 7, 12, 0, 123456, {50, 110, 0, 470, 530}, 170, {50, 110, 170, 530, 590}},
        // left operand hidden: the room from 50 to 400
        {2, 5, 7, 12, 0, 5, {0, 400, 460, 520, 580}, 340, {340, 400, 460, 520, 580}},
        {2, 5, 7, 12, 0, 123456, {0, 400, 460, 520, 580}, 50, {50, 410, 470, 530, 590}},
    };
    for (const RelationCase& c : cases) {
        FirstGradeRelationManager m(false);
        Fixed<FirstGradeRelationRenderer> r(&m);
        m.mNumTask1Operand1 = 12, m.mNumTask1Operand2 = 5, m.mNumTask1Result = 7;
        m.mNumTask2Operand1 = c.a, m.mNumTask2Operand2 = c.b, m.mNumTask2Result = c.c;
        m.mTaskType = c.slot;
        r.step3SetOperatorSign(11);
        r.step4PrepareConfiguredTaskForDisplay();
        EXPECT_EQ(r.mOperator1->drawnCodes(), std::vector<int>{Operand::MINUS});
        EXPECT_EQ(r.mOperator2->drawnCodes(), std::vector<int>{Operand::PLUS});
        EXPECT_EQ(r.mOperand1_1->y, 120);
        EXPECT_EQ(r.mEquals1->x, 50 + 120 + 60 + 60);
        const double row2 = 120 + r.mOperand1_1->height() + 90;
        if (c.inkX > 0) r.step6OnBoardPaint(c.inkX);
        Operand* items[] = {r.mOperand2_1.get(), r.mOperator2.get(), r.mOperand2_2.get(), r.mEquals2.get(),
                            r.mResult2.get()};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[i]->y, row2);
            if (items[i] != &r.hiddenDisplay()) EXPECT_EQ(items[i]->x, c.xs[i]) << "slot " << c.slot << " item " << i;
        }
        r.step8SetAnswerValue(written(c.answer), false, true);
        r.step9SetFinalPositionAndShowAnswer();
        EXPECT_EQ(r.hiddenDisplay().x, c.answerX) << "slot " << c.slot << " answer " << c.answer;
        for (int i = 0; i < 5; ++i)
            if (items[i] != &r.hiddenDisplay())
                EXPECT_EQ(items[i]->x, c.xsAfter[i]) << "slot " << c.slot << " item " << i << " after " << c.answer;
    }
}

TEST_F(RelationLayout, InkCloseToTheItemsMovesThemOnlyRight) {
    FirstGradeRelationManager m(false);
    Fixed<FirstGradeRelationRenderer> r(&m);
    m.mNumTask2Operand1 = 5, m.mNumTask2Operand2 = 7, m.mNumTask2Result = 12;
    m.mTaskType = 1;
    r.step3SetOperatorSign(11);
    r.step4PrepareConfiguredTaskForDisplay();
    r.step6OnBoardPaint(539);  // 470 is not less than 469: nothing moves
    EXPECT_EQ(r.mEquals2->x, 470);
    r.step6OnBoardPaint(541);
    EXPECT_EQ(r.mEquals2->x, 481);
    r.step6OnBoardPaint(300);  // never back
    EXPECT_EQ(r.mEquals2->x, 481);
    r.step10HideIncorrectAnswer();  // clearing keeps the room
    EXPECT_EQ(r.mEquals2->x, 481);
}

TEST_F(BalanceLayout, EachSlotLeavesItsGapAndMovesTheItemsBehindIt) {
    // 12 + 5 = 9 + 8; numbers 60 or 120 wide, signs 60.
    struct Case {
        int slot;
        double inkX;
        int answer;
        std::vector<double> xs;  // L1, op, L2, =, R1, op, R2 after the layout and the ink
        double answerX;
        std::vector<double> xsAfter;
    } cases[] = {
        // L1 hidden: the gap is 200 (the number is narrower); the rest from 250
        {0, 0, 12, {0, 250, 310, 370, 430, 490, 550}, 130, {0, 250, 310, 370, 430, 490, 550}},
        // a wide answer for L1 begins left of x 50
        {0, 0, 123456, {0, 250, 310, 370, 430, 490, 550}, -110, {0, 250, 310, 370, 430, 490, 550}},
        // ink at board x 500 moves the six items to 440; their bound is 1280 - 360 = 920
        {0, 500, 12, {0, 440, 500, 560, 620, 680, 740}, 320, {0, 440, 500, 560, 620, 680, 740}},
        {0, 5000, 12, {0, 920, 980, 1040, 1100, 1160, 1220}, 800, {0, 920, 980, 1040, 1100, 1160, 1220}},
        // L2 hidden: gap from 230 to 430, centred answer; a wide one packs and pushes
        {1, 0, 5, {50, 170, 0, 430, 490, 550, 610}, 300, {50, 170, 300, 430, 490, 550, 610}},
        {1, 0, 1234, {50, 170, 0, 430, 490, 550, 610}, 230, {50, 170, 230, 470, 530, 590, 650}},
        // R1 hidden: gap from 350 to 550; the right operator and R2 behind it
        {2, 0, 9, {50, 170, 230, 290, 0, 550, 610}, 420, {50, 170, 230, 290, 420, 550, 610}},
        {2, 700, 9, {50, 170, 230, 290, 0, 640, 700}, 465, {50, 170, 230, 290, 465, 640, 700}},
        {2, 5000, 9, {50, 170, 230, 290, 0, 1160, 1220}, 725, {50, 170, 230, 290, 725, 1160, 1220}},
        // R2 hidden: nothing moves; the answer behind the right operator
        {3, 5000, 8, {50, 170, 230, 290, 350, 410, 0}, 470, {50, 170, 230, 290, 350, 410, 470}},
    };
    for (const Case& c : cases) {
        BalanceEquationsManager m(true, false);
        Fixed<BalanceEquationsRenderer> r(&m, 240);
        m.mNumLeftOperand1 = 12, m.mNumLeftOperand2 = 5, m.mNumRightOperand1 = 9, m.mNumRightOperand2 = 8;
        m.mTaskType = c.slot;
        r.step3SetOperatorSign(11);
        r.step4PrepareConfiguredTaskForDisplay();
        EXPECT_FALSE(r.hiddenDisplay().visible);
        if (c.inkX > 0) r.step6OnBoardPaint(c.inkX);
        const std::vector<Operand*> items = r.row();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(items[i]->y, 240);
            if (items[i] != &r.hiddenDisplay()) EXPECT_EQ(items[i]->x, c.xs[i]) << "slot " << c.slot << " item " << i;
        }
        r.step8SetAnswerValue(written(c.answer), true);
        r.step9SetFinalPositionAndShowAnswer();
        EXPECT_EQ(r.hiddenDisplay().x, c.answerX) << "slot " << c.slot << " answer " << c.answer;
        EXPECT_TRUE(r.hiddenDisplay().visible);
        for (int i = 0; i < 7; ++i)
            if (items[i] != &r.hiddenDisplay())
                EXPECT_EQ(items[i]->x, c.xsAfter[i]) << "slot " << c.slot << " item " << i << " after " << c.answer;
    }
}

TEST_F(BalanceLayout, AWideHiddenNumberWidensItsGap) {
    BalanceEquationsManager m(false, false);
    Fixed<BalanceEquationsRenderer> r(&m, 220);
    m.mNumLeftOperand1 = 99, m.mNumLeftOperand2 = 1234, m.mNumRightOperand1 = 5, m.mNumRightOperand2 = 8;
    m.mTaskType = 1;
    r.step3SetOperatorSign(12);
    r.step4PrepareConfiguredTaskForDisplay();
    EXPECT_EQ(r.mEquals->x, 50 + 120 + 60 + 240);  // gap of the hidden number's own 240
    EXPECT_EQ(r.mEquals->y, 220);
}

}  // namespace
