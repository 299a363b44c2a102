#pragma once
// One item of a task row (a number, a sign, or one part of a fraction) drawn as
// a row of glyph pictures, edge to edge, in the normal colour, red or green.
#include <vector>

#include "platform/Display.h"

class Main;

class Operand : public pf::Sprite {
public:
    // Sign codes.
    static constexpr int QUESTION = 10;
    static constexpr int PLUS = 11;
    static constexpr int MINUS = 12;
    static constexpr int MULTIPLY = 13;
    static constexpr int DIVIDE = 14;
    static constexpr int EQUALS = 15;
    static constexpr int MINUS_RED = 16;
    static constexpr int MINUS_GREEN = 17;
    static constexpr int COMMA = 40;
    static constexpr int COMMA_RED = 41;
    static constexpr int COMMA_GREEN = 42;
    static constexpr int BRACKET_LEFT = 1000;
    static constexpr int BRACKET_RIGHT = 1001;
    static constexpr int COLOR_NORMAL = 1;
    static constexpr int COLOR_RED = 2;
    static constexpr int COLOR_GREEN = 3;
    static constexpr float GLYPH_HEIGHT = 131;

    explicit Operand(Main* app);

    void setValue(int part1, int part2 = -1, int part3 = -1, int part4 = -1, int part5 = -1, int part6 = -1,
                  bool showInRed = false, bool showInGreen = false, int negativeFlag = -1, int commaPosition = -1);
    void setIntegerValue(int value, bool showInRed = false, bool showInGreen = false, int commaPosition = -1,
                         int zeroShift = 0, bool wrapInBrackets = false, bool inBracketsStartWithSign = false);
    void setFloatValue(double value, bool showInRed = false, bool showInGreen = false, bool wrapInBrackets = false,
                       bool inBracketsStartWithSign = false);
    void setLastValueInNormalColor();
    void setLastValueInRedColor();
    void setLastValueInGreenColor();
    void clear();

    int mCurrentColor = 0;
    bool mClear = true;

    // The codes of the glyphs of the last drawing, left to right.
    const std::vector<int>& drawnCodes() const { return mDrawnCodes; }
    // The glyph picture name a code is drawn with under the current notation.
    const char* glyphName(int code) const;

private:
    Main* mApp;
    int mLastValuePart1 = -1, mLastValuePart2 = -1, mLastValuePart3 = -1, mLastValuePart4 = -1,
        mLastValuePart5 = -1, mLastValuePart6 = -1;
    int mLastValueNegativeFlag = -1, mLastValueCommaPosition = -1;
    bool mWrapInBrackets = false, mInBracketsStartWithSign = false;
    std::vector<int> mDrawnCodes;
    float mNextX = 0;

    void placeComma(int position, int commaPosition, int numRecognizedSigns, bool showInRed, bool showInGreen);
    void addBitmap(int code, float x, float y);
    void resetScale();
    void setScale();
    void redraw(bool red, bool green);
};
