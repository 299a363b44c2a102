/*
 * Holds the program's shared settings as static inline members that a build configuration writes
 * and other code reads directly. BundleConfig, for one, fills in the look, the selection buttons
 * and the app slots when its first app is constructed; choosing a topic later sets the game type,
 * mode and notation flags together. Numbered families of members are generated by macros, and
 * lookup functions turn a number into a pointer to the matching member. Some functions, such as
 * tintedImageButton, take their colours from these members when called, so the design values have
 * to be in place first. Nothing here locks or announces a change: a reader gets the value as it
 * stands at that moment.
 */
#pragma once
// The static configuration shared by every part of the game: the build's
// switches, the current topic and play mode, design colours and sizes, the
// range and task-type button model, the shared text formats and the small
// drawing helpers. Never instantiated; nothing here is stored on the device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/Geometry.h"
#include "platform/Worker.h"

// The header only needs pointers to these two classes, so forward declarations are enough and no
// include cycle can start here. A source file that calls through mApp or an app configuration has
// to include the full headers itself.
class Main;
class IAppConfig;

// Writes a numbered family of members, one per app of a multi-app bundle.
#define INKSUMS_APP_NUMBERS(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21)
// The same list without app 1, for families in which the first app is special: its store name
// carries no number, and it has no ENABLED flag. Both lists must grow together, otherwise a new
// app would get some of its members and lack the others.
#define INKSUMS_APP_NUMBERS_FROM_2(X) \
    X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21)

// Each member is one object for the whole program, because inline statics are merged across source
// files. Assigning to one therefore changes it for every user of the header, and a default shown
// here holds only until a configuration overwrites it.
class AppSettings {
public:
    AppSettings() = delete;

    // --- root and configuration objects
    static inline Main* mApp = nullptr;
    // A plain pointer that owns nothing. Whoever destroys a configuration must clear this first if
    // it points there; the BundleConfig destructor does so for the side apps it owns.
    static inline IAppConfig* mCurrentAppConfig = nullptr;
// Expands to mAppConfig1 to mAppConfig21, each null until a configuration registers itself. The
// slots do not own their objects: BundleConfig keeps its additional apps in unique pointers and
// stores only the raw address here.
#define INKSUMS_X(n) static inline IAppConfig* mAppConfig##n = nullptr;
    INKSUMS_APP_NUMBERS(INKSUMS_X)
#undef INKSUMS_X
    // mAppConfig1 ... mAppConfig21 by number (nullptr outside 1..21).
    static IAppConfig** appConfig(int appNumber);

    // --- play mode (after any enable function exactly one flag is true)
    static inline bool USE_MATH_TRAINER = false;
    // The one play-mode flag that starts as true, so exactly one mode is selected even before an
    // enable function has been called.
    static inline bool USE_ZELKOR = true;
    static inline bool USE_MATH_GRAVITY = false;
    static inline bool USE_MATH_TRICK_SHOT = false;
    static inline bool USE_MATH_AIR_SHOT = false;
    static inline bool USE_BRIVANE = false;
    static inline bool USE_DRAG_N_DROP = false;
    // Not one of the seven play-mode flags, although it is declared among them. The "exactly one
    // is true" rule does not count it, so it can be true together with the active mode.
    static inline bool USE_GLOBAL_BACKGROUND = true;

    // --- current topic
    static inline int ACTIVE_GAME_TYPE = 1;
    // Meaningful only together with ACTIVE_GAME_TYPE, since a topic is the pair of both. Change
    // them through the activate functions, which also set the four flags below; writing one alone
    // would leave the notation flags of the previous topic in force.
    static inline int GAME_MODE = 0;
    static inline bool USE_MULTI_BOARD_INPUT = false;
    static inline bool SHOW_MATH_LOCALIZATION_ON_INFO_VIEW = false;
    static inline bool SHOW_DIVISION_MATH_LOCALIZATION = false;
    static inline bool SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW = false;
    // Not among the six assignments the activate functions make, so switching the topic through
    // them does not give it a new value.
    static inline int GAME_STORAGE_SUFFIX = 0;

    // --- game types
    static constexpr int GAME_TYPE_SIMPLE_MATH = 1;
    // The topic table in BundleConfig.cpp writes these types as bare numbers, for example 22 for
    // GAME_TYPE_022_GRADE_2_MULTIPLICATION_DIVISION. Changing a value here would not change the
    // table, so the numbers have to stay fixed or be changed in both places.
    static constexpr int GAME_TYPE_NEGATIVE_COMMA_TEST = 3;
    static constexpr int GAME_TYPE_017_KINDERGARTEN = 17;
    static constexpr int GAME_TYPE_018_GRADE_1_ADDITION = 18;
    static constexpr int GAME_TYPE_019_GRADE_1_SUBTRACTION = 19;
    static constexpr int GAME_TYPE_020_GRADE_2_ADDITION = 20;
    static constexpr int GAME_TYPE_021_GRADE_2_SUBTRACTION = 21;
    static constexpr int GAME_TYPE_022_GRADE_2_MULTIPLICATION_DIVISION = 22;
    static constexpr int GAME_TYPE_023_GRADE_3_ADDITION = 23;
    static constexpr int GAME_TYPE_024_GRADE_3_SUBTRACTION = 24;
    static constexpr int GAME_TYPE_025_GRADE_3_MULTIPLICATION = 25;
    // The name tells only part of the story: the bundle's topic table also lists "Multiply by 1"
    // to "Multiply by 10" under this type, with modes 204 to 211, 213 and 214.
    static constexpr int GAME_TYPE_026_GRADE_3_DIVISION = 26;
    static constexpr int GAME_TYPE_027_GRADE_3_FRACTIONS_DECIMALS = 27;
    static constexpr int GAME_TYPE_028_GRADE_4_MULTIPLICATION = 28;
    // Subtraction is 29 and addition is 30, the reverse of the order in the grade pairs such as 18
    // and 19. Take care not to swap them in a table that uses the bare numbers.
    static constexpr int GAME_TYPE_029_SUBTRACTION_SKILL_BUILDERS = 29;
    static constexpr int GAME_TYPE_030_ADDITION_SKILL_BUILDERS = 30;
    static constexpr int GAME_TYPE_034_GRADE_4_DIVISION = 34;
    static constexpr int GAME_TYPE_035_GRADE_4_FRACTIONS = 35;
    static constexpr int GAME_TYPE_036_GRADE_4_DECIMALS = 36;
    static constexpr int GAME_TYPE_037_GRADE_5_DECIMALS = 37;
    static constexpr int GAME_TYPE_038_GRADE_5_ADD_SUBTRACT_FRACTIONS = 38;
    static constexpr int GAME_TYPE_039_GRADE_5_MULTIPLY_SUBTRACT_FRACTIONS = 39;
    static constexpr int GAME_TYPE_040_GRADE_6_DECIMALS = 40;
    static constexpr int GAME_TYPE_041_GRADE_6_FRACTIONS_MIXED_NUMBERS = 41;
    static constexpr int GAME_TYPE_042_GRADE_6_INTEGERS = 42;
    // Used by several apps of the bundle: the six drag-and-drop lines of app 1, the sums and
    // products of app 11, and the times tables of apps 12 to 14. The mode alone tells these topics
    // apart.
    static constexpr int GAME_TYPE_043_GENERIC_REMAKE = 43;

    // --- notation values of Main::mMathLocalization and Main::mDecimalLocalization
    static constexpr int LOCALIZATION_US = 1;
    static constexpr int LOCALIZATION_EU = 2;
    // The dot is the value that matters to processTitle: only with the decimal switch offered and
    // the point chosen does it turn commas of a title into points.
    static constexpr int DECIMAL_LOCALIZATION_DOT = 1;
    static constexpr int DECIMAL_LOCALIZATION_COMMA = 2;

    // --- build switches
    static inline bool BUNDLE_MODE = false;
    static inline int NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON = 35;
    // The defaults of these seven selection switches do not survive a bundle start. The
    // BundleConfig constructor for app 1 sets each from what the program can really host, so a
    // mode without a screen gets no button.
    static inline bool WITH_SELECTION_BUTTON_FOR_TRAINER = true;
    static inline bool WITH_SELECTION_BUTTON_FOR_ZELKOR = true;
    static inline bool WITH_SELECTION_BUTTON_FOR_GRAVITY = true;
    static inline bool WITH_SELECTION_BUTTON_FOR_TRICK_SHOT = true;
    static inline bool WITH_SELECTION_BUTTON_FOR_AIR_SHOT = true;
    static inline bool WITH_SELECTION_BUTTON_FOR_BRIVANE = true;
    static inline bool WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP = false;
    static inline bool FORCE_GRAVITY_MATH_GAME_ONLY = false;
    static inline bool FORCE_MATH_TRICK_SHOT_GAME_ONLY = false;
    static inline bool FORCE_ZELKOR_GAME_ONLY = false;
    static inline bool ENABLE_GERMAN_TRANSLATION = true;
    static inline bool ENABLE_RUSSIAN_TRANSLATION = false;
    static inline bool FORCE_GERMAN_TRANSLATION = false;
    static inline bool FORCE_RUSSIAN_TRANSLATION = false;
    // BundleConfig gives this and WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP the same answer from Main,
    // so the mode and its button are switched on or off together.
    static inline bool ENABLE_DRAG_N_DROP_MODE = false;
    // These three are values for DRAG_N_DROP_LANGUAGE. There is none for Russian, so a device set
    // to Russian ends up with NO_LANGUAGE in the bundle although Russian titles exist.
    static constexpr int ENGLISH_LANGUAGE = 1;
    static constexpr int GERMAN_LANGUAGE = 2;
    static constexpr int NO_LANGUAGE = 3;
    static inline int DRAG_N_DROP_LANGUAGE = ENGLISH_LANGUAGE;
    static inline bool IS_IOS = false;
    static inline bool PROMO_IMAGE_MODE = false;
    static inline uint32_t PROMO_IMAGE_BG_COLOR = 0;
    static constexpr int INITIAL_CORRECT_ANSWERS_TO_UNLOCK_TIME_WARP = 3;
    static inline std::string COMPRESS_METHOD = "zlib";

    // --- store names
    static inline std::string SHARED_OBJECT_NAME = "appData";
    // BundleConfig sets this to "_bundle" while constructing app 1. Anything that builds a store
    // name from it must therefore run after the configuration has been created, or it would use a
    // different name.
    static inline std::string UNIQUE_SHARED_OBJECT_SUFFIX = "";
    // Written out by hand because the first app's name has no number. The generated names below
    // start at app 2, so the first app and the others never share a default name.
    static inline std::string CONFIG1_SHARED_OBJECT_NAME = "appData";
// #n turns the number into text and the compiler joins the two neighbouring literals: for n = 2
// the member is CONFIG2_SHARED_OBJECT_NAME and its value "appData2".
#define INKSUMS_X(n) static inline std::string CONFIG##n##_SHARED_OBJECT_NAME = "appData" #n;
    INKSUMS_APP_NUMBERS_FROM_2(INKSUMS_X)
#undef INKSUMS_X
    // CONFIGn_SHARED_OBJECT_NAME by number (nullptr outside 1..21).
    static std::string* configSharedObjectName(int appNumber);

    // --- debug switches
    static inline bool SHOW_DEBUG_STATS = false;
    // This, GENERATE_RANDOM_PROGRESS and the screenshot switch are turned on by
    // BundleConfig::config in debug builds only. A release build leaves them at the values given
    // here unless another configuration sets them.
    static inline bool INCREMENT_PROGRESS_ON_RETURN_TO_MAIN = false;
    static inline bool GENERATE_RANDOM_PROGRESS = false;
    static inline bool ENABLE_SCREEN_SHOTS = false;
    static inline std::string SCREEN_SHOT_PATH = "";

    // --- multi-app bundle
    static inline bool MULTI_APP_BUNDLE = false;
    static inline bool ENABLE_MULTI_APP_BUNDLE_SCROLLING = false;
    // App numbers count from 1, the same numbering that appConfig, configSharedObjectName and the
    // APPn members use. An index into a zero-based list of apps is therefore this value minus 1.
    static inline int MULTI_APP_CURRENT_APP = 1;
    // The four positions are values for MULTI_APP_BUTTON_POSITION, and the two shapes below are
    // values for MULTI_APP_BUTTON_SHAPE. The two sets overlap in number (1 and 2 occur in both),
    // so a mix-up would compile without a warning.
    static constexpr int MULTI_APP_BUTTON_POSITION_RIGHT = 1;
    static constexpr int MULTI_APP_BUTTON_POSITION_LEFT = 2;
    static constexpr int MULTI_APP_BUTTON_POSITION_TOP = 3;
    static constexpr int MULTI_APP_BUTTON_POSITION_BOTTOM = 4;
    static inline int MULTI_APP_BUTTON_POSITION = MULTI_APP_BUTTON_POSITION_RIGHT;
    static constexpr int MULTI_APP_BUTTON_SHAPE_SQUARE = 1;
    static constexpr int MULTI_APP_BUTTON_SHAPE_CIRCLE = 2;
    static inline int MULTI_APP_BUTTON_SHAPE = MULTI_APP_BUTTON_SHAPE_SQUARE;
    static inline double MULTI_APP_BUTTON_WIDTH = 200;
    // The bundle lowers this to 100 and keeps the width at 200, so that a long column of apps
    // needs less scrolling room.
    static inline double MULTI_APP_BUTTON_HEIGHT = 140;
    static inline bool MULTI_APP_BUTTON_ROUNDED_CORNERS = false;
    static inline double MULTI_APP_BUTTON_CORNER_RADIUS = 10;
    static inline double MULTI_APP_BUTTON_RADIUS = 200;
    static inline double MULTI_APP_BUTTON_MARGIN = -2;
    static inline double MULTI_APP_BUTTON_TITLE_VERTICAL_OFFSET = 0;
    static inline double MULTI_APP_BUTTON_CONTAINER_PADDING_FROM_THE_SIDE = 0;
// One expansion gives the five title settings of one app button, so for n = 3 the first member is
// APP3_BUTTON_TITLE. The ENABLED flag is generated separately below, because app 1 must not have
// one.
#define INKSUMS_X(n)                                          \
    static inline std::string APP##n##_BUTTON_TITLE = "";     \
    static inline double APP##n##_BUTTON_FONT_SIZE = 35;      \
    static inline double APP##n##_BUTTON_FONT_LEADING = -20;  \
    static inline double APP##n##_BUTTON_TITLE_X_ADJUSTMENT = 0; \
    static inline double APP##n##_BUTTON_TITLE_Y_ADJUSTMENT = 0;
    // Runs over the full list including app 1, whose button also needs a title and font settings.
    INKSUMS_APP_NUMBERS(INKSUMS_X)
#undef INKSUMS_X
#define INKSUMS_X(n) static inline bool APP##n##_ENABLED = false;
    INKSUMS_APP_NUMBERS_FROM_2(INKSUMS_X)
#undef INKSUMS_X
    // The members of app button n, by number (nullptr outside 1..21; enabled: 2..21).
    struct AppButtonSettings {
        // The fields point at the static members themselves rather than holding copies. Writing
        // through title or fontSize changes the setting for everyone, and the pointers stay valid
        // while the program runs.
        std::string* title;
        double* fontSize;
        double* fontLeading;
        double* titleXAdjustment;
        double* titleYAdjustment;
        // Test this for null before writing through it, even when the app number is valid.
        bool* enabled;  // nullptr for app 1, which is always offered
    };
    static bool appButtonSettings(int appNumber, AppButtonSettings& out);

    // --- design colours and sizes
    static inline double DESIGN_BG_IMAGE_WIDTH = 1880;
    static inline double DESIGN_BG_IMAGE_HEIGHT = 1000;
    // Colours are written as 0xRRGGBB with no alpha part. In 0xC43034 red is C4, green 30 and blue
    // 34.
    static inline uint32_t DESIGN_ERROR_AND_WARNING_COLOR = 0xC43034;
    static inline uint32_t DESIGN_MAIN_BG_COLOR = 0xFFF8EE;
    static inline uint32_t DESIGN_NOTEPAD_BG_COLOR = 0x214E34;
    static inline uint32_t DESIGN_BUTTON_COLOR = 0x069BCD;
    // Starts equal to the ordinary button colour but is a separate member, so assigning
    // DESIGN_BUTTON_COLOR alone leaves it at its old value.
    static inline uint32_t DESIGN_MULTIAPP_BUTTON_COLOR = 0x069BCD;
    static inline uint32_t DESIGN_BUTTON_BORDER_COLOR = 0x069BCD;
    // tintedImageButton uses this for the pressed face and DESIGN_BUTTON_COLOR for the up and over
    // faces. It tints copies of the picture when the button is made, so a later change does not
    // recolour buttons that already exist.
    static inline uint32_t DESIGN_BUTTON_DOWN_COLOR = 0xFF6B6B;
    static inline uint32_t DESIGN_BUTTON_DOWN_BORDER_COLOR = 0xFF6B6B;
    static inline uint32_t DESIGN_BUTTON_TEXT_COLOR = 0xFFF8EE;
    static inline double DESIGN_BUTTON_BORDER_THICKNESS = 4;
    static inline double DESIGN_BUTTON_BORDER_RADIUS = 16;
    static inline bool DESIGN_MULTIAPP_BUTTON_USE_REGULAR_BUTTON_BORDER_SETTINGS = false;
    static inline double DESIGN_WINDOW_BORDER_THICKNESS = 5;
    static inline double DESIGN_WINDOW_BORDER_RADIUS = 32;
    static inline double DESIGN_SIDE_BORDER_THICKNESS = 2;
    static inline uint32_t DESIGN_SIDE_BUTTON_BORDER = 0;
    static inline uint32_t DESIGN_SIDE_BUTTON_ACTIVE_BORDER = 0;
    static inline uint32_t DESIGN_AUXILIARY_BUTTON_COLOR = 0xFFFFFF;
    static inline uint32_t DESIGN_AUXILIARY_BUTTON_TEXT_COLOR = 0x939393;
    static inline uint32_t DESIGN_AUXILIARY_BUTTON_DOWN_COLOR = 0xDCFFB9;
    static inline bool DESIGN_AUXILIARY_BUTTON_ENABLE_CUSTOM_BORDER_COLOR = false;
    static inline uint32_t DESIGN_AUXILIARY_BUTTON_CUSTOM_BORDER_COLOR = 0x069BCD;
    static inline double DESIGN_SLING_RADIUS_THICKNESS = 1;
    static inline uint32_t DESIGN_SLING_RADIUS_COLOR = 0x007799;
    static inline uint32_t DESIGN_PROMO_IMAGE_BG_COLOR = 0xFFA200;
    static inline uint32_t DESIGN_NEW_SLING_COLOR = 0x069BCD;
    static inline double DESIGN_RAM_BORDER_THICKNESS = 2;
    static inline uint32_t DESIGN_RAM_PAINT_COLOR = 0x205568;
    static inline uint32_t DESIGN_INFO_VIEW_COPYRIGHT_TEXT_COLOR = 0x939393;
    static inline bool DESIGN_INFO_VIEW_USE_BUTTON_BORDER = false;
    static inline double DESIGN_INFO_VIEW_BORDER_THICKNESS = 8;
    static inline bool DESIGN_USE_CUTOM_BITMAP_BACKGROUND = false;
    static inline pf::BitmapPtr DESIGN_CUSTOM_BITMAP_BACKGROUND;
    static inline bool DESIGN_REVERT_BACK_BUTTON_COLORS_IN_NOTEPAD = false;
    static inline bool DESIGN_ENABLE_COLOR_TRANSFORM_OF_MAIN_VIEW_BUTTONS = false;
    static inline pf::ColorTransform DEISGN_MAIN_VIEW_COLOR_TRANSFORM;
    static inline bool DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG = false;
    static inline uint32_t DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG_COLOR = 0xFFFFFF;
    static inline bool DESIGN_ENABLE_COLOR_TRANSFORM_OF_SKY_BG = false;
    static inline pf::ColorTransform DEISGN_SKY_BG_COLOR_TRANSFORM;
    static inline uint32_t DESIGN_SPLIT_BUTTON_COLOR = 0x069BCD;
    static inline uint32_t DESIGN_SPLIT_BUTTON_BORDER_COLOR = 0x069BCD;

    // --- level-menu grid
    static constexpr double column1X = 140;
    static constexpr double column2X = 356;
    static constexpr double column3X = 572;
    static constexpr double column4X = 788;
    static constexpr double column5X = 1004;
    static constexpr double row1Y = 20;
    static constexpr double row2Y = 212;
    static constexpr double row3Y = 404;

    // --- range and task-type button model
    static inline int NUMBER_OF_RANGES = 6;
    // The flags are separate members for ranges 1 to 6; useRange(n) gives the same flag by number,
    // for code that loops over the ranges.
    static inline bool USE_RANGE_1 = true, USE_RANGE_2 = true, USE_RANGE_3 = true, USE_RANGE_4 = true,
                       USE_RANGE_5 = true, USE_RANGE_6 = true;
    static inline bool HIDE_TASK_RANGE_BUTTONS = false;
    static inline bool RENDER_SIMPLE_RANGES = false;
    static inline std::string RANGE_1_TITLE, RANGE_2_TITLE, RANGE_3_TITLE, RANGE_4_TITLE, RANGE_5_TITLE,
        RANGE_6_TITLE;
    static inline double RANGE_1_FONT_SIZE = 0, RANGE_2_FONT_SIZE = 0, RANGE_3_FONT_SIZE = 0,
                         RANGE_4_FONT_SIZE = 0, RANGE_5_FONT_SIZE = 0, RANGE_6_FONT_SIZE = 0;
    // Only addSimpleIntRange takes a whole-number value along with its title. A range added with
    // addDecimalRange carries no such value, so code that reads one has to know which kind of
    // range it is dealing with.
    static inline int RANGE_1_INT_VALUE = 0, RANGE_2_INT_VALUE = 0, RANGE_3_INT_VALUE = 0, RANGE_4_INT_VALUE = 0,
                      RANGE_5_INT_VALUE = 0, RANGE_6_INT_VALUE = 0;
    static inline double RANGE_BUTTON_WIDTH = 180;
    static inline double RANGE_BUTTON_HEIGHT = 80;
    static inline double RANGE_BUTTON_X_GAP = 30;
    static inline double RANGE_BUTTON_LEFT_RIGHT_PADDING = 20;
    // Off for ranges but on for task types (TYPE_BUTTON_AUTO_WIDTH), so by default the two rows do
    // not follow the same width rule even though their other sizes are equal.
    static inline bool RANGE_BUTTON_AUTO_WIDTH = false;

    static inline int NUMBER_OF_TASK_TYPES = 4;
    // Task types run from 1 to 4 and not to 6 like the ranges, so a loop bound borrowed from the
    // ranges would get null pointers from useTaskType(5) and (6).
    static inline bool USE_TASK_TYPE_1 = true, USE_TASK_TYPE_2 = true, USE_TASK_TYPE_3 = true,
                       USE_TASK_TYPE_4 = true;
    static inline bool HIDE_TASK_TYPE_BUTTONS = false;
    static inline bool RENDER_SIMPLE_TYPES = false;
    static inline std::string TYPE_1_TITLE, TYPE_2_TITLE, TYPE_3_TITLE, TYPE_4_TITLE;
    static inline double TYPE_1_FONT_SIZE = 0, TYPE_2_FONT_SIZE = 0, TYPE_3_FONT_SIZE = 0, TYPE_4_FONT_SIZE = 0;
    static inline double TYPE_BUTTON_WIDTH = 180;
    static inline double TYPE_BUTTON_HEIGHT = 80;
    static inline double TYPE_BUTTON_X_GAP = 30;
    static inline double TYPE_BUTTON_LEFT_RIGHT_PADDING = 20;
    static inline bool TYPE_BUTTON_AUTO_WIDTH = true;

    static inline double REDUCED_RENDERING_SCALE = 1;

    // Members of range button n (1..6) and task-type button n (1..4); nullptr outside.
    static bool* useRange(int n);
    // As with the other numbered lookups, the result is a pointer to the live member. Check it for
    // null when the number may lie outside the range, and write through it to change the title.
    static std::string* rangeTitle(int n);
    static double* rangeFontSize(int n);
    static int* rangeIntValue(int n);
    static bool* useTaskType(int n);
    static std::string* typeTitle(int n);
    static double* typeFontSize(int n);

    // --- shared text formats on the embedded fonts
    static inline pf::TextFormat mTextFormat{"MainAppFont", 12, 0, pf::TextAlign::Left, 0, false};
    static inline pf::TextFormat mTextFormatRu{"MainAppFontRu", 12, 0, pf::TextAlign::Left, 0, false};

    // ---------------------------------------------------------------- functions

    // Play-mode switches: each sets its flag and clears the six others.
    static void enableTrainer();
    // Use these functions instead of assigning a flag directly: setting one flag by hand would
    // leave the old one true, and two modes would count as active.
    static void enableZelkor();
    static void enableGravityShot();
    static void enableTrickShot();
    static void enableAirShot();
    static void enableBrivane();
    static void enableDragAndDrop();

    // Makes the topic current and installs its task manager on the practice screen.
    static void activateGameTypeBundle(int gameType, int mode, bool showMathLocalization = false,
                                       bool useDivisionMathLocalization = false, bool showDecimalLocalization = false,
                                       bool useMultiBoardInput = false);
    // The same six assignments without installing a task manager.
    static void activateGameType(int gameType, int mode, bool showMathLocalization = false,
                                 bool useDivisionMathLocalization = false, bool showDecimalLocalization = false,
                                 bool useMultiBoardInput = false);

    // Build setters, for the per-build configuration.
    static void enableBundleMode();
    static void enableScreenShots(const std::string& savePath = "");
    static void enablePromoImageMode();
    // The default arguments repeat the initial values of DESIGN_MAIN_BG_COLOR, DESIGN_BUTTON_COLOR
    // and DESIGN_BUTTON_DOWN_COLOR. When one of those starting colours changes, the matching
    // default here has to follow.
    static void setBackgroundAndMainButtonColors(uint32_t bg = 0xFFF8EE, uint32_t button = 0x069BCD,
                                                 uint32_t buttonDown = 0xFF6B6B);
    // The defaults, multiplier 1 and offset 0, leave a colour as it is under the deriveColor
    // formula. Order matters there: a channel of 6 with offset 10 and multiplier 2 gives (6 + 10)
    // * 2 = 32, not 22, and 330 would be held at 255.
    static void setAuxiliaryButtonColor(double redMult = 1, double greenMult = 1, double blueMult = 1,
                                        double redOffset = 0, double greenOffset = 0, double blueOffset = 0);
    static void setAuxiliaryButtonDownColor(double redMult = 1, double greenMult = 1, double blueMult = 1,
                                            double redOffset = 0, double greenOffset = 0, double blueOffset = 0);
    static void enableCustomAuxiliaryButtonBorderColor(uint32_t newColor);
    static void activateCustomBitmapBackground(pf::BitmapPtr bg);
    static void enableColorTranformOfMainViewButtons(double redMult = 1, double greenMult = 1, double blueMult = 1,
                                                     double redOffset = 0, double greenOffset = 0,
                                                     double blueOffset = 0);
    static void enableColorTranformOfSkyBackground(double redMult = 1, double greenMult = 1, double blueMult = 1,
                                                   double redOffset = 0, double greenOffset = 0,
                                                   double blueOffset = 0);
    // Takes the title of app 1, which needs no enabling of its own. BundleConfig calls this once,
    // then enableAdditionalApp for each further app it offers.
    static void enableMultiAppBundle(const std::string& mainAppButtonTitle, double fontSize, double fontLeading,
                                     double titleXAdjustment, bool enableScrolling = false);
    // appNumber is meant to be 2 to 21, the numbers for which an ENABLED flag exists.
    static void enableAdditionalApp(int appNumber, const std::string& buttonTitle, double fontSize,
                                    double fontLeading, double titleXAdjustment);

    // (channel + offset) * multiplier per channel, held within 0..255, fraction dropped.
    static uint32_t deriveColor(uint32_t source, double redMult, double greenMult, double blueMult,
                                double redOffset, double greenOffset, double blueOffset);

    // --- range and task-type model
    static void initTaskTypesAndRanges();
    // The first two flags have no default, so each caller has to state them, while ranges 3 to 6
    // count as false when left out. setRanges(true, true) therefore passes four times false.
    static void setRanges(bool range1, bool range2, bool range3 = false, bool range4 = false, bool range5 = false,
                          bool range6 = false);
    static void addSimpleIntRange(const std::string& title, double fontSize, int intValue);
    static void addDecimalRange(const std::string& title, double fontSize);
    // Same pattern as setRanges: types 1 and 2 must be given, and 3 and 4 are passed as false when
    // omitted.
    static void setTaskTypes(bool type1, bool type2, bool type3 = false, bool type4 = false);
    static void addSimpleTaskType(const std::string& title, double fontSize);
    static void setRangeButtonSize(double w = 0);
    static void setTypeButtonSize(double w = 0);
    static pf::SpritePtr renderRangeButton(int range, int buttonState = 1);
    static pf::SpritePtr renderTypeButton(int type, int buttonState = 1);
    static pf::SpritePtr renderDefaultRangeButton(int range, int buttonState = 1);
    static pf::SpritePtr renderDefaultTypeButton(int type, int buttonState = 1);
    // With the decimal switch offered and the point chosen, the first two commas become points.
    static std::string processTitle(const std::string& title);

    // --- text
    static void drawTextOnSprite(pf::DisplayObjectContainer& sprite, const std::string& textToDraw, double x,
                                 double y, double textSize, double scaleX = 1);
    // The overloads for shared pointers let callers pass a SpritePtr directly, without
    // dereferencing it at each call.
    static void drawTextOnSprite(const std::shared_ptr<pf::DisplayObjectContainer>& sprite,
                                 const std::string& textToDraw, double x, double y, double textSize,
                                 double scaleX = 1);
    static void drawCenteredTextOnSprite(pf::DisplayObjectContainer& sprite, const std::string& textToDraw,
                                         double textSize, double scaleX = 1);
    static void drawCenteredTextOnSprite(const std::shared_ptr<pf::DisplayObjectContainer>& sprite,
                                         const std::string& textToDraw, double textSize, double scaleX = 1);
    static double getTextWidth(const std::string& textToDraw, double textSize);

    // --- pictures
    // Every pixel takes the colour and keeps its alpha; changes the shared pixel data.
    static void updateColor(pf::BitmapData& image, uint32_t color);
    // Recolouring is not limited to this one Bitmap: another Bitmap showing the same BitmapData
    // changes too. Where the original picture is still needed, copy it first, as tintedImageButton
    // does.
    static void updateColor(pf::Bitmap& image, uint32_t color);
    static void updateColor(const pf::BitmapPtr& image, uint32_t color);
    static void updateColor(const std::shared_ptr<pf::BitmapData>& image, uint32_t color);
    // A new container: the bottom picture at (0, 0) and the top one(s) centred on it,
    // moved by the offsets; the displays share the given pictures' pixel data.
    static pf::SpritePtr drawOneBitmapOverAnotherSprite(const pf::BitmapPtr& imageBottom,
                                                        const pf::BitmapPtr& imageTop, double offsetX = 0,
                                                        double offsetY = 0);
    // A four-state button of one picture: a copy tinted DESIGN_BUTTON_COLOR for the
    // up and over faces, one tinted DESIGN_BUTTON_DOWN_COLOR for the down face, both
    // smoothed; the hit face is the pressed copy when hitIsDown, else the plain one.
    static pf::SimpleButtonPtr tintedImageButton(const std::string& imageName, bool hitIsDown = false);
    // The two top pictures have separate offsets, so each is placed relative to the bottom picture
    // and not to the other one. Because pixel data is shared, a later updateColor on a given
    // picture also shows in the sprite made here.
    static pf::SpritePtr drawTwoBitmapsOverAnotherSprite(const pf::BitmapPtr& imageBottom,
                                                         const pf::BitmapPtr& imageTop1,
                                                         const pf::BitmapPtr& imageTop2, double offsetX1 = 0,
                                                         double offsetY1 = 0, double offsetX2 = 0,
                                                         double offsetY2 = 0);
    // Where a top picture lies on a bottom one (whole units, fraction dropped toward zero).
    static pf::Point topImagePosition(double bottomWidth, double bottomHeight, double topWidth, double topHeight,
                                      double offsetX, double offsetY);

    // --- recogniser block
    // Unpacks the embedded recogniser and creates its worker in mApp->mVCWorker
    // (not started). When the block does not unpack or the worker cannot be made,
    // a stand-in worker answers every request with "not recognised".
    static void loadVC();
    // The worker of a compressed block: the recogniser, or the stand-in when the
    // block does not unpack or the recogniser cannot be made (RECOGNISER_AVAILABLE false).
    static std::unique_ptr<pf::Worker> createVCWorker(const std::vector<uint8_t>& block);
    // False once loading the recogniser failed.
    static inline bool RECOGNISER_AVAILABLE = true;
    // The stand-in's worker entry name and its one reply.
    static constexpr const char* UNAVAILABLE_RECOGNISER_ENTRY = "unavailable";
    static void registerUnavailableRecogniserWorker();
};
