/*
 * Keeps the program's settings in static members and supplies the operations that change related
 * ones together. Numbered settings are reached through lookup functions that return pointers, and
 * the range and task-type code builds on these. A row is reset first, then filled, then drawn from
 * the stored titles and sizes. Colours derived from other colours are computed once, at the call,
 * so the base colours have to be set earlier. The text helpers share one text format, which is
 * rewritten before each measurement or label. The last part unpacks and starts the recogniser
 * worker, or a substitute that answers every request with "not recognised".
 */
#include "AppSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "Main.h"
#include "games/IAppConfig.h"
#include "platform/Compression.h"
#include "platform/System.h"
#include "platform/Worker.h"
#include "utils/AssetFactory.h"
#include "utils/AssetFactory.h"

#include "recogniser/RecogniserWorker.h"
#include "utils/GameManagerLoader.h"

// ------------------------------------------------------------ numbered members

IAppConfig** AppSettings::appConfig(int appNumber) {
    // The macro produces one case for each number in INKSUMS_APP_NUMBERS. The result is the
    // address of the member pointer itself, so a caller can install a configuration through it; an
    // unlisted number gives null.
    switch (appNumber) {
#define INKSUMS_X(n) \
    case n: return &mAppConfig##n;
        INKSUMS_APP_NUMBERS(INKSUMS_X)
#undef INKSUMS_X
        default: return nullptr;
    }
}

// Works like appConfig: the number is pasted into the member name, so every number in the list
// needs a matching CONFIG member or the file does not compile.
std::string* AppSettings::configSharedObjectName(int appNumber) {
    switch (appNumber) {
#define INKSUMS_X(n) \
    case n: return &CONFIG##n##_SHARED_OBJECT_NAME;
        INKSUMS_APP_NUMBERS(INKSUMS_X)
#undef INKSUMS_X
        default: return nullptr;
    }
}

// Fills out with pointers to the live settings, so writing through them changes the settings. When
// the result is false, out has not been touched.
bool AppSettings::appButtonSettings(int appNumber, AppButtonSettings& out) {
    switch (appNumber) {
        case 1:
            // App 1 has no enabled flag, hence the null last pointer. Code that writes through
            // that pointer has to exclude app 1 first.
            out = {&APP1_BUTTON_TITLE, &APP1_BUTTON_FONT_SIZE, &APP1_BUTTON_FONT_LEADING,
                   &APP1_BUTTON_TITLE_X_ADJUSTMENT, &APP1_BUTTON_TITLE_Y_ADJUSTMENT, nullptr};
            return true;
#define INKSUMS_X(n)                                                                                      \
    case n:                                                                                               \
        out = {&APP##n##_BUTTON_TITLE, &APP##n##_BUTTON_FONT_SIZE, &APP##n##_BUTTON_FONT_LEADING,         \
               &APP##n##_BUTTON_TITLE_X_ADJUSTMENT, &APP##n##_BUTTON_TITLE_Y_ADJUSTMENT, &APP##n##_ENABLED}; \
        return true;
            INKSUMS_APP_NUMBERS_FROM_2(INKSUMS_X)
#undef INKSUMS_X
        default: return false;
    }
}

// Valid numbers are 1 to 6. The loops in initTaskTypesAndRanges and setRanges dereference the
// result unchecked, so their bounds and these cases must change together.
bool* AppSettings::useRange(int n) {
    switch (n) {
        case 1: return &USE_RANGE_1;
        case 2: return &USE_RANGE_2;
        case 3: return &USE_RANGE_3;
        case 4: return &USE_RANGE_4;
        case 5: return &USE_RANGE_5;
        case 6: return &USE_RANGE_6;
        default: return nullptr;
    }
}

std::string* AppSettings::rangeTitle(int n) {
    switch (n) {
        case 1: return &RANGE_1_TITLE;
        case 2: return &RANGE_2_TITLE;
        case 3: return &RANGE_3_TITLE;
        case 4: return &RANGE_4_TITLE;
        case 5: return &RANGE_5_TITLE;
        case 6: return &RANGE_6_TITLE;
        default: return nullptr;
    }
}

// Has to cover the same numbers as rangeTitle: renderButton tests only the title pointer before it
// dereferences both.
double* AppSettings::rangeFontSize(int n) {
    switch (n) {
        case 1: return &RANGE_1_FONT_SIZE;
        case 2: return &RANGE_2_FONT_SIZE;
        case 3: return &RANGE_3_FONT_SIZE;
        case 4: return &RANGE_4_FONT_SIZE;
        case 5: return &RANGE_5_FONT_SIZE;
        case 6: return &RANGE_6_FONT_SIZE;
        default: return nullptr;
    }
}

// Written by addSimpleIntRange. addDecimalRange and initTaskTypesAndRanges leave the slot alone,
// so an earlier number can remain in it.
int* AppSettings::rangeIntValue(int n) {
    switch (n) {
        case 1: return &RANGE_1_INT_VALUE;
        case 2: return &RANGE_2_INT_VALUE;
        case 3: return &RANGE_3_INT_VALUE;
        case 4: return &RANGE_4_INT_VALUE;
        case 5: return &RANGE_5_INT_VALUE;
        case 6: return &RANGE_6_INT_VALUE;
        default: return nullptr;
    }
}

// The task-type counterpart of useRange, with four slots instead of six; the loops over types
// count to 4 accordingly.
bool* AppSettings::useTaskType(int n) {
    switch (n) {
        case 1: return &USE_TASK_TYPE_1;
        case 2: return &USE_TASK_TYPE_2;
        case 3: return &USE_TASK_TYPE_3;
        case 4: return &USE_TASK_TYPE_4;
        default: return nullptr;
    }
}

std::string* AppSettings::typeTitle(int n) {
    switch (n) {
        case 1: return &TYPE_1_TITLE;
        case 2: return &TYPE_2_TITLE;
        case 3: return &TYPE_3_TITLE;
        case 4: return &TYPE_4_TITLE;
        default: return nullptr;
    }
}

// Must accept the same numbers as typeTitle, for the same reason as in the range row.
double* AppSettings::typeFontSize(int n) {
    switch (n) {
        case 1: return &TYPE_1_FONT_SIZE;
        case 2: return &TYPE_2_FONT_SIZE;
        case 3: return &TYPE_3_FONT_SIZE;
        case 4: return &TYPE_4_FONT_SIZE;
        default: return nullptr;
    }
}

// ------------------------------------------------------------ play modes

namespace {
// Makes the modes exclude each other by clearing all seven flags and then setting one. flag refers
// to one of those seven, so it must be set after the clearing. A new mode needs its flag cleared
// here as well.
void setPlayMode(bool& flag, bool globalBackground) {
    AppSettings::USE_MATH_TRAINER = false;
    AppSettings::USE_ZELKOR = false;
    AppSettings::USE_MATH_GRAVITY = false;
    AppSettings::USE_MATH_TRICK_SHOT = false;
    AppSettings::USE_MATH_AIR_SHOT = false;
    AppSettings::USE_BRIVANE = false;
    AppSettings::USE_DRAG_N_DROP = false;
    flag = true;
    AppSettings::USE_GLOBAL_BACKGROUND = globalBackground;
}
}  // namespace

void AppSettings::enableTrainer() { setPlayMode(USE_MATH_TRAINER, true); }
// Zelkor is the one mode that turns the global background off.
void AppSettings::enableZelkor() { setPlayMode(USE_ZELKOR, false); }
void AppSettings::enableGravityShot() { setPlayMode(USE_MATH_GRAVITY, true); }
void AppSettings::enableTrickShot() { setPlayMode(USE_MATH_TRICK_SHOT, true); }
void AppSettings::enableAirShot() { setPlayMode(USE_MATH_AIR_SHOT, true); }
void AppSettings::enableBrivane() { setPlayMode(USE_BRIVANE, true); }
void AppSettings::enableDragAndDrop() { setPlayMode(USE_DRAG_N_DROP, true); }

// ------------------------------------------------------------ topic activation

void AppSettings::activateGameType(int gameType, int mode, bool showMathLocalization,
                                   bool useDivisionMathLocalization, bool showDecimalLocalization,
                                   bool useMultiBoardInput) {
    // All six values are overwritten on each activation, so no setting of the previous topic
    // carries over into the next one.
    ACTIVE_GAME_TYPE = gameType;
    GAME_MODE = mode;
    USE_MULTI_BOARD_INPUT = useMultiBoardInput;
    SHOW_MATH_LOCALIZATION_ON_INFO_VIEW = showMathLocalization;
    SHOW_DIVISION_MATH_LOCALIZATION = useDivisionMathLocalization;
    SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW = showDecimalLocalization;
}

// Use this one to start a topic: activateGameType by itself stores the values but does not call
// the loader.
void AppSettings::activateGameTypeBundle(int gameType, int mode, bool showMathLocalization,
                                         bool useDivisionMathLocalization, bool showDecimalLocalization,
                                         bool useMultiBoardInput) {
    activateGameType(gameType, mode, showMathLocalization, useDivisionMathLocalization, showDecimalLocalization,
                     useMultiBoardInput);
    // The manager and its renderer read all six values while they are built.
    GameManagerLoader::load();
}

// ------------------------------------------------------------ build setters

void AppSettings::enableBundleMode() {
    BUNDLE_MODE = true;
    NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON = 32;
}

// A given path is kept exactly as passed, with no separator added. For an empty one and a data
// folder "/data", the result is "/data/App Screenshots/". The folder is not created here.
void AppSettings::enableScreenShots(const std::string& savePath) {
    ENABLE_SCREEN_SHOTS = true;
    SCREEN_SHOT_PATH = savePath;
    // Without a folder, the user's writable data folder of this system.
    if (SCREEN_SHOT_PATH.empty()) SCREEN_SHOT_PATH = pf::sys::userDataFolder() + "/App Screenshots/";
}

void AppSettings::enablePromoImageMode() {
    PROMO_IMAGE_MODE = true;
    // Copies the design colour at this moment, so DESIGN_PROMO_IMAGE_BG_COLOR has to be set before
    // the call.
    PROMO_IMAGE_BG_COLOR = DESIGN_PROMO_IMAGE_BG_COLOR;
}

// Spreads three colours over ten members: the background also becomes the button text colour, the
// button colour goes to six members and the pressed colour to two. A build that wants one of them
// different must assign it after this call.
void AppSettings::setBackgroundAndMainButtonColors(uint32_t bg, uint32_t button, uint32_t buttonDown) {
    DESIGN_MAIN_BG_COLOR = bg;
    DESIGN_BUTTON_TEXT_COLOR = bg;
    DESIGN_BUTTON_COLOR = button;
    DESIGN_MULTIAPP_BUTTON_COLOR = button;
    DESIGN_BUTTON_BORDER_COLOR = button;
    DESIGN_NEW_SLING_COLOR = button;
    DESIGN_SPLIT_BUTTON_COLOR = button;
    DESIGN_SPLIT_BUTTON_BORDER_COLOR = button;
    DESIGN_BUTTON_DOWN_COLOR = buttonDown;
    DESIGN_BUTTON_DOWN_BORDER_COLOR = buttonDown;
}

// Computes each channel separately and ignores the bits above the lower 24 of source; the top byte
// of the result is zero.
uint32_t AppSettings::deriveColor(uint32_t source, double redMult, double greenMult, double blueMult,
                                  double redOffset, double greenOffset, double blueOffset) {
    auto channel = [](uint32_t c, double mult, double offset) -> uint32_t {
        // The offset is added before the multiplication. A channel of 100 with offset 20 and
        // multiplier 0.5 gives 60; multiplying first would give 70.
        double v = (double(c) + offset) * mult;
        // Clamping comes before the conversion because a negative double has no defined value as
        // an unsigned integer, and a channel above 255 would spill into its neighbour when the
        // three are joined. The fraction is cut off, not rounded.
        if (v < 0) return 0;
        if (v > 255) return 255;
        return uint32_t(v);
    };
    uint32_t r = channel((source >> 16) & 0xFF, redMult, redOffset);
    uint32_t g = channel((source >> 8) & 0xFF, greenMult, greenOffset);
    uint32_t b = channel(source & 0xFF, blueMult, blueOffset);
    return r * 65536 + g * 256 + b;
}

void AppSettings::setAuxiliaryButtonColor(double redMult, double greenMult, double blueMult, double redOffset,
                                          double greenOffset, double blueOffset) {
    // Derived from the main background as it is now; a later background change needs another call.
    DESIGN_AUXILIARY_BUTTON_COLOR =
        deriveColor(DESIGN_MAIN_BG_COLOR, redMult, greenMult, blueMult, redOffset, greenOffset, blueOffset);
}

void AppSettings::setAuxiliaryButtonDownColor(double redMult, double greenMult, double blueMult, double redOffset,
                                              double greenOffset, double blueOffset) {
    // The starting point is the normal button colour, not the pressed one or the auxiliary colour.
    DESIGN_AUXILIARY_BUTTON_DOWN_COLOR =
        deriveColor(DESIGN_BUTTON_COLOR, redMult, greenMult, blueMult, redOffset, greenOffset, blueOffset);
}

void AppSettings::enableCustomAuxiliaryButtonBorderColor(uint32_t newColor) {
    DESIGN_AUXILIARY_BUTTON_ENABLE_CUSTOM_BORDER_COLOR = true;
    DESIGN_AUXILIARY_BUTTON_CUSTOM_BORDER_COLOR = newColor;
}

void AppSettings::activateCustomBitmapBackground(pf::BitmapPtr bg) {
    DESIGN_USE_CUTOM_BITMAP_BACKGROUND = true;
    DESIGN_CUSTOM_BITMAP_BACKGROUND = std::move(bg);
}

namespace {
// Only packs the six numbers, narrowed to float, for later use on a picture. Unlike deriveColor it
// computes no colour. The argument order is multipliers, then offsets, each as red, green, blue.
pf::ColorTransform makeTransform(double rm, double gm, double bm, double ro, double go, double bo) {
    pf::ColorTransform ct;
    ct.redMultiplier = float(rm);
    ct.greenMultiplier = float(gm);
    ct.blueMultiplier = float(bm);
    ct.redOffset = float(ro);
    ct.greenOffset = float(go);
    ct.blueOffset = float(bo);
    return ct;
}
}  // namespace

void AppSettings::enableColorTranformOfMainViewButtons(double redMult, double greenMult, double blueMult,
                                                       double redOffset, double greenOffset, double blueOffset) {
    DESIGN_ENABLE_COLOR_TRANSFORM_OF_MAIN_VIEW_BUTTONS = true;
    DEISGN_MAIN_VIEW_COLOR_TRANSFORM = makeTransform(redMult, greenMult, blueMult, redOffset, greenOffset, blueOffset);
}

void AppSettings::enableColorTranformOfSkyBackground(double redMult, double greenMult, double blueMult,
                                                     double redOffset, double greenOffset, double blueOffset) {
    DESIGN_ENABLE_COLOR_TRANSFORM_OF_SKY_BG = true;
    DEISGN_SKY_BG_COLOR_TRANSFORM = makeTransform(redMult, greenMult, blueMult, redOffset, greenOffset, blueOffset);
}

void AppSettings::enableMultiAppBundle(const std::string& mainAppButtonTitle, double fontSize, double fontLeading,
                                       double titleXAdjustment, bool enableScrolling) {
    MULTI_APP_BUNDLE = true;
    APP1_BUTTON_TITLE = mainAppButtonTitle;
    APP1_BUTTON_FONT_SIZE = fontSize;
    APP1_BUTTON_FONT_LEADING = fontLeading;
    APP1_BUTTON_TITLE_X_ADJUSTMENT = titleXAdjustment;
    ENABLE_MULTI_APP_BUNDLE_SCROLLING = enableScrolling;
    // Without scrolling the margin keeps its present value; it is not reset to a default.
    if (enableScrolling) MULTI_APP_BUTTON_MARGIN = -2;
    // The side borders are the button colours darkened to two thirds, for example a green channel
    // of 104 becomes 69. Both base colours are read now, so the colour setup must come before this
    // call.
    DESIGN_SIDE_BUTTON_BORDER = deriveColor(DESIGN_BUTTON_COLOR, 2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 0, 0, 0);
    DESIGN_SIDE_BUTTON_ACTIVE_BORDER = deriveColor(DESIGN_BUTTON_DOWN_COLOR, 2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 0, 0, 0);
}

void AppSettings::enableAdditionalApp(int appNumber, const std::string& buttonTitle, double fontSize,
                                      double fontLeading, double titleXAdjustment) {
    // App 1 is turned away because its settings carry no enabled flag and the code below writes
    // through that pointer. Its title comes from enableMultiAppBundle instead.
    if (appNumber < 2 || appNumber > 21) return;
    AppButtonSettings s{};
    // Also ignores a number within the limits that has no entry in the app list. The vertical
    // title adjustment is not a parameter and keeps its value.
    if (!appButtonSettings(appNumber, s)) return;
    *s.enabled = true;
    *s.title = buttonTitle;
    *s.fontSize = fontSize;
    *s.fontLeading = fontLeading;
    *s.titleXAdjustment = titleXAdjustment;
}

// ------------------------------------------------------------ range and task-type model

void AppSettings::initTaskTypesAndRanges() {
    // Starting point for describing a new topic's rows. The add functions append after the current
    // count, so this reset has to precede them. Titles, font sizes and integer values are not
    // cleared; the false use flags mark those slots as not in use.
    NUMBER_OF_RANGES = 0;
    for (int n = 1; n <= 6; ++n) *useRange(n) = false;
    HIDE_TASK_RANGE_BUTTONS = true;
    RENDER_SIMPLE_RANGES = false;
    RANGE_BUTTON_WIDTH = 138;
    RANGE_BUTTON_HEIGHT = 80;
    RANGE_BUTTON_X_GAP = 30;
    RANGE_BUTTON_LEFT_RIGHT_PADDING = 20;
    RANGE_BUTTON_AUTO_WIDTH = false;

    NUMBER_OF_TASK_TYPES = 0;
    for (int n = 1; n <= 4; ++n) *useTaskType(n) = false;
    HIDE_TASK_TYPE_BUTTONS = true;
    RENDER_SIMPLE_TYPES = false;
    TYPE_BUTTON_WIDTH = 172;
    TYPE_BUTTON_HEIGHT = 80;
    TYPE_BUTTON_X_GAP = 30;
    TYPE_BUTTON_LEFT_RIGHT_PADDING = 20;
    TYPE_BUTTON_AUTO_WIDTH = false;
}

void AppSettings::setRanges(bool range1, bool range2, bool range3, bool range4, bool range5, bool range6) {
    const bool use[6] = {range1, range2, range3, range4, range5, range6};
    // The count is the number of true flags, not the highest range number: ranges 1 and 3 alone
    // give 2. RENDER_SIMPLE_RANGES is left as it is, so it still decides who draws the text.
    NUMBER_OF_RANGES = 0;
    for (int n = 1; n <= 6; ++n) {
        *useRange(n) = use[n - 1];
        if (use[n - 1]) ++NUMBER_OF_RANGES;
    }
    HIDE_TASK_RANGE_BUTTONS = false;
}

namespace {
// Replaces just the first percent sign: "Up to %" with 20 becomes "Up to 20". A title without one
// comes back unchanged.
std::string replaceFirstPercent(const std::string& title, int value) {
    std::string out = title;
    auto pos = out.find('%');
    if (pos != std::string::npos) out.replace(pos, 1, std::to_string(value));
    return out;
}
}  // namespace

void AppSettings::addSimpleIntRange(const std::string& title, double fontSize, int intValue) {
    // The slot number is taken before addDecimalRange raises the count. With two ranges present n
    // is 3; read afterwards, the same expression would give 4 and the value would land in the
    // wrong slot.
    const int n = NUMBER_OF_RANGES + 1;
    addDecimalRange(replaceFirstPercent(title, intValue), fontSize);
    if (n >= 1 && n <= 6) *rangeIntValue(n) = intValue;
}

void AppSettings::addDecimalRange(const std::string& title, double fontSize) {
    int n = NUMBER_OF_RANGES + 1;
    // The lookups return null outside 1 to 6, so this test has to guard the three writes.
    if (n >= 1 && n <= 6) {
        *useRange(n) = true;
        *rangeTitle(n) = title;
        *rangeFontSize(n) = fontSize;
    }
    HIDE_TASK_RANGE_BUTTONS = false;
    // Makes renderButton draw the stored title itself instead of asking the current app
    // configuration for the text.
    RENDER_SIMPLE_RANGES = true;
    ++NUMBER_OF_RANGES;
}

void AppSettings::setTaskTypes(bool type1, bool type2, bool type3, bool type4) {
    const bool use[4] = {type1, type2, type3, type4};
    // Counts as setRanges does: the result is how many types are on, whichever positions they
    // have.
    NUMBER_OF_TASK_TYPES = 0;
    for (int n = 1; n <= 4; ++n) {
        *useTaskType(n) = use[n - 1];
        if (use[n - 1]) ++NUMBER_OF_TASK_TYPES;
    }
    HIDE_TASK_TYPE_BUTTONS = false;
}

void AppSettings::addSimpleTaskType(const std::string& title, double fontSize) {
    // Appends after the current count, as addDecimalRange does, but with room for four titles.
    int n = NUMBER_OF_TASK_TYPES + 1;
    if (n >= 1 && n <= 4) {
        *useTaskType(n) = true;
        *typeTitle(n) = title;
        *typeFontSize(n) = fontSize;
    }
    HIDE_TASK_TYPE_BUTTONS = false;
    RENDER_SIMPLE_TYPES = true;
    ++NUMBER_OF_TASK_TYPES;
}

void AppSettings::setRangeButtonSize(double w) {
    // Zero means "keep the present width", so a caller without a wish of its own can pass 0.
    if (w != 0) RANGE_BUTTON_WIDTH = w;
}

void AppSettings::setTypeButtonSize(double w) {
    if (w != 0) TYPE_BUTTON_WIDTH = w;
}

std::string AppSettings::processTitle(const std::string& title) {
    // Titles are stored with decimal commas and changed only on the way to the screen, when the
    // topic shows the decimal setting and the app's choice is 1. mApp is tested before it is read,
    // so a title can be processed without an app.
    if (!SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW || !mApp || mApp->mDecimalLocalization != 1) return title;
    std::string out = title;
    int replaced = 0;
    for (char& c : out) {
        // At most two commas change, enough for both ends of a range: "0,5 - 1,5" becomes "0.5 -
        // 1.5". Walking byte by byte is fine for UTF-8, where a comma byte does not occur inside a
        // longer character.
        if (c == ',' && replaced < 2) {
            c = '.';
            ++replaced;
        }
    }
    return out;
}

namespace {

void drawFace(pf::Sprite& face, double width, double height, int buttonState) {
    // State 2 is the pressed look; every other number gets the normal colours.
    uint32_t fill = buttonState == 2 ? AppSettings::DESIGN_BUTTON_DOWN_COLOR : AppSettings::DESIGN_BUTTON_COLOR;
    uint32_t border =
        buttonState == 2 ? AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR : AppSettings::DESIGN_BUTTON_BORDER_COLOR;
    face.graphics.lineStyle(float(AppSettings::DESIGN_BUTTON_BORDER_THICKNESS), border);
    face.graphics.beginFill(fill);
    face.graphics.drawRoundRect(0, 0, float(width), float(height), float(AppSettings::DESIGN_BUTTON_BORDER_RADIUS));
    face.graphics.endFill();
}

// One face of the range row (isRange) or of the task-type row.
pf::SpritePtr renderButton(bool isRange, int n, int buttonState) {
    auto face = std::make_shared<pf::Sprite>();
    const bool simple = isRange ? AppSettings::RENDER_SIMPLE_RANGES : AppSettings::RENDER_SIMPLE_TYPES;
    const bool autoWidth = isRange ? AppSettings::RANGE_BUTTON_AUTO_WIDTH : AppSettings::TYPE_BUTTON_AUTO_WIDTH;
    // Null for a number without a slot. A simple row then draws the face without text.
    std::string* title = isRange ? AppSettings::rangeTitle(n) : AppSettings::typeTitle(n);
    double* fontSize = isRange ? AppSettings::rangeFontSize(n) : AppSettings::typeFontSize(n);
    // A reference, so the automatic width below is written back to the setting. A title 90 wide
    // with padding 20 gives 130. The title is measured after processTitle, just as it is drawn, so
    // the two widths match.
    double& width = isRange ? AppSettings::RANGE_BUTTON_WIDTH : AppSettings::TYPE_BUTTON_WIDTH;
    const double height = isRange ? AppSettings::RANGE_BUTTON_HEIGHT : AppSettings::TYPE_BUTTON_HEIGHT;
    const double padding =
        isRange ? AppSettings::RANGE_BUTTON_LEFT_RIGHT_PADDING : AppSettings::TYPE_BUTTON_LEFT_RIGHT_PADDING;

    // The width is shared: it stays in force for the next face drawn.
    if (autoWidth && simple && title)
        width = AppSettings::getTextWidth(AppSettings::processTitle(*title), *fontSize) + 2 * padding;
    // The face has to be drawn before the text, because the centring measures what the sprite
    // already contains.
    drawFace(*face, width, height, buttonState);
    if (simple) {
        if (title) AppSettings::drawCenteredTextOnSprite(*face, AppSettings::processTitle(*title), *fontSize);
    } else if (AppSettings::mCurrentAppConfig) {
        if (isRange)
            AppSettings::mCurrentAppConfig->renderRangeButtonText(*face, n);
        else
            AppSettings::mCurrentAppConfig->renderTypeButtonText(*face, n);
    }
    return face;
}

}  // namespace

pf::SpritePtr AppSettings::renderRangeButton(int range, int buttonState) { return renderButton(true, range, buttonState); }

pf::SpritePtr AppSettings::renderTypeButton(int type, int buttonState) { return renderButton(false, type, buttonState); }

// The number is ignored and no text is added. The width is the one in force at the moment,
// including one left by an automatic-width button.
pf::SpritePtr AppSettings::renderDefaultRangeButton(int, int buttonState) {
    auto face = std::make_shared<pf::Sprite>();
    drawFace(*face, RANGE_BUTTON_WIDTH, RANGE_BUTTON_HEIGHT, buttonState);
    return face;
}

pf::SpritePtr AppSettings::renderDefaultTypeButton(int, int buttonState) {
    auto face = std::make_shared<pf::Sprite>();
    drawFace(*face, TYPE_BUTTON_WIDTH, TYPE_BUTTON_HEIGHT, buttonState);
    return face;
}

// ------------------------------------------------------------ text

namespace {

// Uses mTextFormat as it stands, so the caller sets size and colour first. Fonts are registered
// before the field is created because it is set to use embedded fonts.
std::shared_ptr<pf::TextField> makeText(const std::string& text) {
    AssetFactory::registerFonts();
    auto tf = std::make_shared<pf::TextField>();
    tf->autoSize = pf::AutoSize::Left;
    tf->selectable = false;
    tf->embedFonts = true;
    tf->antiAlias = true;
    tf->defaultTextFormat = AppSettings::mTextFormat;
    tf->setText(text);
    // The format is applied again once the text is in place, in addition to being the default set
    // before it.
    tf->setTextFormat(AppSettings::mTextFormat);
    return tf;
}

std::shared_ptr<pf::TextField> makeButtonText(const std::string& text, double textSize, double scaleX) {
    // Changes the shared format, and the new size and colour stay there after the call. Code that
    // relies on mTextFormat must set it again for itself.
    AppSettings::mTextFormat.size = float(textSize);
    AppSettings::mTextFormat.color = AppSettings::DESIGN_BUTTON_TEXT_COLOR;
    auto tf = makeText(text);
    tf->mouseEnabled = false;
    tf->scaleX = float(scaleX);
    return tf;
}

}  // namespace

void AppSettings::drawTextOnSprite(pf::DisplayObjectContainer& sprite, const std::string& textToDraw, double x,
                                   double y, double textSize, double scaleX) {
    auto tf = makeButtonText(textToDraw, textSize, scaleX);
    tf->x = float(x);
    tf->y = float(y);
    sprite.addChild(tf);
}

void AppSettings::drawTextOnSprite(const std::shared_ptr<pf::DisplayObjectContainer>& sprite,
                                   const std::string& textToDraw, double x, double y, double textSize,
                                   double scaleX) {
    // A null container is skipped without creating any text.
    if (sprite) drawTextOnSprite(*sprite, textToDraw, x, y, textSize, scaleX);
}

void AppSettings::drawCenteredTextOnSprite(pf::DisplayObjectContainer& sprite, const std::string& textToDraw,
                                           double textSize, double scaleX) {
    // Measured before the text is added: the size of what the container holds already.
    pf::Rectangle held = sprite.localBounds();
    double containerW = held.width * sprite.scaleX;
    double containerH = held.height * sprite.scaleY;
    auto tf = makeButtonText(textToDraw, textSize, scaleX);
    // The box width is multiplied by scaleX to get the width as shown; scaleX does not affect the
    // height.
    double textW = tf->boxWidth() * scaleX;
    double textH = tf->boxHeight();
    // With a held width of 138 and a shown text width of 90, x becomes 24. Text wider than the
    // container gets a negative x and sticks out equally on both sides. The origin of the bounds
    // is not added, so the content is expected to start at 0, 0, as drawFace draws it.
    tf->x = float((containerW - textW) / 2);
    tf->y = float((containerH - textH) / 2);
    sprite.addChild(tf);
}

void AppSettings::drawCenteredTextOnSprite(const std::shared_ptr<pf::DisplayObjectContainer>& sprite,
                                           const std::string& textToDraw, double textSize, double scaleX) {
    if (sprite) drawCenteredTextOnSprite(*sprite, textToDraw, textSize, scaleX);
}

// Builds a temporary field just to measure it. The shared format keeps this size afterwards, which
// does not disturb the button labels because makeButtonText sets its own.
double AppSettings::getTextWidth(const std::string& textToDraw, double textSize) {
    mTextFormat.size = float(textSize);
    return makeText(textToDraw)->boxWidth();
}

// ------------------------------------------------------------ pictures

void AppSettings::updateColor(pf::BitmapData& image, uint32_t color) { image.recolor(color); }

void AppSettings::updateColor(pf::Bitmap& image, uint32_t color) {
    // The colour is applied to the picture data, not to this bitmap object, so another bitmap
    // showing the same data changes with it.
    if (image.bitmapData) updateColor(*image.bitmapData, color);
}

void AppSettings::updateColor(const pf::BitmapPtr& image, uint32_t color) {
    if (image) updateColor(*image, color);
}

void AppSettings::updateColor(const std::shared_ptr<pf::BitmapData>& image, uint32_t color) {
    if (image) updateColor(*image, color);
}

pf::Point AppSettings::topImagePosition(double bottomWidth, double bottomHeight, double topWidth, double topHeight,
                                        double offsetX, double offsetY) {
    // Sizes and results are cut to whole numbers towards zero. A top of 40 by 21 on a bottom of
    // 101 by 50 without offsets lands at 30, 14, from 30.5 and 14.5. A top larger than the bottom
    // gives negative coordinates.
    double bw = std::trunc(bottomWidth), bh = std::trunc(bottomHeight);
    double tw = std::trunc(topWidth), th = std::trunc(topHeight);
    double x = std::trunc((bw - tw) / 2 + offsetX);
    double y = std::trunc((bh - th) / 2 + offsetY);
    return {float(x), float(y)};
}

namespace {

double shownWidth(const pf::Bitmap& b) {
    // The absolute scale keeps the size positive for a mirrored bitmap. One without picture data
    // counts as 0 wide.
    return b.bitmapData ? b.bitmapData->width() * std::fabs(b.scaleX) : 0;
}
double shownHeight(const pf::Bitmap& b) {
    return b.bitmapData ? b.bitmapData->height() * std::fabs(b.scaleY) : 0;
}

void addTop(pf::Sprite& sprite, const pf::Bitmap& bottom, const pf::BitmapPtr& top, double offsetX, double offsetY) {
    if (!top) return;
    // A new bitmap object shows the same picture data, so the caller's own object is neither moved
    // nor given a new parent.
    auto shown = std::make_shared<pf::Bitmap>(top->bitmapData, true);
    pf::Point p = AppSettings::topImagePosition(shownWidth(bottom), shownHeight(bottom), shownWidth(*top),
                                                shownHeight(*top), offsetX, offsetY);
    shown->x = p.x;
    shown->y = p.y;
    sprite.addChild(shown);
}

}  // namespace

pf::SpritePtr AppSettings::drawOneBitmapOverAnotherSprite(const pf::BitmapPtr& imageBottom,
                                                          const pf::BitmapPtr& imageTop, double offsetX,
                                                          double offsetY) {
    auto sprite = std::make_shared<pf::Sprite>();
    // Without a bottom picture there is nothing to position against, so the sprite stays empty
    // even if a top picture was given.
    if (!imageBottom) return sprite;
    // Added first so that it lies beneath the top picture; children are drawn in the order they
    // are added.
    sprite->addChild(std::make_shared<pf::Bitmap>(imageBottom->bitmapData, true));
    addTop(*sprite, *imageBottom, imageTop, offsetX, offsetY);
    return sprite;
}

pf::SpritePtr AppSettings::drawTwoBitmapsOverAnotherSprite(const pf::BitmapPtr& imageBottom,
                                                           const pf::BitmapPtr& imageTop1,
                                                           const pf::BitmapPtr& imageTop2, double offsetX1,
                                                           double offsetY1, double offsetX2, double offsetY2) {
    auto sprite = std::make_shared<pf::Sprite>();
    if (!imageBottom) return sprite;
    sprite->addChild(std::make_shared<pf::Bitmap>(imageBottom->bitmapData, true));
    // Both top pictures are centred on the bottom one, each with its own offsets and independent
    // of the other. Where they overlap, the second covers the first.
    addTop(*sprite, *imageBottom, imageTop1, offsetX1, offsetY1);
    addTop(*sprite, *imageBottom, imageTop2, offsetX2, offsetY2);
    return sprite;
}

// ------------------------------------------------------------ recogniser block

namespace {

// Every request gets "not recognised": 10 in elements 0 and 1, nothing else written.
void runUnavailableRecogniser(pf::WorkerContext& ctx) {
    auto in = ctx.channel("mainToWorker");
    auto out = ctx.channel("workerToMain");
    if (!in || !out) return;
    // Sends exactly one answer for each request and ends when receiveBlocking returns nothing, so
    // a sender waiting for a reply gets one here too.
    while (auto request = in->receiveBlocking()) {
        (void)request;
        out->send(pf::Message::array({10, 10, -1, -1, -1, -1, -1, -1, -1}));
    }
}

}  // namespace

// May be called repeatedly: the flag lets the entry be registered once per process, however often
// a worker has to be replaced.
void AppSettings::registerUnavailableRecogniserWorker() {
    static std::once_flag once;
    std::call_once(once, [] { pf::Worker::registerEntry(UNAVAILABLE_RECOGNISER_ENTRY, runUnavailableRecogniser); });
}

std::unique_ptr<pf::Worker> AppSettings::createVCWorker(const std::vector<uint8_t>& block) {
    std::optional<std::vector<uint8_t>> bytes;
    // Only the exact name "lzma" selects that method; any other value means zlib. bytes stays
    // empty both for a missing block and for one that fails to unpack, and the test further down
    // tells these apart for the message.
    if (!block.empty()) bytes = COMPRESS_METHOD == "lzma" ? pf::decompressLzma(block) : pf::decompressZlib(block);

    std::unique_ptr<pf::Worker> worker;
    // Doubles as the error flag: as long as it is null, the real worker is in use.
    const char* failure = nullptr;
    if (!bytes) {
        failure = block.empty() ? "the recogniser block is not embedded" : "the recogniser block does not unpack";
    } else {
        static std::once_flag registered;
        // The entry must be registered before create asks for it by name. The flag keeps later
        // calls from registering it again.
        std::call_once(registered, [] { registerRecogniserWorker(); });
        worker = pf::Worker::create("recogniser", std::move(*bytes));
        if (!worker) failure = "the recogniser worker cannot be created";
    }
    if (failure) {
        // Reported once; the screen stays usable, every answer comes back as not recognised.
        static std::once_flag reported;
        // Only the first failure in the process is printed, even if a later one has a different
        // cause. The fallback below still runs on each failure.
        std::call_once(reported, [failure] {
            std::fprintf(stderr, "InkSums: %s; handwriting will not be recognised\n", failure);
        });
        RECOGNISER_AVAILABLE = false;
        registerUnavailableRecogniserWorker();
        // The substitute uses the same two channel names, so the sending side needs no separate
        // path for it. It ignores its start data, hence the empty block.
        worker = pf::Worker::create(UNAVAILABLE_RECOGNISER_ENTRY, {});
    }
    return worker;
}

void AppSettings::loadVC() {
    // A fresh copy of the block each time, unpacked with COMPRESS_METHOD.
    auto worker = createVCWorker(AssetFactory::VectorCollector());
    // Replaces the worker the app held before. Without an app the new worker is destroyed when
    // this function returns.
    if (mApp) mApp->mVCWorker = std::move(worker);
}

pf::SimpleButtonPtr AppSettings::tintedImageButton(const std::string& imageName, bool hitIsDown) {
    // The image is fetched twice because the two faces get different tints; one shared picture
    // would end up with the pressed colour in both states.
    auto up = AssetFactory::getImage(imageName);
    auto down = AssetFactory::getImage(imageName);
    updateColor(up, DESIGN_BUTTON_COLOR);
    updateColor(down, DESIGN_BUTTON_DOWN_COLOR);
    // updateColor accepts a null picture, but this line does not, so imageName has to name an
    // image that getImage can deliver.
    up->smoothing = down->smoothing = true;
    // The normal picture also serves as the hover face. hitIsDown chooses which of the two
    // pictures defines the clickable area.
    return std::make_shared<pf::SimpleButton>(up, up, down, hitIsDown ? down : up);
}
