/*
 * Checks which glyphs an Operand builds for a number and which colour state it ends in. The tests
 * set a value through setFloatValue, setValue or setIntegerValue and read back drawnCodes, which
 * lists one code per glyph from left to right. Plain digits stand for themselves, red digits are
 * offset by 20 and green ones by 30. Settings can survive from one call to the next on the same
 * object, so the table tests take a fresh Operand for each row.
 */
#include "renderer/Operand.h"

#include <gtest/gtest.h>

#include "AppSettings.h"

namespace {

using Codes = std::vector<int>;
constexpr int SEP = Operand::COMMA, MIN = Operand::MINUS, BL = Operand::BRACKET_LEFT, BR = Operand::BRACKET_RIGHT,
              PLUS = Operand::PLUS, Q = Operand::QUESTION;

TEST(Operand, FloatValues) {
    struct Case { double value; bool brackets, startWithSign; Codes glyphs; };
    const Case cases[] = {
        {0.5, false, false, {0, SEP, 5}},
        {0.05, false, false, {0, SEP, 0, 5}},
        {0.000012, false, false, {0, SEP, 0, 0, 0, 0, 1, 2}},
        {0.07, false, false, {0, SEP, 0, 7}},
        {12.25, false, false, {1, 2, SEP, 2, 5}},
        {100.5, false, false, {1, 0, 0, SEP, 5}},
        {2.0, false, false, {2}},
        {1.5, false, false, {1, SEP, 5}},
        {-0.5, false, false, {MIN, 0, SEP, 5}},
        {-4, true, false, {BL, MIN, 4, BR}},
        {4, true, true, {BL, PLUS, 4, BR}},
        {-4, true, true, {BL, MIN, 4, BR}},
        {0, false, false, {0}},
    };
    for (const Case& c : cases) {
        Operand op(nullptr);
        op.setFloatValue(c.value, false, false, c.brackets, c.startWithSign);
        EXPECT_EQ(op.drawnCodes(), c.glyphs) << c.value;
        EXPECT_EQ(op.mCurrentColor, Operand::COLOR_NORMAL);
        EXPECT_FALSE(op.mClear);
    }
}

TEST(Operand, AnswerArrayValues) {
    // The parts are digits, with -1 for an unused place and 10 for a question mark. The comma
    // value counts the digits before the separator: 1 turns 5 into 5,0, 0 turns 52 into 0,52, and
    // 4 lies past both digits of 52, so no separator is drawn. A lone question mark is drawn
    // without the requested sign and separator.
    struct Case { Codes parts; bool red, green; int negative, comma; Codes glyphs; int color; };
    const Case cases[] = {
        {{5, -1, -1, -1, -1, -1}, false, false, -1, 1, {5, SEP, 0}, 1},
        {{5, 2, -1, -1, -1, -1}, false, false, -1, 0, {0, SEP, 5, 2}, 1},
        {{5, 2, -1, -1, -1, -1}, false, false, -1, 4, {5, 2}, 1},
        {{10, -1, -1, -1, -1, -1}, true, false, 1, 1, {Q}, 2},
        {{1, 10, 3, -1, -1, -1}, true, false, -1, -1, {21, Q, 23}, 2},
        {{4, 2, -1, -1, -1, -1}, false, true, 1, 1, {Operand::MINUS_GREEN, 34, Operand::COMMA_GREEN, 32}, 3},
        {{4, -1, -1, -1, -1, -1}, true, true, -1, -1, {24}, 2},  // red wins
    };
    for (const Case& c : cases) {
        Operand op(nullptr);
        op.setValue(c.parts[0], c.parts[1], c.parts[2], c.parts[3], c.parts[4], c.parts[5], c.red, c.green,
                    c.negative, c.comma);
        EXPECT_EQ(op.drawnCodes(), c.glyphs);
        EXPECT_EQ(op.mCurrentColor, c.color);
    }
}

TEST(Operand, IntegerValuesAndZeroShift) {
    Operand op(nullptr);
    op.setIntegerValue(123456);
    EXPECT_EQ(op.drawnCodes(), (Codes{1, 2, 3, 4, 5, 6}));
    op.setIntegerValue(-7);
    EXPECT_EQ(op.drawnCodes(), (Codes{MIN, 7}));
    // The last argument puts two zeros between the separator and the digit, so 7 is drawn as
    // 0,007.
    op.setIntegerValue(7, false, false, 0, 2);
    EXPECT_EQ(op.drawnCodes(), (Codes{0, SEP, 0, 0, 7}));
}

TEST(Operand, RecolourClearAndBracketsCarryOver) {
    Operand op(nullptr);
    op.setValue(4, 2, -1, -1, -1, -1, true);
    EXPECT_EQ(op.drawnCodes(), (Codes{24, 22}));
    op.setLastValueInNormalColor();
    EXPECT_EQ(op.drawnCodes(), (Codes{4, 2}));
    EXPECT_EQ(op.mCurrentColor, 1);
    op.setLastValueInGreenColor();
    EXPECT_EQ(op.drawnCodes(), (Codes{34, 32}));
    op.clear();
    EXPECT_TRUE(op.mClear);
    EXPECT_EQ(op.mCurrentColor, 0);
    EXPECT_EQ(op.numChildren(), 0);
    // The bracket setting of setFloatValue stays for a later setValue.
    op.setFloatValue(-3, false, false, true);
    op.setValue(5);
    EXPECT_EQ(op.drawnCodes(), (Codes{BL, 5, BR}));
}

TEST(Operand, GlyphsEdgeToEdgeAndReducedScale) {
    Operand op(nullptr);
    op.setValue(1, 2, 3);
    ASSERT_EQ(op.numChildren(), 3);
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        auto g = std::static_pointer_cast<pf::Bitmap>(op.getChildAt(i));
        EXPECT_FLOAT_EQ(g->x, x);
        EXPECT_FLOAT_EQ(g->y, 0);
        x += float(g->bitmapData->width());
    }
    const float unscaled = op.width();
    // This setting is shared by the whole process. Keep the checks up to the reset non-fatal: an
    // ASSERT failing here would return early and leave 0.8 for later tests.
    AppSettings::REDUCED_RENDERING_SCALE = 0.8f;
    op.setValue(1, 2, 3);
    EXPECT_NEAR(op.width(), unscaled * 0.8f, 0.01);
    EXPECT_FLOAT_EQ(std::static_pointer_cast<pf::Bitmap>(op.getChildAt(1))->x,
                    float(std::static_pointer_cast<pf::Bitmap>(op.getChildAt(0))->bitmapData->width()));
    AppSettings::REDUCED_RENDERING_SCALE = 1;
}

}  // namespace
