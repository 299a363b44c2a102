#include "AppConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSettings.h"
#include "AppSettingsSnapshot.h"
#include "platform/System.h"

namespace {


// Records the builder calls a topic selection screen would receive.
struct FakeSelectionView {
    // The same starting values as SelectionView, so a step list that leaves a size unset ends up
    // with the number the real screen would use.
    double vspace = 20, height = 90, mainWidth = 1000, sideWidth = 180, titleSize = 40, starSize = 40;
    // Keeps the height and font sizes in force when the line was added. Spacing and the two widths
    // are not kept per line, so a test sees just their final values.
    struct Line {
        std::string title;
        int suffixes[4];
        double height, titleSize, starSize;
    };
    std::vector<Line> lines;
    void setButtonVSpace(double v) { vspace = v; }
    void setButtonHeight(double v) { height = v; }
    void setMainButtonWidth(double v) { mainWidth = v; }
    void setSideButtonWidth(double v) { sideWidth = v; }
    void setTitleFontSize(double v) { titleSize = v; }
    void setStarCountFontSize(double v) { starSize = v; }
    void addDialogButtonNextLine(const std::string& title, int a, int b, int c, int d) {
        lines.push_back({title, {a, b, c, d}, height, titleSize, starSize});
    }
};

// Starts from a fresh view on each call, so sizes set by one language's steps cannot leak into the
// next. The fake shares no base class with SelectionView, which is why applyBundleSteps has to be
// a template over the view type.
FakeSelectionView build(AppConfig::TitleLanguage lang) {
    FakeSelectionView v;
    AppConfig::applyBundleSteps(v, AppConfig::bundleSteps(lang));
    return v;
}

TEST(AppConfigLines, EnglishGermanAndRussianTitlesWithTheirSizes) {
    // Expected values for one line in one language; line counts from 1, and a "\n" in the title
    // marks a two-line button, which goes with height 100 instead of 70.
    struct Case {
        AppConfig::TitleLanguage lang;
        int line;
        const char* title;
        double size, height;
    } cases[] = {
        {AppConfig::TitleLanguage::English, 1, "Add fractions with like denominators", 40, 70},
        {AppConfig::TitleLanguage::English, 3, "Add fractions and mixed numbers with like denominators", 31, 70},
        {AppConfig::TitleLanguage::English, 4, "Add fractions and mixed numbers with unlike denominators", 31, 70},
        {AppConfig::TitleLanguage::English, 6, "Write fractions in lowest terms", 40, 70},
        {AppConfig::TitleLanguage::German, 1, "Gleichnamige Brüche addieren", 40, 70},
        {AppConfig::TitleLanguage::German, 4, "Brüche und gemischte Zahlen mit ungleichen Nennern addieren", 30, 70},
        {AppConfig::TitleLanguage::German, 6, "Brüche vollständig kürzen", 40, 70},
        {AppConfig::TitleLanguage::Russian, 1, "Сложение дробей с одинаковыми знаменателями", 34, 70},
        {AppConfig::TitleLanguage::Russian, 3, "Сложение дробей и смешанных чисел\nс одинаковыми знаменателями", 34, 100},
        {AppConfig::TitleLanguage::Russian, 4, "Сложение дробей и смешанных чисел\nс разными знаменателями", 34, 100},
        {AppConfig::TitleLanguage::Russian, 5, "Сложение дробей со знаменателями 10 и 100", 38, 70},
        {AppConfig::TitleLanguage::Russian, 6, "Сокращение дробей", 40, 70},
    };
    for (const Case& c : cases) {
        FakeSelectionView v = build(c.lang);
        // ASSERT leaves the test at once on a mismatch, which keeps the index below inside the
        // vector; EXPECT would carry on and could read past its end.
        ASSERT_EQ(v.lines.size(), 6u);
        const auto& l = v.lines[size_t(c.line - 1)];
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.titleSize, c.size) << c.title;
        EXPECT_EQ(l.height, c.height) << c.title;
        EXPECT_EQ(l.starSize, 35);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(l.suffixes[i], 4 * c.line - 3 + i);
        EXPECT_EQ(v.vspace, 10);
        // 1000 is also the fake's starting width, so this holds whether a step sets it or leaves
        // it alone. The 10 above and the 200 below differ from their starting values 20 and 180
        // and do need a step.
        EXPECT_EQ(v.mainWidth, 1000);
        EXPECT_EQ(v.sideWidth, 200);
    }
}

TEST(AppConfigLines, TitleLanguageFollowsTheCodeAndTheForcingFlags) {
    SavedBuildSettings saved;
    // Both translations are switched on first, because a language code counts only while its
    // translation is enabled, as the last check shows for "ru".
    AppSettings::ENABLE_GERMAN_TRANSLATION = true;
    AppSettings::ENABLE_RUSSIAN_TRANSLATION = true;
    using L = AppConfig::TitleLanguage;
    EXPECT_EQ(AppConfig::titleLanguage("de"), L::German);
    EXPECT_EQ(AppConfig::titleLanguage("ru"), L::Russian);
    // The code must match exactly: "de-DE" is not taken as German, and unknown or empty codes fall
    // back to English.
    for (const char* code : {"en", "fr", "", "de-DE"}) EXPECT_EQ(AppConfig::titleLanguage(code), L::English) << code;
    AppSettings::FORCE_GERMAN_TRANSLATION = true;
    // A forcing flag beats the language code, here German over "ru".
    EXPECT_EQ(AppConfig::titleLanguage("ru"), L::German);
    AppSettings::FORCE_GERMAN_TRANSLATION = false;
    AppSettings::FORCE_RUSSIAN_TRANSLATION = true;
    EXPECT_EQ(AppConfig::titleLanguage("en"), L::Russian);
    // German is decided before Russian: with Russian forced, "de" still gives German, while "en"
    // above gives Russian. Swapping the two checks in titleLanguage would break this line.
    EXPECT_EQ(AppConfig::titleLanguage("de"), L::German);
    AppSettings::FORCE_RUSSIAN_TRANSLATION = false;
    AppSettings::ENABLE_RUSSIAN_TRANSLATION = false;
    EXPECT_EQ(AppConfig::titleLanguage("ru"), L::English);
}

TEST(AppConfigBuild, ConstructorWritesTheBuildValues) {
    SavedBuildSettings saved;
    // Constructing the object is what writes the settings checked below; the variable itself is
    // not used until config() is called.
    AppConfig config;
    EXPECT_EQ(AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX, "_49");
    EXPECT_TRUE(AppSettings::WITH_SELECTION_BUTTON_FOR_TRAINER);
    EXPECT_TRUE(AppSettings::WITH_SELECTION_BUTTON_FOR_ZELKOR);
    EXPECT_TRUE(AppSettings::WITH_SELECTION_BUTTON_FOR_BRIVANE);
    EXPECT_FALSE(AppSettings::WITH_SELECTION_BUTTON_FOR_GRAVITY);
    EXPECT_FALSE(AppSettings::WITH_SELECTION_BUTTON_FOR_TRICK_SHOT);
    EXPECT_FALSE(AppSettings::WITH_SELECTION_BUTTON_FOR_AIR_SHOT);
    EXPECT_FALSE(AppSettings::WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP);
    EXPECT_TRUE(AppSettings::ENABLE_RUSSIAN_TRANSLATION);
    EXPECT_FALSE(AppSettings::IS_IOS);
    EXPECT_TRUE(AppSettings::DESIGN_USE_CUTOM_BITMAP_BACKGROUND);
    ASSERT_TRUE(AppSettings::DESIGN_CUSTOM_BITMAP_BACKGROUND);

    // The rows copy the settings when the array is initialised, so the table must stay below the
    // construction of config. The name is printed on failure, since many rows expect the same
    // colour and the numbers alone would not tell them apart.
    struct Colour {
        uint32_t actual, expected;
        const char* name;
    } colours[] = {
        {AppSettings::DESIGN_MAIN_BG_COLOR, 0xFEFAEC, "bg"},
        {AppSettings::DESIGN_BUTTON_TEXT_COLOR, 0xFEFAEC, "text"},
        {AppSettings::DESIGN_BUTTON_COLOR, 0x07689F, "button"},
        {AppSettings::DESIGN_BUTTON_BORDER_COLOR, 0x07689F, "border"},
        {AppSettings::DESIGN_MULTIAPP_BUTTON_COLOR, 0x07689F, "multiapp"},
        {AppSettings::DESIGN_NEW_SLING_COLOR, 0x07689F, "sling"},
        {AppSettings::DESIGN_SPLIT_BUTTON_COLOR, 0x07689F, "split"},
        {AppSettings::DESIGN_SPLIT_BUTTON_BORDER_COLOR, 0x07689F, "split border"},
        {AppSettings::DESIGN_RAM_PAINT_COLOR, 0x07689F, "ink"},
        {AppSettings::DESIGN_AUXILIARY_BUTTON_CUSTOM_BORDER_COLOR, 0x07689F, "aux border"},
        {AppSettings::DESIGN_BUTTON_DOWN_COLOR, 0xFF7E67, "down"},
        {AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR, 0xFF7E67, "down border"},
        {AppSettings::DESIGN_AUXILIARY_BUTTON_COLOR, 0xFFFFFF, "aux"},
        {AppSettings::DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG_COLOR, 0xFFFFFF, "level backing"},
        {AppSettings::DESIGN_INFO_VIEW_COPYRIGHT_TEXT_COLOR, 0xFFFFFF, "notice"},
        {AppSettings::DESIGN_AUXILIARY_BUTTON_TEXT_COLOR, 0x939393, "aux text"},
        {AppSettings::DESIGN_AUXILIARY_BUTTON_DOWN_COLOR, 0xFECEA8, "aux down"},
        {AppSettings::DESIGN_ERROR_AND_WARNING_COLOR, 0xC43034, "warning"},
    };
    for (const Colour& c : colours) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_TRUE(AppSettings::DESIGN_AUXILIARY_BUTTON_ENABLE_CUSTOM_BORDER_COLOR);
    EXPECT_TRUE(AppSettings::DESIGN_REVERT_BACK_BUTTON_COLORS_IN_NOTEPAD);
    EXPECT_TRUE(AppSettings::DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG);
    EXPECT_TRUE(AppSettings::DESIGN_ENABLE_COLOR_TRANSFORM_OF_MAIN_VIEW_BUTTONS);
    EXPECT_EQ(AppSettings::DEISGN_MAIN_VIEW_COLOR_TRANSFORM.redOffset, -60);
    EXPECT_EQ(AppSettings::DEISGN_MAIN_VIEW_COLOR_TRANSFORM.greenOffset, -30);
    EXPECT_EQ(AppSettings::DEISGN_SKY_BG_COLOR_TRANSFORM.redOffset, -50);
    EXPECT_EQ(AppSettings::DEISGN_SKY_BG_COLOR_TRANSFORM.blueOffset, -20);
    EXPECT_EQ(AppSettings::DEISGN_SKY_BG_COLOR_TRANSFORM.redMultiplier, 1);

    // config() overwrites this number with 32, so the old one is kept and written back at the end.
    // The checks in between are EXPECTs, which do not leave the test on failure, so the restoring
    // lines are still reached.
    int stars = AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON;
    config.config();
    EXPECT_TRUE(AppSettings::BUNDLE_MODE);
    EXPECT_EQ(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON, 32);
    // The debug aids follow the kind of build.
    EXPECT_EQ(AppSettings::ENABLE_SCREEN_SHOTS, pf::sys::isDebugBuild());
    EXPECT_EQ(AppSettings::GENERATE_RANDOM_PROGRESS, pf::sys::isDebugBuild());
    EXPECT_EQ(AppSettings::INCREMENT_PROGRESS_ON_RETURN_TO_MAIN, pf::sys::isDebugBuild());
    EXPECT_FALSE(AppSettings::SHOW_DEBUG_STATS);
    AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON = stars;
    AppSettings::BUNDLE_MODE = false;
}

TEST(AppConfigTopics, LinesActivateTheirFractionTopicsOnTheBoards) {
    SavedBuildSettings saved;
    AppConfig config;
    struct Case {
        int line, type, mode;
        double scale;
        bool anyRange, anyType;
    } cases[] = {
        {1, 38, 160, 0.8, true, true},  {2, 38, 164, 0.8, true, true}, {3, 41, 187, 0.7, true, true},
        {4, 41, 188, 0.7, true, true},  {5, 35, 138, 0.8, false, false}, {6, 41, 186, 0.7, true, false},
    };
    for (const Case& c : cases) {
        AppSettings::initTaskTypesAndRanges();
        AppSettings::REDUCED_RENDERING_SCALE = 1;
        config.onBundleBtnClick(c.line);
        EXPECT_EQ(AppSettings::ACTIVE_GAME_TYPE, c.type) << c.line;
        EXPECT_EQ(AppSettings::GAME_MODE, c.mode) << c.line;
        EXPECT_TRUE(AppSettings::USE_MULTI_BOARD_INPUT);
        EXPECT_FALSE(AppSettings::SHOW_MATH_LOCALIZATION_ON_INFO_VIEW);
        EXPECT_FALSE(AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW);
        // 0.8 and 0.7 have no exact binary form, so the comparison allows a few units in the last
        // place.
        EXPECT_DOUBLE_EQ(AppSettings::REDUCED_RENDERING_SCALE, c.scale) << c.line;
        EXPECT_EQ(!AppSettings::HIDE_TASK_RANGE_BUTTONS, c.anyRange) << c.line;
        EXPECT_EQ(!AppSettings::HIDE_TASK_TYPE_BUTTONS, c.anyType) << c.line;
    }
    // Lines without a topic leave the cleared model alone.
    AppSettings::initTaskTypesAndRanges();
    // 5 is neither a mode from the table nor the 0 restored below, so any write by the clicks that
    // follow would show.
    AppSettings::GAME_MODE = 5;
    // 7 is the first number after the six topic lines and 20 the last line slot of the screen, so
    // both ends of the unused range are tried.
    config.onBundleBtnClick(7);
    config.onBundleBtnClick(20);
    EXPECT_EQ(AppSettings::GAME_MODE, 5);
    EXPECT_TRUE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    // Written back by hand so that the mode, input and scale set here do not carry over into later
    // tests.
    AppSettings::GAME_MODE = 0;
    AppSettings::USE_MULTI_BOARD_INPUT = false;
    AppSettings::REDUCED_RENDERING_SCALE = 1;
}

}  // namespace
