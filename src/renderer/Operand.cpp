/*
 * Turns a number into a row of glyph pictures. setFloatValue reduces a fraction to an integer, a
 * comma position and a count of leading zeros; setIntegerValue splits an integer into at most six
 * digit codes; setValue remembers those parts and draws them. Each glyph starts at mNextX and
 * moves it on by its own width, so the order of the addBitmap calls is the order on screen. The
 * recolouring methods run setValue again on the remembered parts.
 */
#include "renderer/Operand.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "utils/AssetFactory.h"

namespace {

// Clears the dust of binary fractions: 0.29 * 100 gives 28.999999999999996, whose floor is 28,
// while rounded to six places it is 29.
double round6(double v) { return std::round(v * 1e6) / 1e6; }

// Glyph pictures are never tinted, so every glyph of one name shares its pixels.
std::shared_ptr<pf::BitmapData> glyphData(const char* name) {
    static std::map<std::string, std::shared_ptr<pf::BitmapData>> cache;
    auto& data = cache[name];
    if (!data) data = AssetFactory::getImageData(name);
    return data;
}

int colored(int code, bool red, bool green) {
    // Digits have coloured codes at fixed offsets, so 5 becomes 25 in red and 35 in green; other
    // codes pass unchanged, and red wins when both are set.
    if (code < 0 || code > 9) return code;
    return red ? code + 20 : green ? code + 30 : code;
}

}  // namespace

Operand::Operand(Main* app) : mApp(app) {}

const char* Operand::glyphName(int code) const {
    static const char* const DIGITS[] = {"Img0", "Img1", "Img2", "Img3", "Img4",
                                         "Img5", "Img6", "Img7", "Img8", "Img9"};
    static const char* const RED[] = {"Img0W", "Img1W", "Img2W", "Img3W", "Img4W",
                                      "Img5W", "Img6W", "Img7W", "Img8W", "Img9W"};
    static const char* const GREEN[] = {"Img0R", "Img1R", "Img2R", "Img3R", "Img4R",
                                        "Img5R", "Img6R", "Img7R", "Img8R", "Img9R"};
    // Without an app both settings fall back to notation 1.
    const bool usSigns = !mApp || mApp->mMathLocalization == 1;
    const bool point = !mApp || mApp->mDecimalLocalization == 1;
    if (code >= 0 && code <= 9) return DIGITS[code];
    if (code >= 20 && code <= 29) return RED[code - 20];
    if (code >= 30 && code <= 39) return GREEN[code - 30];
    switch (code) {
        case QUESTION: return "ImgQuestion";
        case PLUS: return "ImgPlus";
        case MINUS: return "ImgMinus";
        case MULTIPLY: return usSigns ? "ImgMultiplyEN" : "ImgMultiply";
        case DIVIDE: return usSigns ? "ImgDivideEN" : "ImgDivide";
        case EQUALS: return "ImgEquals";
        case MINUS_RED: return "ImgMinusRed";
        case MINUS_GREEN: return "ImgMinusGreen";
        case COMMA: return point ? "ImgDot" : "ImgComma";
        case COMMA_RED: return point ? "ImgDotRed" : "ImgCommaRed";
        case COMMA_GREEN: return point ? "ImgDotGreen" : "ImgCommaGreen";
        case BRACKET_LEFT: return "ImgBracketLeft";
        case BRACKET_RIGHT: return "ImgBracketRight";
        default: return "ImgQuestion";
    }
}

void Operand::addBitmap(int code, float x, float y) {
    auto glyph = std::make_shared<pf::Bitmap>(glyphData(glyphName(code)), true);
    glyph->x = x;
    glyph->y = y;
    addChild(glyph);
    mDrawnCodes.push_back(code);
    // A glyph without pixel data adds no width, so the next one starts at the same x.
    mNextX = x + float(glyph->bitmapData ? glyph->bitmapData->width() : 0);
}

void Operand::resetScale() { scaleX = scaleY = 1; }

void Operand::setScale() {
    const float s = float(AppSettings::REDUCED_RENDERING_SCALE);
    if (s != 1) scaleX = scaleY = s;
}

// Called before the first digit and after each one with the number of digits drawn so far, so a
// commaPosition of -1 never matches and draws no comma. A comma at either end gets a zero on its
// open side: the digit 5 with position 0 reads 0,5 and with position 1 reads 5,0.
void Operand::placeComma(int position, int commaPosition, int numRecognizedSigns, bool showInRed, bool showInGreen) {
    if (position != commaPosition) return;
    if (position == 0) addBitmap(colored(0, showInRed, showInGreen), mNextX, 0);
    addBitmap(showInRed ? COMMA_RED : showInGreen ? COMMA_GREEN : COMMA, mNextX, 0);
    if (position == numRecognizedSigns) addBitmap(colored(0, showInRed, showInGreen), mNextX, 0);
}

void Operand::setValue(int part1, int part2, int part3, int part4, int part5, int part6, bool showInRed,
                       bool showInGreen, int negativeFlag, int commaPosition) {
    mCurrentColor = showInRed ? COLOR_RED : showInGreen ? COLOR_GREEN : COLOR_NORMAL;
    const bool red = mCurrentColor == COLOR_RED, green = mCurrentColor == COLOR_GREEN;
    mLastValuePart1 = part1, mLastValuePart2 = part2, mLastValuePart3 = part3;
    mLastValuePart4 = part4, mLastValuePart5 = part5, mLastValuePart6 = part6;
    mLastValueNegativeFlag = negativeFlag, mLastValueCommaPosition = commaPosition;
    mClear = false;

    removeChildren();
    mDrawnCodes.clear();
    mNextX = 0;
    resetScale();

    const int rest[5] = {part2, part3, part4, part5, part6};
    int count = 1;
    // Empty places hold -1 and part1 always counts, so count equals the last position reached
    // below.
    for (int p : rest) count += p != -1;
    const bool loneQuestion = part1 == QUESTION && count == 1;

    // The bracket flags are not arguments but what setIntegerValue last stored, which is how a
    // recolouring keeps the brackets.
    if (mWrapInBrackets) {
        addBitmap(BRACKET_LEFT, mNextX, 0);
        if (mInBracketsStartWithSign && negativeFlag != 1) addBitmap(PLUS, mNextX, 0);
    }
    if (negativeFlag == 1 && !loneQuestion) addBitmap(red ? MINUS_RED : green ? MINUS_GREEN : MINUS, mNextX, 0);
    if (loneQuestion) {
        addBitmap(QUESTION, mNextX, 0);
    } else {
        placeComma(0, commaPosition, count, red, green);
        addBitmap(colored(part1, red, green), mNextX, 0);
        int position = 1;
        placeComma(position, commaPosition, count, red, green);
        for (int p : rest) {
            if (p == -1) continue;
            addBitmap(colored(p, red, green), mNextX, 0);
            placeComma(++position, commaPosition, count, red, green);
        }
    }
    if (mWrapInBrackets) addBitmap(BRACKET_RIGHT, mNextX, 0);
    setScale();
}

void Operand::setIntegerValue(int value, bool showInRed, bool showInGreen, int commaPosition, int zeroShift,
                              bool wrapInBrackets, bool inBracketsStartWithSign) {
    mWrapInBrackets = wrapInBrackets;
    mInBracketsStartWithSign = inBracketsStartWithSign;
    const int negative = value < 0 ? 1 : -1;
    // Widened first, because the magnitude of the lowest int does not fit an int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    int parts[6] = {-1, -1, -1, -1, -1, -1};
    std::string digits = std::to_string(magnitude);
    for (size_t i = 0; i < digits.size() && i < 6; ++i) parts[i] = digits[i] - '0';
    // An integer cannot carry leading zeros, so each round moves the digits one place right and
    // puts a 0 in front; what stood in the sixth place falls off.
    for (int s = 0; s < zeroShift; ++s) {
        for (int i = 5; i > 0; --i) parts[i] = parts[i - 1];
        parts[0] = 0;
    }
    setValue(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], showInRed, showInGreen, negative,
             commaPosition);
}

void Operand::setFloatValue(double value, bool showInRed, bool showInGreen, bool wrapInBrackets,
                            bool inBracketsStartWithSign) {
    const bool negative = value < 0;
    const double v = std::fabs(value);
    int zeroShift = 0;
    if (v != 0) {
        // Counts the zeros right after the comma: 0.05 needs one, as its digits shrink to the
        // integer 5.
        if (v < 0.00001) zeroShift = 5;
        else if (v < 0.0001) zeroShift = 4;
        else if (v < 0.001) zeroShift = 3;
        else if (v < 0.01) zeroShift = 2;
        else if (v < 0.1) zeroShift = 1;
    }
    if (!(v - std::floor(v) > 0)) {
        int whole = int(v);
        setIntegerValue(negative ? -whole : whole, showInRed, showInGreen, -1, 0, wrapInBrackets,
                        inBracketsStartWithSign);
        return;
    }
    int commaPosition = 0;
    // Counts the digits before the comma: 12.5 goes to 1.25 and 0.125, giving 2. A whole power of
    // ten would come out one short, but whole values have already returned.
    if (v > 1)
        for (double copy = v; copy > 1; copy /= 10) ++commaPosition;
    double product = v;
    // Moves the comma right until no fraction is left, at most six places; 12.5 stops at 125 after
    // one step. A fraction still left after six is cut off by the floor.
    for (int k = 1; k <= 6; ++k) {
        product = round6(v * std::pow(10.0, k));
        if (!(round6(product - std::floor(product)) > 0)) break;
    }
    int digits = int(std::floor(product));
    setIntegerValue(negative ? -digits : digits, showInRed, showInGreen, commaPosition, zeroShift, wrapInBrackets,
                    inBracketsStartWithSign);
}

void Operand::redraw(bool red, bool green) {
    setValue(mLastValuePart1, mLastValuePart2, mLastValuePart3, mLastValuePart4, mLastValuePart5, mLastValuePart6,
             red, green, mLastValueNegativeFlag, mLastValueCommaPosition);
}

void Operand::setLastValueInNormalColor() { redraw(false, false); }
void Operand::setLastValueInRedColor() { redraw(true, false); }
void Operand::setLastValueInGreenColor() { redraw(false, true); }

// Leaves the remembered parts and bracket flags in place, so a recolouring after it draws the
// number again.
void Operand::clear() {
    removeChildren();
    mDrawnCodes.clear();
    mNextX = 0;
    mCurrentColor = 0;
    mClear = true;
}
