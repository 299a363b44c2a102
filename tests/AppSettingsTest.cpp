/*
 * Checks how calls on AppSettings change its static settings and how the drawing, picture and
 * worker helpers then use them. The settings outlive a single test, so tests that change one
 * usually put it back by hand, and the range tests reset their model before and after through a
 * fixture. Colour tests set a base colour and read the derived one; face tests register ranges or
 * types first, then inspect the draw commands and child text fields. The recogniser tests start a
 * worker and exchange one request and one answer with it over two message channels.
 */
#include "AppSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Main.h"
#include "games/IAppConfig.h"
#include "platform/Compression.h"
#include "platform/System.h"

namespace {

TEST(AppSettingsPlayModes, EachEnableFunctionLeavesExactlyItsOwnFlag) {
    // The flag is held as a pointer, so the loop reads the setting as it stands after the switches
    // and not a copy taken when the table was built.
    struct Case {
        const char* name;
        std::function<void()> enable;
        bool* flag;
        bool globalBackground;
    } cases[] = {
        {"trainer", AppSettings::enableTrainer, &AppSettings::USE_MATH_TRAINER, true},
        {"zelkor", AppSettings::enableZelkor, &AppSettings::USE_ZELKOR, false},
        {"gravity", AppSettings::enableGravityShot, &AppSettings::USE_MATH_GRAVITY, true},
        {"trick shot", AppSettings::enableTrickShot, &AppSettings::USE_MATH_TRICK_SHOT, true},
        {"air shot", AppSettings::enableAirShot, &AppSettings::USE_MATH_AIR_SHOT, true},
        {"brivane", AppSettings::enableBrivane, &AppSettings::USE_BRIVANE, true},
        {"drag and drop", AppSettings::enableDragAndDrop, &AppSettings::USE_DRAG_N_DROP, true},
    };
    // Lists the flags of all seven modes, so that a flag left over from an earlier mode is counted
    // even though it belongs to another case.
    bool* all[] = {&AppSettings::USE_MATH_TRAINER, &AppSettings::USE_ZELKOR,       &AppSettings::USE_MATH_GRAVITY,
                   &AppSettings::USE_MATH_TRICK_SHOT, &AppSettings::USE_MATH_AIR_SHOT, &AppSettings::USE_BRIVANE,
                   &AppSettings::USE_DRAG_N_DROP};
    // Every order of two switches: the second one alone stays on.
    for (const Case& first : cases)
        for (const Case& c : cases) {
            // Both loops walk the whole table, giving 49 pairs. Seven of them enable the same mode
            // twice, which shows that a repeated call does not toggle the flag off.
            first.enable();
            c.enable();
            int on = 0;
            for (bool* f : all) on += *f ? 1 : 0;
            // A count of one alone could be the wrong flag; together with the next check it proves
            // that the flag of c is on and the other six are off.
            EXPECT_EQ(on, 1) << first.name << " then " << c.name;
            EXPECT_TRUE(*c.flag) << c.name;
            // The background switch has to be written by each mode in both directions: after
            // trainer then zelkor it must have gone from true back to false.
            EXPECT_EQ(AppSettings::USE_GLOBAL_BACKGROUND, c.globalBackground) << c.name;
        }
    // The loops end on drag and drop, so this call leaves the later tests with zelkor as the mode
    // and the global background off.
    AppSettings::enableZelkor();
}

TEST(AppSettingsTopic, ActivateGameTypeSetsTheSixValues) {
    // With only two arguments the four switches take their defaults, which the checks below show
    // to be false.
    AppSettings::activateGameType(38, 160);
    EXPECT_EQ(AppSettings::ACTIVE_GAME_TYPE, 38);
    EXPECT_EQ(AppSettings::GAME_MODE, 160);
    EXPECT_FALSE(AppSettings::USE_MULTI_BOARD_INPUT);
    EXPECT_FALSE(AppSettings::SHOW_MATH_LOCALIZATION_ON_INFO_VIEW);
    EXPECT_FALSE(AppSettings::SHOW_DIVISION_MATH_LOCALIZATION);
    EXPECT_FALSE(AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW);
    // All four switches are passed as true, so each has to reach its own setting.
    AppSettings::activateGameType(22, 42, true, true, true, true);
    EXPECT_TRUE(AppSettings::USE_MULTI_BOARD_INPUT);
    EXPECT_TRUE(AppSettings::SHOW_MATH_LOCALIZATION_ON_INFO_VIEW);
    EXPECT_TRUE(AppSettings::SHOW_DIVISION_MATH_LOCALIZATION);
    EXPECT_TRUE(AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW);
    // Leaving the switches out again turns the four flags off, because the call writes them every
    // time and does not keep earlier values.
    AppSettings::activateGameType(1, 0);
}

TEST(AppSettingsBuild, BundleModeNeeds32StarsAndScreenshotsGoToAWritableFolder) {
    // enableBundleMode overwrites the star count as well as the mode flag, so both are saved here
    // and written back by hand.
    int stars = AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON;
    bool bundle = AppSettings::BUNDLE_MODE;
    AppSettings::enableBundleMode();
    EXPECT_TRUE(AppSettings::BUNDLE_MODE);
    EXPECT_EQ(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON, 32);
    AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON = stars;
    AppSettings::BUNDLE_MODE = bundle;

    AppSettings::enableScreenShots();
    EXPECT_TRUE(AppSettings::ENABLE_SCREEN_SHOTS);
    // A colon would mean a scheme prefix or a drive letter; the default path must be a plain
    // folder path.
    EXPECT_EQ(AppSettings::SCREEN_SHOT_PATH.find(':'), std::string::npos) << AppSettings::SCREEN_SHOT_PATH;
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the path starts with the user data folder.
    EXPECT_EQ(AppSettings::SCREEN_SHOT_PATH.rfind(pf::sys::userDataFolder(), 0), 0u) << AppSettings::SCREEN_SHOT_PATH;
    // A folder given by the caller replaces the default and is stored unchanged, with its trailing
    // slash.
    AppSettings::enableScreenShots("/tmp/shots/");
    EXPECT_EQ(AppSettings::SCREEN_SHOT_PATH, "/tmp/shots/");
    AppSettings::ENABLE_SCREEN_SHOTS = false;
    AppSettings::SCREEN_SHOT_PATH = "";
}

TEST(AppSettingsColours, DerivedColoursAreHeldWithinEachChannel) {
    // The offset is added before the multiplier is applied, then the channel is held to 0..255 and
    // its fraction dropped. In the third case red is 6 + 300 = 306, held at 255, and blue is 205 -
    // 300 = -95, held at 0, which gives 0xFF9B00.
    struct Case {
        uint32_t source;
        double rm, gm, bm, ro, go, bo;
        uint32_t expected;
    } cases[] = {
        {0xFFF8EE, 2, 2, 2, 0, 0, 0, 0xFFFFFF},
        {0xCD9B06, 0.5, 0.5, 0.5, 0, 0, 0, 0x664D03},  // 205 -> 102, 155 -> 77, 6 -> 3
        {0x069BCD, 1, 1, 1, 300, 0, -300, 0xFF9B00},
        {0x102030, 1, 1, 1, 0, 0, 0, 0x102030},
        {0x808080, 2, 1, 0.5, -100, 10, 1, 0x388A40},  // (128-100)*2=56, 138, 64.5 -> 64
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppSettings::deriveColor(c.source, c.rm, c.gm, c.bm, c.ro, c.go, c.bo), c.expected)
            << std::hex << c.source;

    // These two are the sources that the auxiliary colours are derived from, so they are saved
    // before the test replaces them.
    uint32_t bg = AppSettings::DESIGN_MAIN_BG_COLOR, button = AppSettings::DESIGN_BUTTON_COLOR;
    AppSettings::DESIGN_MAIN_BG_COLOR = 0xFFF8EE;
    // The auxiliary button colour comes from the main background: doubling 0xFFF8EE pushes each
    // channel past 255, so the result is white.
    AppSettings::setAuxiliaryButtonColor(2, 2, 2);
    EXPECT_EQ(AppSettings::DESIGN_AUXILIARY_BUTTON_COLOR, 0xFFFFFFu);
    AppSettings::DESIGN_BUTTON_COLOR = 0xCD9B06;
    // The pressed colour is derived from the button colour instead, so DESIGN_BUTTON_COLOR has to
    // be set before this call.
    AppSettings::setAuxiliaryButtonDownColor(0.5, 0.5, 0.5);
    EXPECT_EQ(AppSettings::DESIGN_AUXILIARY_BUTTON_DOWN_COLOR, 0x664D03u);
    AppSettings::DESIGN_MAIN_BG_COLOR = bg;
    AppSettings::DESIGN_BUTTON_COLOR = button;
}

TEST(AppSettingsColours, MultiAppBorderIsTwoThirdsOfEachChannel) {
    uint32_t button = AppSettings::DESIGN_BUTTON_COLOR, down = AppSettings::DESIGN_BUTTON_DOWN_COLOR;
    AppSettings::DESIGN_BUTTON_COLOR = 0xFF9B00;
    AppSettings::DESIGN_BUTTON_DOWN_COLOR = 0x03FF9B;
    // The borders are worked out during this call from the button colours as they are at that
    // moment, so the colours must be set first. The last argument switches scrolling on.
    AppSettings::enableMultiAppBundle("App", 30, -10, 5, true);
    EXPECT_EQ(AppSettings::DESIGN_SIDE_BUTTON_BORDER, 0xAA6700u);         // 255 -> 170, 155 -> 103
    EXPECT_EQ(AppSettings::DESIGN_SIDE_BUTTON_ACTIVE_BORDER, 0x02AA67u);  // 3 -> 2
    EXPECT_TRUE(AppSettings::MULTI_APP_BUNDLE);
    EXPECT_TRUE(AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING);
    EXPECT_EQ(AppSettings::APP1_BUTTON_TITLE, "App");
    // A negative leading has to be stored as it is, without being held at zero.
    EXPECT_EQ(AppSettings::APP1_BUTTON_FONT_LEADING, -10);
    // Both flags go off again so that later tests do not run as a multi-app bundle.
    AppSettings::MULTI_APP_BUNDLE = false;
    AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING = false;
    AppSettings::DESIGN_BUTTON_COLOR = button;
    AppSettings::DESIGN_BUTTON_DOWN_COLOR = down;
}

TEST(AppSettingsColours, BackgroundAndButtonColoursFanOut) {
    // Three arguments fill ten settings: the first goes to two, the second to six and the third to
    // two.
    AppSettings::setBackgroundAndMainButtonColors(0xFEFAEC, 0x07689F, 0xFF7E67);
    for (uint32_t c : {AppSettings::DESIGN_MAIN_BG_COLOR, AppSettings::DESIGN_BUTTON_TEXT_COLOR}) EXPECT_EQ(c, 0xFEFAECu);
    for (uint32_t c : {AppSettings::DESIGN_BUTTON_COLOR, AppSettings::DESIGN_MULTIAPP_BUTTON_COLOR,
                       AppSettings::DESIGN_BUTTON_BORDER_COLOR, AppSettings::DESIGN_NEW_SLING_COLOR,
                       AppSettings::DESIGN_SPLIT_BUTTON_COLOR, AppSettings::DESIGN_SPLIT_BUTTON_BORDER_COLOR})
        EXPECT_EQ(c, 0x07689Fu);
    for (uint32_t c : {AppSettings::DESIGN_BUTTON_DOWN_COLOR, AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR})
        EXPECT_EQ(c, 0xFF7E67u);
    // Without arguments the call writes its default colours, which also undoes the palette set
    // above.
    AppSettings::setBackgroundAndMainButtonColors();
    EXPECT_EQ(AppSettings::DESIGN_BUTTON_COLOR, 0x069BCDu);
}

TEST(AppSettingsApps, AdditionalAppsOnlyTwoToTwentyOne) {
    // Numbers outside 2 to 21 are ignored. The values just outside both ends are tried, and the
    // title of app 1 must not have picked up the text meant for number 1.
    AppSettings::enableAdditionalApp(1, "one", 10, 0, 0);
    AppSettings::enableAdditionalApp(22, "many", 10, 0, 0);
    EXPECT_EQ(AppSettings::APP1_BUTTON_TITLE.find("one"), std::string::npos);
    AppSettings::enableAdditionalApp(21, "last", 28, -5, 3);
    EXPECT_TRUE(AppSettings::APP21_ENABLED);
    EXPECT_EQ(AppSettings::APP21_BUTTON_TITLE, "last");
    EXPECT_EQ(AppSettings::APP21_BUTTON_FONT_SIZE, 28);
    EXPECT_EQ(AppSettings::APP21_BUTTON_TITLE_X_ADJUSTMENT, 3);
    // The neighbouring slot stays off, so number 21 was not written one place too low.
    EXPECT_FALSE(AppSettings::APP20_ENABLED);
    AppSettings::APP21_ENABLED = false;
    // The first app's storage name carries no number; from the second on, the number is appended.
    EXPECT_EQ(*AppSettings::configSharedObjectName(1), "appData");
    EXPECT_EQ(*AppSettings::configSharedObjectName(2), "appData2");
    EXPECT_EQ(AppSettings::CONFIG21_SHARED_OBJECT_NAME, "appData21");
    // Past the last app the result is a null pointer, so a caller with an unchecked number has to
    // test it before reading the name.
    EXPECT_EQ(AppSettings::configSharedObjectName(22), nullptr);
}

// ------------------------------------------------------------ range and type model

class RangeModelTest : public ::testing::Test {
protected:
    // The range and type settings are static, so each test starts from a fresh model whatever ran
    // before it.
    void SetUp() override { AppSettings::initTaskTypesAndRanges(); }
    void TearDown() override {
        AppSettings::initTaskTypesAndRanges();
        AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW = false;
        // A test may have pointed mApp at an application object that it owns itself. That object
        // is gone once the test body ends, so the pointer is cleared.
        AppSettings::mApp = nullptr;
    }
    // Counts the slots that are switched on, independently of NUMBER_OF_RANGES; the two differ
    // once more ranges are added than there are slots.
    static int offeredRanges() {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += *AppSettings::useRange(i) ? 1 : 0;
        return n;
    }
};

TEST_F(RangeModelTest, ResetHidesBothRows) {
    EXPECT_TRUE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    EXPECT_TRUE(AppSettings::HIDE_TASK_TYPE_BUTTONS);
    EXPECT_EQ(offeredRanges(), 0);
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 0);
    EXPECT_EQ(AppSettings::RANGE_BUTTON_WIDTH, 138);
    EXPECT_EQ(AppSettings::TYPE_BUTTON_WIDTH, 172);
    EXPECT_FALSE(AppSettings::TYPE_BUTTON_AUTO_WIDTH);
    // Registering types shows the type row only. The range row stays hidden until a range is
    // added.
    AppSettings::setTaskTypes(true, true, true, true);
    EXPECT_TRUE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    EXPECT_FALSE(AppSettings::HIDE_TASK_TYPE_BUTTONS);
    EXPECT_EQ(AppSettings::NUMBER_OF_TASK_TYPES, 4);
}

TEST_F(RangeModelTest, IntRangesReplaceTheFirstPercentAndAFullRowStoresNothing) {
    // The number goes into the title in place of the percent sign and is also kept by itself as
    // the integer value of the slot.
    AppSettings::addSimpleIntRange("1 ... %", 45, 10);
    AppSettings::addSimpleIntRange("%", 40, 99);
    // Only the first percent sign is replaced: with 7, "% to %" becomes "7 to %".
    AppSettings::addSimpleIntRange("% to %", 40, 7);
    EXPECT_EQ(AppSettings::RANGE_1_TITLE, "1 ... 10");
    EXPECT_EQ(AppSettings::RANGE_1_INT_VALUE, 10);
    EXPECT_EQ(AppSettings::RANGE_1_FONT_SIZE, 45);
    EXPECT_EQ(AppSettings::RANGE_2_TITLE, "99");
    EXPECT_EQ(AppSettings::RANGE_3_TITLE, "7 to %");
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 3);
    EXPECT_EQ(offeredRanges(), 3);
    EXPECT_TRUE(AppSettings::RENDER_SIMPLE_RANGES);
    EXPECT_FALSE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    // Fills slots 4 to 6, so that the next call finds no free one. A decimal range takes its title
    // as given.
    for (int i = 0; i < 3; ++i) AppSettings::addDecimalRange("0,1 ... 9,9", 30);
    EXPECT_EQ(AppSettings::RANGE_6_TITLE, "0,1 ... 9,9");
    AppSettings::addSimpleIntRange("%", 40, 1234);  // a seventh range
    // The counter still goes up for the seventh range while the slots stay at six, so it must not
    // be used as an upper bound for slot numbers.
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 7);
    EXPECT_EQ(offeredRanges(), 6);
    EXPECT_EQ(AppSettings::RANGE_6_TITLE, "0,1 ... 9,9");
    // Looks through the integer value of all six slots, so that 1234 cannot have overwritten an
    // earlier range unnoticed.
    for (int i = 1; i <= 6; ++i) EXPECT_NE(*AppSettings::rangeIntValue(i), 1234);
}

TEST_F(RangeModelTest, SetRangesCountsAndKeepsDrawnFaces) {
    // The first slot is left out on purpose: the count must be the number of switches that are on,
    // 5, and not the highest slot, 6.
    AppSettings::setRanges(false, true, true, true, true, true);
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 5);
    EXPECT_FALSE(AppSettings::USE_RANGE_1);
    EXPECT_TRUE(AppSettings::USE_RANGE_6);
    // Ranges chosen by switches have no titles, so the simple text rendering stays off and the
    // configuration draws the faces.
    EXPECT_FALSE(AppSettings::RENDER_SIMPLE_RANGES);
    // A width of zero, like a call without a width, keeps the current one: 138 for ranges and 172
    // for types.
    AppSettings::setRangeButtonSize(0);
    AppSettings::setTypeButtonSize();
    EXPECT_EQ(AppSettings::RANGE_BUTTON_WIDTH, 138);
    EXPECT_EQ(AppSettings::TYPE_BUTTON_WIDTH, 172);
    AppSettings::setRangeButtonSize(200);
    EXPECT_EQ(AppSettings::RANGE_BUTTON_WIDTH, 200);
    EXPECT_EQ(AppSettings::RANGE_BUTTON_HEIGHT, 80);
}

TEST_F(RangeModelTest, TitlesFollowTheDecimalSignOnlyWhenTheSwitchIsOffered) {
    auto app = Main::createBare();
    // AppSettings gets a plain pointer while this test keeps ownership, so app has to outlive the
    // processTitle calls below.
    AppSettings::mApp = app.get();
    // A title changes only when the switch is offered and the sign is 1. Then the first two commas
    // become points and a third stays, as in "1.1+2.2=3,3".
    struct Case {
        bool offered;
        int decimal;
        const char* title;
        const char* expected;
    } cases[] = {
        {true, 1, "0,01 ... 9,99", "0.01 ... 9.99"},
        {true, 1, "1,1+2,2=?", "1.1+2.2=?"},
        {true, 1, "1,1+2,2=3,3", "1.1+2.2=3,3"},  // only the first two
        {true, 2, "0,01 ... 9,99", "0,01 ... 9,99"},
        {false, 1, "0,01 ... 9,99", "0,01 ... 9,99"},
    };
    for (const Case& c : cases) {
        AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW = c.offered;
        app->mDecimalLocalization = c.decimal;
        EXPECT_EQ(AppSettings::processTitle(c.title), c.expected) << c.title;
    }
}

TEST_F(RangeModelTest, AutoWidthFacesAreTitleWidthPlusPadding) {
    // Two titles of different length, so the second face needs another width than the first and a
    // stale value would show.
    AppSettings::addSimpleTaskType("a+b=?", 40);
    AppSettings::addSimpleTaskType("a+?=c with more", 40);
    AppSettings::TYPE_BUTTON_AUTO_WIDTH = true;
    for (int n = 1; n <= 2; ++n) {
        // Rendering also writes the measured width to TYPE_BUTTON_WIDTH, which is why the setting
        // is compared after the call.
        auto face = AppSettings::renderTypeButton(n, 2);
        double expected = AppSettings::getTextWidth(*AppSettings::typeTitle(n), 40) + 40;
        EXPECT_DOUBLE_EQ(AppSettings::TYPE_BUTTON_WIDTH, expected);
        ASSERT_EQ(face->graphics.commands().size(), 1u);
        EXPECT_FLOAT_EQ(face->graphics.commands()[0].w, float(expected));
        EXPECT_EQ(face->numChildren(), 1);  // the centred title
    }
    // The shared width stays for the next blank face.
    auto blank = AppSettings::renderDefaultTypeButton(1, 1);
    // A blank face does not measure anything; it takes the width left by the second titled face.
    EXPECT_FLOAT_EQ(blank->graphics.commands()[0].w, float(AppSettings::TYPE_BUTTON_WIDTH));
    EXPECT_EQ(blank->numChildren(), 0);
}

TEST_F(RangeModelTest, FacesOfTheTwoStatesDifferOnlyInFillAndBorder) {
    AppSettings::addDecimalRange("1 ... 10", 40);
    // The second argument picks the state: 2 is the selected face and 1 the normal one.
    auto selected = AppSettings::renderRangeButton(1, 2);
    auto normal = AppSettings::renderRangeButton(1, 1);
    const auto& s = selected->graphics.commands()[0].style;
    const auto& n = normal->graphics.commands()[0].style;
    EXPECT_EQ(s.fillRgb, AppSettings::DESIGN_BUTTON_DOWN_COLOR);
    EXPECT_EQ(s.lineRgb, AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR);
    EXPECT_EQ(n.fillRgb, AppSettings::DESIGN_BUTTON_COLOR);
    EXPECT_EQ(n.lineRgb, AppSettings::DESIGN_BUTTON_BORDER_COLOR);
    EXPECT_FLOAT_EQ(s.lineThickness, float(AppSettings::DESIGN_BUTTON_BORDER_THICKNESS));
    // The corner size of the drawn rectangle comes from the border radius setting.
    EXPECT_FLOAT_EQ(selected->graphics.commands()[0].ew, float(AppSettings::DESIGN_BUTTON_BORDER_RADIUS));
    auto* st = dynamic_cast<pf::TextField*>(selected->getChildAt(0).get());
    auto* nt = dynamic_cast<pf::TextField*>(normal->getChildAt(0).get());
    // Both casts give null if the child is not a text field, so this has to stop the test before
    // the pointers are used.
    ASSERT_TRUE(st && nt);
    EXPECT_EQ(st->defaultTextFormat.color, nt->defaultTextFormat.color);
    EXPECT_EQ(st->text(), "1 ... 10");
}

// A configuration that records which drawn faces it was asked for.
struct RecordingConfig : IAppConfig {
    // One string collects the calls in order, so a single comparison finds missing, extra and
    // swapped calls.
    std::string calls;
    void config() override {}
    void addBundleButtons(SelectionView&) override {}
    void onBundleBtn1Click() override {}
    void onBundleBtn2Click() override {}
    void onBundleBtn3Click() override {}
    void onBundleBtn4Click() override {}
    void onBundleBtn5Click() override {}
    void onBundleBtn6Click() override {}
    void onBundleBtn7Click() override {}
    void onBundleBtn8Click() override {}
    void onBundleBtn9Click() override {}
    void onBundleBtn10Click() override {}
    void onBundleBtn11Click() override {}
    void onBundleBtn12Click() override {}
    void onBundleBtn13Click() override {}
    void onBundleBtn14Click() override {}
    void onBundleBtn15Click() override {}
    void onBundleBtn16Click() override {}
    void onBundleBtn17Click() override {}
    void onBundleBtn18Click() override {}
    void onBundleBtn19Click() override {}
    // Only the last of the numbered handlers records, to show that the dispatch by number reaches
    // its upper end.
    void onBundleBtn20Click() override { calls += "line20 "; }
    void renderRangeButtonText(pf::Sprite&, int range) override { calls += "range" + std::to_string(range) + " "; }
    void renderTypeButtonText(pf::Sprite&, int type) override { calls += "type" + std::to_string(type) + " "; }
};

TEST_F(RangeModelTest, DrawnFacesAreHandedToTheConfiguration) {
    RecordingConfig config;
    IAppConfig* previous = AppSettings::mCurrentAppConfig;
    // The configuration lives on the stack of this test, so the previous pointer has to be put
    // back before the test returns.
    AppSettings::mCurrentAppConfig = &config;
    // Switches are used here instead of titled ranges and types, because faces without titles are
    // the ones passed on to the configuration.
    AppSettings::setRanges(true, true);
    AppSettings::setTaskTypes(true, true);
    AppSettings::renderRangeButton(2, 2);
    AppSettings::renderTypeButton(1);
    config.onBundleBtnClick(20);
    // Number 21 has no handler and must be ignored, so it leaves nothing in the record.
    config.onBundleBtnClick(21);
    EXPECT_EQ(config.calls, "range2 type1 line20 ");
    AppSettings::mCurrentAppConfig = previous;
}

// ------------------------------------------------------------ pictures

pf::BitmapPtr picture(int w, int h, uint32_t argb) {
    // The colour includes its alpha byte, and the pixel data is created with transparency so that
    // this byte is kept.
    return std::make_shared<pf::Bitmap>(std::make_shared<pf::BitmapData>(w, h, true, argb));
}

TEST(AppSettingsPictures, UpdateColorKeepsEveryAlpha) {
    auto img = picture(3, 1, 0xFF112233);
    // One pixel is opaque, one half transparent and one fully transparent; the last must be
    // recoloured too, although nothing of it is visible.
    img->bitmapData->setPixel32(1, 0, 0x80AABBCC);
    img->bitmapData->setPixel32(2, 0, 0x00FFFFFF);
    // Read after the two pixel writes, so the higher version checked at the end can come only from
    // updateColor.
    uint64_t version = img->bitmapData->version();
    AppSettings::updateColor(img, 0x07689F);
    EXPECT_EQ(img->bitmapData->getPixel32(0, 0), 0xFF07689Fu);
    EXPECT_EQ(img->bitmapData->getPixel32(1, 0), 0x8007689Fu);
    EXPECT_EQ(img->bitmapData->getPixel32(2, 0), 0x0007689Fu);
    EXPECT_GT(img->bitmapData->version(), version);
}

TEST(AppSettingsPictures, StacksShareThePixelsOfTheirPictures) {
    auto bottom = picture(100, 50, 0xFF000000);
    auto top = picture(41, 20, 0xFFFFFFFF);
    auto stack = AppSettings::drawOneBitmapOverAnotherSprite(bottom, top);
    ASSERT_EQ(stack->numChildren(), 2);
    auto* b = dynamic_cast<pf::Bitmap*>(stack->getChildAt(0).get());
    auto* t = dynamic_cast<pf::Bitmap*>(stack->getChildAt(1).get());
    ASSERT_TRUE(b && t);
    // The stack holds new bitmaps but the same pixel data, so no pixels are copied.
    EXPECT_EQ(b->bitmapData, bottom->bitmapData);
    EXPECT_EQ(t->bitmapData, top->bitmapData);
    EXPECT_TRUE(b->smoothing && t->smoothing);
    // The top picture is centred: (100 - 41) / 2 = 29.5, which becomes 29, and (50 - 20) / 2 = 15.
    EXPECT_EQ(t->x, 29);
    EXPECT_EQ(t->y, 15);
    // Recolouring the original after stacking must show in the stack, which is the visible effect
    // of the shared pixels.
    AppSettings::updateColor(top, 0xFF0000);
    EXPECT_EQ(t->bitmapData->getPixel32(0, 0), 0xFFFF0000u);

    // The offset is added to the centred position: 29 + 7 = 36.
    EXPECT_EQ(AppSettings::drawOneBitmapOverAnotherSprite(bottom, top, 7)->getChildAt(1)->x, 36);
    // A top picture wider than the bottom one sticks out on the left: (10 - 31) / 2 = -10.5, cut
    // toward zero to -10 and not down to -11.
    EXPECT_EQ(AppSettings::drawOneBitmapOverAnotherSprite(picture(10, 10, 0), picture(31, 10, 0))->getChildAt(1)->x,
              -10);

    auto two = AppSettings::drawTwoBitmapsOverAnotherSprite(picture(300, 100, 0), picture(40, 40, 0),
                                                            picture(20, 20, 0), -93, 0, 97, 1);
    ASSERT_EQ(two->numChildren(), 3);
    EXPECT_EQ(two->getChildAt(1)->x, 37);   // 130 - 93
    EXPECT_EQ(two->getChildAt(2)->x, 237);  // 140 + 97
    // Each top picture has its own pair of offsets: (100 - 20) / 2 = 40, plus 1.
    EXPECT_EQ(two->getChildAt(2)->y, 41);
}

TEST(AppSettingsPictures, TopPositionsDropFractionsTowardZero) {
    // The fraction is dropped after the offset is added. In the last case x is 29.5 + 0.4 = 29.9,
    // which gives 29 where rounding would give 30, and y is 15 - 0.6 = 14.4, which gives 14.
    struct Case {
        double bw, bh, tw, th, ox, oy;
        float x, y;
    } cases[] = {
        {100, 50, 41, 20, 0, 0, 29, 15},
        {100, 50, 41, 20, 7, 0, 36, 15},
        {10, 10, 31, 10, 0, 0, -10, 0},
        {100.9, 50.9, 41.9, 20.9, 0.4, -0.6, 29, 14},
    };
    for (const Case& c : cases) {
        pf::Point p = AppSettings::topImagePosition(c.bw, c.bh, c.tw, c.th, c.ox, c.oy);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

// ------------------------------------------------------------ text

TEST(AppSettingsText, TextWidthTouchesOnlyTheSize) {
    // A recognisable colour is put into the shared format first, to show that measuring a text
    // leaves it alone.
    AppSettings::mTextFormat.color = 0x123456;
    double w = AppSettings::getTextWidth("Brüche", 40);
    EXPECT_GT(w, 0);
    // Measuring writes the requested size into the shared format, so the size found there
    // afterwards is that of the last measurement.
    EXPECT_EQ(AppSettings::mTextFormat.size, 40);
    EXPECT_EQ(AppSettings::mTextFormat.color, 0x123456u);
    EXPECT_GT(AppSettings::getTextWidth("Brüche und mehr", 40), w);
    EXPECT_LT(AppSettings::getTextWidth("Brüche", 20), w);
    EXPECT_EQ(AppSettings::mTextFormat.font, "MainAppFont");
    EXPECT_EQ(AppSettings::mTextFormatRu.font, "MainAppFontRu");
}

TEST(AppSettingsText, DrawnTextsUseTheButtonTextColourAndCentreTheStretchedBox) {
    pf::Sprite face;
    face.graphics.beginFill(0);
    // The drawn rectangle gives the sprite its size of 300 by 80, which the centring needs; it has
    // to exist before the text is added.
    face.graphics.drawRect(0, 0, 300, 80);
    face.graphics.endFill();
    AppSettings::drawCenteredTextOnSprite(face, "a+b=?", 40, 0.5);
    ASSERT_EQ(face.numChildren(), 1);
    auto* tf = dynamic_cast<pf::TextField*>(face.getChildAt(0).get());
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->defaultTextFormat.color, AppSettings::DESIGN_BUTTON_TEXT_COLOR);
    // Unlike measuring, drawing also sets the colour of the shared format.
    EXPECT_EQ(AppSettings::mTextFormat.color, AppSettings::DESIGN_BUTTON_TEXT_COLOR);
    EXPECT_FALSE(tf->selectable);
    EXPECT_FLOAT_EQ(tf->scaleX, 0.5f);
    // The stretched width is what gets centred: a box 100 wide at 0.5 takes up 50 and starts at x
    // = 125. The height is not stretched, so y uses the full box.
    EXPECT_NEAR(tf->x, (300 - tf->boxWidth() * 0.5) / 2, 0.01);
    EXPECT_NEAR(tf->y, (80 - tf->boxHeight()) / 2, 0.01);

    // This variant does no centring; position, size and stretch are used as passed.
    AppSettings::drawTextOnSprite(face, "-", 12, 30, 50, 3);
    auto* bar = dynamic_cast<pf::TextField*>(face.getChildAt(1).get());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->x, 12);
    EXPECT_EQ(bar->y, 30);
    EXPECT_EQ(bar->defaultTextFormat.size, 50);
    EXPECT_FLOAT_EQ(bar->scaleX, 3.f);
}

}  // namespace

// ------------------------------------------------------------ recogniser block

namespace {

// Starts a worker with the two channels and asks it one thing.
pf::Message askOnce(pf::Worker& worker, const pf::Message& request) {
    // The flag gives the direction: false for the channel to the worker and true for the one back
    // to this thread.
    auto toWorker = worker.createMessageChannel(false);
    auto toMain = worker.createMessageChannel(true);
    // The channels are handed over by name before the worker starts, so that it can find them as
    // soon as it runs.
    worker.setSharedProperty("mainToWorker", toWorker);
    worker.setSharedProperty("workerToMain", toMain);
    // ASSERT macros need a function that returns void, so a failed start is only recorded here.
    EXPECT_TRUE(worker.start());
    toWorker->send(request);
    // Blocks until the worker answers; it may be terminated only after that, or the reply could be
    // lost.
    auto reply = toMain->receiveBlocking();
    worker.terminate();
    return reply ? *reply : pf::Message();
}

TEST(AppSettingsRecogniser, ABlockThatDoesNotUnpackLeavesAWorkerThatAnswersNotRecognised) {
    std::string method = AppSettings::COMPRESS_METHOD;
    AppSettings::COMPRESS_METHOD = "lzma";
    // One block is empty and the other is eight bytes that are not packed data, so unpacking fails
    // in both.
    const std::vector<std::vector<uint8_t>> blocks = {{}, {1, 2, 3, 4, 5, 6, 7, 8}};
    for (const auto& block : blocks) {
        // Set to true before each block, so that the false checked below comes from this block and
        // not from the one before.
        AppSettings::RECOGNISER_AVAILABLE = true;
        ::testing::internal::CaptureStderr();
        auto worker = AppSettings::createVCWorker(block);
        ::testing::internal::GetCapturedStderr();
        // A failed unpack still yields a worker, so callers can send requests and wait for answers
        // in the usual way.
        ASSERT_TRUE(worker);
        EXPECT_FALSE(AppSettings::RECOGNISER_AVAILABLE);
        pf::Message areas = pf::Message::array({pf::Message::object({{"strokes", pf::Message::array()}})});
        // The fallback answer has nine entries, like a normal one: 10 twice, then seven times -1.
        EXPECT_EQ(askOnce(*worker, areas), pf::Message::array({10, 10, -1, -1, -1, -1, -1, -1, -1}));
    }
    AppSettings::RECOGNISER_AVAILABLE = true;
    AppSettings::COMPRESS_METHOD = method;
}

TEST(AppSettingsRecogniser, AnUnpackedBlockGoesToTheRecogniserEntry) {
    std::string method = AppSettings::COMPRESS_METHOD;
    AppSettings::COMPRESS_METHOD = "lzma";
    AppSettings::RECOGNISER_AVAILABLE = true;
    // Readable text that packs and unpacks correctly but holds no model.
    const uint8_t raw[] = {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l'};
    auto worker = AppSettings::createVCWorker(pf::compressXz(raw));
    ASSERT_TRUE(worker);
    // Availability depends on the unpacking alone; the content of the block is not judged here.
    EXPECT_TRUE(AppSettings::RECOGNISER_AVAILABLE);
    // Whatever the entry makes of these bytes, a request gets one answer array of nine.
    ::testing::internal::CaptureStderr();
    pf::Message reply = askOnce(*worker, pf::Message::array());
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reply.is_array());
    EXPECT_EQ(reply.size(), 9u);
    AppSettings::COMPRESS_METHOD = method;
}

}  // namespace
