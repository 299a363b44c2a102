/*
 * Checks the catalogue that says, per game mode, which range and task-type buttons exist, how wide
 * they are and what is written on them. Rows and faces are flattened into short strings by the
 * describe overloads, so that a whole declaration can be compared with one literal. The second
 * half sends modes through onButtonClick and reads the result from the static AppSettings fields,
 * which all tests share; a fixture therefore resets them around each test. The last tests render
 * faces into bitmaps and measure the visible pixels, which catches overlaps that the declared
 * coordinates alone would not show.
 */
#include "games/RangeAndTypeButtonRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "utils/GameModes.h"

namespace {

using R = RangeAndTypeButtonRenderer;
using Kind = R::RowDeclaration::Kind;

// Stream formatting drops trailing zeros and rounds to six significant digits, so 180 prints as
// "180" and a float 0.8 as "0.8". std::to_string would give "180.000000" and break the expected
// literals.
std::string num(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// A compact, readable form of one row's declaration.
std::string describe(const R::RowDeclaration& row) {
    // A width of 0 means the row declares none and the button keeps the default width of the
    // model.
    std::string width = row.width == 0 ? "default" : num(row.width);
    switch (row.kind) {
    case Kind::None:
        // A row without buttons should have no width either. If one is set, it shows up in the
        // text instead of being hidden behind the dash.
        return row.width == 0 ? "-" : "width " + width + " only";
    case Kind::Drawn:
        return width + "; drawn " + std::to_string(row.firstButton) + "-" + std::to_string(row.lastButton);
    case Kind::IntTitles: {
        // The template stays unexpanded, with the integers after the colon: template "9 ... %"
        // with 18 and 20 reads "9 ... %" (40): 18 20. The titles made from it are checked later
        // through the model.
        std::string s = width + "; \"" + row.titleTemplate + "\" (" + num(row.fontSize) + "):";
        for (int v : row.ints) s += " " + std::to_string(v);
        return s;
    }
    case Kind::Titles: {
        std::string s = width + ";";
        for (const std::string& t : row.titles) s += " \"" + t + "\"";
        return s + " (" + num(row.fontSize) + ")";
    }
    }
    // Reached only for a kind outside the four enumerators, since each case returns.
    return "?";
}

// Joins scale, range row and type row with bars. A scale of 0 counts as undeclared and prints as a
// dash, so a mode without any declaration reads "- | - | -".
std::string describe(int mode) {
    const R::CatalogueEntry& e = R::catalogueEntry(mode);
    return (e.scale == 0 ? std::string("-") : num(e.scale)) + " | " + describe(e.ranges) + " | " + describe(e.types);
}

// Each literal pins a complete entry. Mode 36, for example, has no scale, four number ranges on
// buttons 180 wide at font size 40, and four titled task types at size 42. A change to any of
// these values in the catalogue has to be repeated here.
TEST(RangeAndTypeCatalogue, SampleRowsOfEveryFamily) {
    struct Case { int mode; const char* row; };
    const Case cases[] = {
        {0, "- | default; drawn 1-6 | default; drawn 1-4"},
        {2, "- | default; drawn 2-6 | default; drawn 1-4"},
        {3, "- | default; drawn 2-6 | default; drawn 1-4"},
        {4, "- | - | -"},
        {8, "- | - | -"},
        {11, "- | - | 180; \"1+2=?\" \"1+?=3\" \"?+1=3\" \"?+?=?\" (45)"},
        {23, "- | 180; \"%\" (40): 10 20 | -"},
        {33, "0.8 | 180; \"%\" (40): 30 50 99 | -"},
        {36, "- | 180; \"%\" (40): 30 50 70 99 | 180; \"16-9=?\" \"16-?=7\" \"?-9=7\" \"?-?=?\" (42)"},
        {39, "0.7 | - | 220; \"300-200=?\" \"300-?=100\" \"?-200=100\" \"?-?=?\" (42)"},
        {55, "- | - | 180; \"3-2=?\" \"3-?=1\" \"?-2=1\" \"?-?=?\" (45)"},
        {58, "0.7 | 180; \"%\" (40): 5000 9999 50000 99999 | -"},
        {64, "0.8 | - | -"},
        {73, "0.9 | - | -"},
        {86, "0.65 | 240; \"0,1 ... 9,9\" \"0,01 ... 9,99\" \"0,001 ... 9,999\" (40) | "
             "172; \"1,1+2,2=?\" \"1,1+?=3,3\" \"?+2,2=3,3\" \"?+?=?\" (42)"},
        {91, "- | - | default; drawn 1-4"},
        {98, "- | 180; \"2 ... %\" (40): 11 20 | -"},
        {105, "- | 180; \"9 ... %\" (40): 18 20 | -"},
        {107, "- | 180; \"11 ... %\" (40): 20 30 | -"},
        {113, "- | 180; \"1 ... %\" (45): 10 20 | -"},
        {118, "- | 180; \"%\" (40): 10 20 | -"},
        {120, "0.8 | 160; \"%\" (40): 10 20 30 50 99 | -"},
        {125, "0.9 | - | 180; drawn 1-4"},
        {129, "0.7 | 180; \"%\" (45): 3000 5000 7000 9999 | -"},
        {138, "0.8 | - | -"},
        {143, "0.65 | 240; \"0,01 ... 9,99\" \"0,001 ... 9,999\" (40) | "
              "180; \"3,3-2,2=?\" \"3,3-?=1,1\" \"?-2,2=1,1\" \"?-?=?\" (42)"},
        {145, "0.7 | 260; \"0,01 ... 9,99\" \"0,001 ... 99,999\" (40) | -"},
        {152, "0.55 | - | -"},
        {160, "0.8 | 180; drawn 1-4 | 180; \"a+b=?\" \"a+?=c\" \"?+b=c\" \"?+?=?\" (42)"},
        {163, "0.6 | 220; drawn 1-2 | 180; \"a-b=?\" \"a-?=c\" \"?-b=c\" \"?-?=?\" (42)"},
        {164, "0.8 | 180; drawn 1-2 | 180; \"a+b=?\" \"a+?=c\" \"?+b=c\" \"?+?=?\" (42)"},
        {168, "0.6 | 220; drawn 1-3 | -"},
        {170, "0.7 | 180; drawn 1-2 | 180; drawn 1-4"},
        {175, "0.7 | 180; drawn 1-2 | -"},
        {179, "- | - | -"},
        {186, "0.7 | 180; drawn 1-4 | -"},
        {187, "0.7 | 220; drawn 1-4 | 180; \"a+b=?\" \"a+?=c\" \"?+b=c\" \"?+?=?\" (42)"},
        {190, "0.7 | 220; drawn 1-4 | 180; \"a-b=?\" \"a-?=c\" \"?-b=c\" \"?-?=?\" (42)"},
        {193, "0.7 | 220; drawn 1-3 | 180; drawn 1-4"},
        {198, "0.7 | 220; \"-10 ... 10\" \"-20 ... 20\" \"-50 ... 50\" \"-100 ... 100\" (40) | 180; drawn 1-4"},
        {199, "0.7 | 240; \"-20 ... 20\" \"-100 ... 100\" \"-1000 ... 1000\" (40) | default; drawn 1-4"},
        {202, "0.55 | 180; \"-10 ... 10\" \"-20 ... 20\" (40) | -"},
        {203, "0.8 | - | -"},
        {210, "- | - | -"},
        {215, "- | 180; \"1 ... %\" (45): 6 10 | -"},
        {226, "- | 180; \"1 ... %\" (45): 10 15 20 | -"},
        {232, "- | 180; \"1 ... %\" (45): 20 50 70 100 | -"},
        {256, "- | 180; \"1 ... %\" (45): 10 12 | -"},
        {257, "- | 180; \"%\" (45): 50 100 | -"},
        {263, "- | - | -"},
        {282, "- | - | -"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.mode), c.row) << "mode " << c.mode;
}

// Expands runs with both ends included: {4, 10} yields seven ids and {13, 13} yields one.
// Overlapping runs would collapse in the set, and the total checked against its size would then
// come out too small.
std::set<int> idsOf(std::initializer_list<std::pair<int, int>> runs) {
    std::set<int> s;
    for (auto [a, b] : runs)
        for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

// Sorts every mode into one of three groups: no entry, scale only, or at least one row of buttons.
// A mode that gains or loses its buttons must be moved between the two lists below.
TEST(RangeAndTypeCatalogue, EntriesScaleOnlyAndEmptyModesCoverEveryModeId) {
    const std::set<int> noEntry = idsOf({{4, 10}, {13, 13}, {15, 15}, {17, 21}, {24, 24}, {28, 28}, {40, 40},
                                         {42, 48}, {60, 63}, {68, 72}, {74, 82}, {97, 97}, {178, 185},
                                         {204, 214}, {263, 282}});
    const std::set<int> scaleOnly = idsOf({{152, 152}, {155, 155}, {131, 131}, {156, 156}, {158, 158}, {31, 31},
                                           {64, 64}, {67, 67}, {89, 89}, {96, 96}, {124, 124}, {138, 138},
                                           {146, 149}, {159, 159}, {195, 195}, {203, 203}, {73, 73}, {126, 126}});
    int declaring = 0;
    for (const GameModeInfo& m : allGameModes()) {
        const R::CatalogueEntry& e = R::catalogueEntry(m.id);
        // Looks at the kinds alone; a width without buttons does not count as declaring and is
        // caught separately further down.
        const bool declares = e.ranges.kind != Kind::None || e.types.kind != Kind::None;
        if (noEntry.count(m.id)) {
            EXPECT_EQ(describe(m.id), "- | - | -") << m.id;
        } else if (scaleOnly.count(m.id)) {
            EXPECT_NE(e.scale, 0) << m.id;
            EXPECT_FALSE(declares) << m.id;
        } else {
            EXPECT_TRUE(declares) << m.id;
            ++declaring;
        }
        // A width is only ever set together with buttons of that row.
        if (e.ranges.kind == Kind::None) {
            // Together with the check for types, this keeps the "width ... only" form of describe
            // from occurring for a listed mode.
            EXPECT_EQ(e.ranges.width, 0) << m.id;
        }
        if (e.types.kind == Kind::None) {
            EXPECT_EQ(e.types.width, 0) << m.id;
        }
        // Zero is free to mean "not declared" because the real scales lie between 0.55 and 0.9.
        if (e.scale != 0) {
            EXPECT_GE(e.scale, 0.55) << m.id;
            EXPECT_LE(e.scale, 0.9) << m.id;
        }
        // The sum covers both ways of titling a range row, by integers or by full strings. The
        // limits match the highest buttons used here, range 6 and type 4.
        EXPECT_LE(e.ranges.ints.size() + e.ranges.titles.size(), 6u) << m.id;
        EXPECT_LE(e.types.titles.size(), 4u) << m.id;
    }
    // The lists hold 82 and 21 ids, which leaves 179 declaring modes. The sum also fails when a
    // listed id is not among the game modes, which the loop alone would not notice.
    EXPECT_EQ(declaring + noEntry.size() + scaleOnly.size(), 282u);
    // Id 166 is in neither list and has an empty entry, so the loop above can pass only if
    // allGameModes does not contain it. Looking it up still has to give an empty entry, as do ids
    // below and above the range.
    EXPECT_EQ(describe(166), "- | - | -");
    EXPECT_EQ(describe(-1), "- | - | -");
    EXPECT_EQ(describe(283), "- | - | -");
}

// A mode without a face of its own gets the fallback text "Range 3" or "Type 2". A drawn row that
// ends up with this fallback means that a declared button has no artwork.
TEST(RangeAndTypeCatalogue, EveryDrawnButtonHasItsOwnFace) {
    for (const GameModeInfo& m : allGameModes()) {
        const R::CatalogueEntry& e = R::catalogueEntry(m.id);
        if (e.ranges.kind == Kind::Drawn) {
            for (int b = e.ranges.firstButton; b <= e.ranges.lastButton; ++b) {
                auto face = R::rangeFace(m.id, b);
                // Must be an ASSERT, because the next line reads face[0], which is undefined on an
                // empty vector.
                ASSERT_FALSE(face.empty()) << m.id << " range " << b;
                // rfind with position 0 can match only at the start of the text, so this is a
                // prefix test.
                EXPECT_EQ(face[0].text.rfind("Range ", 0), std::string::npos) << m.id << " range " << b;
            }
        }
        if (e.types.kind == Kind::Drawn) {
            for (int b = e.types.firstButton; b <= e.types.lastButton; ++b) {
                // Faces of multiplication and division can differ between the two notations, so
                // both have to exist for every drawn type button.
                for (int notation : {1, 2}) {
                    auto face = R::typeFace(m.id, b, notation);
                    ASSERT_FALSE(face.empty()) << m.id << " type " << b;
                    EXPECT_EQ(face[0].text.rfind("Type ", 0), std::string::npos) << m.id << " type " << b;
                }
            }
        }
    }
}

// --- faces ------------------------------------------------------------------------------------

std::string describe(const std::vector<R::FaceText>& items) {
    std::string s;
    for (const R::FaceText& t : items) {
        if (!s.empty()) s += ", ";
        s += "\"" + t.text + "\"";
        // Centred texts print no coordinates, so their x and y are not compared by these tests.
        if (t.centred)
            s += " centred";
        else
            s += " (" + num(t.x) + "," + num(t.y) + ")";
        s += " " + num(t.size);
        // The horizontal stretch is printed only when it differs from 1; it marks the "-" glyphs
        // that serve as fraction bars or as dots.
        if (t.scaleX != 1) s += " x" + num(t.scaleX);
    }
    return s;
}

// A fraction is stacked from three texts: numerator at y -16, a "-" stretched into a bar at y 1,
// and denominator at y 22. For mode 160, button 1, this spells 1/10 ... 9/10. The last cases cover
// the edges: a button beyond those of a known family gives an empty face, a mode without range
// faces gives the fallback, and mode 3 answers for button 1 although its row starts at 2.
TEST(RangeAndTypeFaces, FractionRangeLayouts) {
    struct Case { int mode; int button; const char* face; };
    const Case cases[] = {
        {160, 1, "\"1\" (41,-16) 44, \"-\" (19,1) 44 x3.5, \"10\" (32,22) 44, \"...\" (72,-9) 44, "
                 "\"9\" (114,-16) 44, \"-\" (95,1) 44 x3.5, \"10\" (107,22) 44"},
        {187, 4, "\"1\" (24,-16) 44, \"-\" (-13,1) 44 x6, \"100\" (11,22) 44, \"...\" (73,-9) 44, "
                 "\"99\" (106,4) 44, \"99\" (158,-16) 44, \"-\" (127,1) 44 x6, \"100\" (151,22) 44"},
        {175, 1, "\"1\" (41,-16) 44, \"-\" (19,1) 44 x3.5, \"6\" (37,22) 44, \"...\" (73,-9) 44, "
                 "\"5\" (117,-16) 44, \"-\" (98,1) 44 x3.5, \"6\" (114,22) 44"},
        {175, 2, "\"1\" (42,-16) 44, \"-\" (20,1) 44 x3.5, \"10\" (33,22) 44, \"...\" (73,-9) 44, "
                 "\"9\" (115,-16) 44, \"-\" (96,1) 44 x3.5, \"10\" (108,22) 44"},
        {186, 3, "\"1\" (39,-16) 44, \"-\" (10,1) 44 x4.2, \"50\" (26,22) 44, \"...\" (73,-9) 44, "
                 "\"49\" (107,-16) 44, \"-\" (92,1) 44 x4.2, \"50\" (108,22) 44"},
        {164, 2, "\"1\" (41,-16) 44, \"-\" (14,1) 44 x4, \"20\" (28,22) 44, \"...\" (75,-9) 44, "
                 "\"19\" (111,-16) 44, \"-\" (94,1) 44 x4, \"20\" (108,22) 44"},
        {192, 1, "\"1\" (51,-16) 44, \"-\" (29,1) 44 x3.5, \"6\" (47,22) 44, \"...\" (83,-9) 44, "
                 "\"5\" (116,4) 44, \"5\" (147,-16) 44, \"-\" (128,1) 44 x3.5, \"6\" (144,22) 44"},
        {139, 2, "\"1\" (33,-16) 44, \"-\" (6,1) 44 x4, \"20\" (20,22) 44, \"...\" (67,-9) 44, "
                 "\"19\" (100,4) 44, \"19\" (138,-16) 44, \"-\" (121,1) 44 x4, \"20\" (135,22) 44"},
        {134, 3, ""},
        {175, 4, ""},
        {0, 6, "\"1000\" centred 60"},
        {3, 1, "\"10\" centred 60"},
        {1, 7, ""},
        {4, 3, "\"Range 3\" centred 40"},
        {138, 1, "\"Range 1\" centred 40"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(R::rangeFace(c.mode, c.button)), c.face) << c.mode << "/" << c.button;
}

// Notation 1 writes the times and division signs. The other notation writes division as a colon
// and leaves a gap for multiplication, into which a second text, a "-" squeezed to about a third
// or two fifths of its width, is placed as the dot. Additions and subtractions (modes 0 and 1)
// read the same in both.
TEST(RangeAndTypeFaces, TaskTypeFacesFollowTheNotation) {
    struct Case { int mode; int button; int notation; const char* face; };
    const Case cases[] = {
        {0, 3, 1, "\"?+2=3\" centred 60"},
        {0, 3, 2, "\"?+2=3\" centred 60"},
        {1, 4, 2, "\"?-?=?\" centred 60"},
        {2, 1, 1, "\"2\u00D73=?\" centred 60"},
        {2, 1, 2, "\"2 3=?\" centred 60, \"-\" (58,-18) 74 x0.31"},
        {2, 3, 2, "\"? 3=6\" centred 60, \"-\" (50,-18) 74 x0.31"},
        {3, 1, 1, "\"6\u00F73=?\" centred 45"},
        {3, 1, 2, "\"6:3=?\" centred 45"},
        {125, 2, 2, "\"6:?=2\" centred 45"},
        {90, 2, 2, "\"3 ?=6\" centred 45, \"-\" (65,6) 45 x0.42"},
        {91, 3, 1, "\"?\u00D72=6\" centred 45"},
        {170, 2, 2, "\"a ?=c\" centred 45, \"-\" (71,6) 45 x0.42"},
        {198, 4, 2, "\"? ?=?\" centred 45, \"-\" (69,6) 45 x0.42"},
        {199, 2, 1, "\"a\u00F7?=c\" centred 45"},
        {193, 3, 2, "\"?:b=c\" centred 45"},
        {191, 1, 0, "\"a b=?\" centred 45, \"-\" (69,6) 45 x0.42"},  // any notation but 1 is the dotted one
        // Out-of-range buttons: the fourth face in the dotted families, nothing in the others.
        {90, 0, 2, "\"? ?=?\" centred 45, \"-\" (65,6) 45 x0.42"},
        {170, 5, 1, "\"?\u00D7?=?\" centred 45"},
        {3, 5, 1, ""},
        {0, 0, 1, ""},
        {176, 6, 2, ""},
        {4, 2, 1, "\"Type 2\" centred 50"},
        {160, 1, 2, "\"Type 1\" centred 50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(R::typeFace(c.mode, c.button, c.notation)), c.face)
            << c.mode << "/" << c.button << "/" << c.notation;
}

}  // namespace

// --- through the range and type model -----------------------------------------------------------

#include "AppSettings.h"
#include "platform/Display.h"

namespace {

// AppSettings is static, so whatever a click writes would leak into later tests. The fixture
// starts each test from the defaults and puts the previous mode and game type back afterwards.
class CatalogueThroughModel : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedMode = AppSettings::GAME_MODE;
        mSavedType = AppSettings::ACTIVE_GAME_TYPE;
        AppSettings::initTaskTypesAndRanges();
        // Set explicitly so that a mode without a declared scale can be recognised by the 1 still
        // standing after the click.
        AppSettings::REDUCED_RENDERING_SCALE = 1;
    }
    void TearDown() override {
        AppSettings::initTaskTypesAndRanges();
        AppSettings::REDUCED_RENDERING_SCALE = 1;
        // Restored last, so that nothing the reset above may do to these two fields survives.
        AppSettings::GAME_MODE = mSavedMode;
        AppSettings::ACTIVE_GAME_TYPE = mSavedType;
    }
    int mSavedMode = 0, mSavedType = 1;
    RangeAndTypeButtonRenderer mCatalogue;
};

// Mode 160 mixes the kinds: its ranges are drawn and its types are titles. The two RENDER_SIMPLE
// flags must therefore differ, and four range buttons mean that USE_RANGE_4 is on and USE_RANGE_5
// off.
TEST_F(CatalogueThroughModel, DrawnRangesAndTitledTypes) {
    mCatalogue.onButtonClick(38, 160, false, false, false, true);
    EXPECT_EQ(AppSettings::ACTIVE_GAME_TYPE, 38);
    EXPECT_EQ(AppSettings::GAME_MODE, 160);
    EXPECT_TRUE(AppSettings::USE_MULTI_BOARD_INPUT);
    EXPECT_DOUBLE_EQ(AppSettings::REDUCED_RENDERING_SCALE, 0.8);
    EXPECT_FALSE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    EXPECT_FALSE(AppSettings::RENDER_SIMPLE_RANGES);
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 4);
    EXPECT_TRUE(AppSettings::USE_RANGE_4);
    EXPECT_FALSE(AppSettings::USE_RANGE_5);
    EXPECT_DOUBLE_EQ(AppSettings::RANGE_BUTTON_WIDTH, 180);
    EXPECT_TRUE(AppSettings::RENDER_SIMPLE_TYPES);
    EXPECT_EQ(AppSettings::NUMBER_OF_TASK_TYPES, 4);
    EXPECT_EQ(AppSettings::TYPE_1_TITLE, "a+b=?");
    EXPECT_EQ(AppSettings::TYPE_4_TITLE, "?+?=?");
    EXPECT_DOUBLE_EQ(AppSettings::TYPE_2_FONT_SIZE, 42);
    EXPECT_DOUBLE_EQ(AppSettings::TYPE_BUTTON_WIDTH, 180);
}

// Integer ranges must arrive twice, as the title on the button and as the number itself. Mode 120
// lists 10 20 30 50 99, so range 5 has the title "99" and the value 99.
TEST_F(CatalogueThroughModel, IntegerRangesReachTheModel) {
    mCatalogue.onButtonClick(21, 120);
    EXPECT_DOUBLE_EQ(AppSettings::REDUCED_RENDERING_SCALE, 0.8);
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 5);
    EXPECT_EQ(AppSettings::RANGE_1_TITLE, "10");
    EXPECT_EQ(AppSettings::RANGE_5_TITLE, "99");
    EXPECT_EQ(AppSettings::RANGE_5_INT_VALUE, 99);
    EXPECT_DOUBLE_EQ(AppSettings::RANGE_3_FONT_SIZE, 40);
    EXPECT_DOUBLE_EQ(AppSettings::RANGE_BUTTON_WIDTH, 160);
    EXPECT_TRUE(AppSettings::HIDE_TASK_TYPE_BUTTONS);

    // Without this reset, values of the previous click could satisfy the checks for the next mode.
    AppSettings::initTaskTypesAndRanges();
    mCatalogue.onButtonClick(29, 105);
    // The template "9 ... %" has its percent sign replaced by 18 and 20. The integer value is just
    // the inserted number, so range 2 is titled "9 ... 20" but holds 20.
    EXPECT_EQ(AppSettings::RANGE_1_TITLE, "9 ... 18");
    EXPECT_EQ(AppSettings::RANGE_2_TITLE, "9 ... 20");
    EXPECT_EQ(AppSettings::RANGE_2_INT_VALUE, 20);
}

// A click must set mode and game type even when there is nothing to choose; the missing rows then
// show up as the HIDE flags.
TEST_F(CatalogueThroughModel, ModesWithoutButtonsStillActivate) {
    mCatalogue.onButtonClick(35, 138);
    EXPECT_DOUBLE_EQ(AppSettings::REDUCED_RENDERING_SCALE, 0.8);
    EXPECT_TRUE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    EXPECT_TRUE(AppSettings::HIDE_TASK_TYPE_BUTTONS);

    AppSettings::initTaskTypesAndRanges();
    AppSettings::REDUCED_RENDERING_SCALE = 1;
    mCatalogue.onButtonClick(7, 4);  // the game type passes unchanged, whatever the mode
    EXPECT_EQ(AppSettings::ACTIVE_GAME_TYPE, 7);
    EXPECT_EQ(AppSettings::GAME_MODE, 4);
    EXPECT_DOUBLE_EQ(AppSettings::REDUCED_RENDERING_SCALE, 1);
    EXPECT_TRUE(AppSettings::HIDE_TASK_RANGE_BUTTONS);
    // 138 and 172 are the default widths of range and type buttons, which apply when a row
    // declares none. Mode 2 below has buttons but no widths and must end up with the same numbers.
    EXPECT_DOUBLE_EQ(AppSettings::RANGE_BUTTON_WIDTH, 138);
    EXPECT_DOUBLE_EQ(AppSettings::TYPE_BUTTON_WIDTH, 172);

    AppSettings::initTaskTypesAndRanges();
    // Mode 2 draws ranges 2 to 6, so the count is 5 while the numbering keeps its gap: button 1 is
    // off and button 6 on. Code that loops from 1 to the count would miss the last one.
    mCatalogue.onButtonClick(1, 2);
    EXPECT_EQ(AppSettings::NUMBER_OF_RANGES, 5);
    EXPECT_FALSE(AppSettings::USE_RANGE_1);
    EXPECT_TRUE(AppSettings::USE_RANGE_6);
    EXPECT_EQ(AppSettings::NUMBER_OF_TASK_TYPES, 4);
    EXPECT_DOUBLE_EQ(AppSettings::RANGE_BUTTON_WIDTH, 138);
    EXPECT_DOUBLE_EQ(AppSettings::TYPE_BUTTON_WIDTH, 172);
}

// The glyphs of one face as drawn at a rendering scale: a mask per text, in face units.
struct DrawnFace {
    // width and height are in face units, whereas pad, w, h, the masks and the boxes are in bitmap
    // pixels. A face coordinate u lies at pixel u * scale + pad.
    double scale = 1, width = 0, height = 0;
    int pad = 0, w = 0, h = 0;
    // The three vectors run in parallel, with one entry per text field.
    std::vector<std::string> texts;
    std::vector<std::vector<bool>> masks;
    std::vector<std::array<int, 4>> boxes;  // x0, y0, x1, y1 of each mask's set pixels
};

// Draws each text field into a bitmap of its own, so that overlapping glyphs can still be told
// apart. The button's background is left out because only the text children are drawn.
DrawnFace drawFaceTexts(const pf::Sprite& face, double width, double height, double scale) {
    DrawnFace d;
    d.scale = scale, d.width = width, d.height = height;
    // The border of 20 units keeps overhanging glyphs from being cut off, which would hide the
    // very fault being looked for. At scale 2.134 it is 43 pixels.
    d.pad = int(std::ceil(20 * scale));  // glyphs beyond the edge show too
    d.w = int(std::ceil(width * scale)) + 2 * d.pad;
    d.h = int(std::ceil(height * scale)) + 2 * d.pad;
    for (int i = 0; i < face.numChildren(); ++i) {
        auto tf = std::dynamic_pointer_cast<pf::TextField>(face.getChildAt(i));
        // Children that are not texts are skipped, so an index into the masks need not equal the
        // child index.
        if (!tf) continue;
        pf::BitmapData bmp(d.w, d.h, true, 0);
        // The field's own placement comes first, then the scale, then the shift by the border. The
        // border is already in pixels and must not be scaled again.
        const pf::Matrix m = pf::Matrix::translation(float(d.pad), float(d.pad)) *
                             pf::Matrix::scaling(float(scale), float(scale)) * tf->localMatrix();
        bmp.draw(*tf, &m);
        std::vector<bool> mask(size_t(d.w * d.h));
        // Starts inverted, so the first visible pixel sets all four sides. If there is none, the
        // right side stays at -1, which marks the text as empty.
        std::array<int, 4> box{d.w, d.h, -1, -1};
        const uint32_t* px = bmp.pixels();
        // Alpha is the top byte of a pixel. Only pixels with at least 64 of 255 count, so the
        // faint rim of smoothed glyphs does not register as contact.
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                if ((px[y * d.w + x] >> 24) >= 64) {
                    mask[size_t(y * d.w + x)] = true;
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
                }
        d.texts.push_back(tf->text());
        d.masks.push_back(std::move(mask));
        d.boxes.push_back(box);
    }
    return d;
}

// Empty when every glyph keeps `margin` units inside the face and `gap` units from
// the glyphs of every other text; else what is wrong.
std::string clearanceFault(const DrawnFace& d, double margin, double gap) {
    const double s = d.scale;
    for (size_t i = 0; i < d.masks.size(); ++i) {
        const auto& b = d.boxes[i];
        // A text without visible pixels has an inverted box and can neither reach the edge nor
        // touch anything.
        if (b[2] < 0) continue;
        // Converts pixel centres back to face units. At scale 1 the border is 20, so with a margin
        // of 4 pixel 24 lies at 4.5 and passes, while pixel 23 lies at 3.5 and is reported.
        const double ux0 = (b[0] + 0.5 - d.pad) / s, uy0 = (b[1] + 0.5 - d.pad) / s;
        const double ux1 = (b[2] + 0.5 - d.pad) / s, uy1 = (b[3] + 0.5 - d.pad) / s;
        if (ux0 < margin || ux1 > d.width - margin || uy0 < margin || uy1 > d.height - margin)
            return "\"" + d.texts[i] + "\" reaches the edge: (" + std::to_string(ux0) + ", " + std::to_string(uy0) +
                   ") to (" + std::to_string(ux1) + ", " + std::to_string(uy1) + ")";
    }
    // Rounded up, so the gap is at least one pixel at every scale: a gap of 1 gives 1 pixel at
    // scales 0.6 and 1, and 3 pixels at 2.134.
    const int r = int(std::ceil(gap * s));
    // Contact is symmetric, so each pair is looked at once, with j after i.
    for (size_t i = 0; i < d.masks.size(); ++i)
        for (size_t j = i + 1; j < d.masks.size(); ++j) {
            const auto &a = d.boxes[i], &b = d.boxes[j];
            if (a[2] < 0 || b[2] < 0) continue;
            // Only where the two boxes, grown by the gap, meet.
            const int x0 = std::max(a[0], b[0] - r), x1 = std::min(a[2], b[2] + r);
            // If the boxes are further apart than the gap, a lower bound exceeds its upper bound
            // and the loops below do not run. This keeps the costly pixel search to close
            // neighbours.
            const int y0 = std::max(a[1], b[1] - r), y1 = std::min(a[3], b[3] + r);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    if (!d.masks[i][size_t(y * d.w + x)]) continue;
                    // Searches a square of r pixels to each side, so diagonal neighbours count as
                    // touching too. The clamping keeps the index inside the mask at the bitmap's
                    // borders.
                    for (int yy = std::max(0, y - r); yy <= std::min(d.h - 1, y + r); ++yy)
                        for (int xx = std::max(0, x - r); xx <= std::min(d.w - 1, x + r); ++xx)
                            if (d.masks[j][size_t(yy * d.w + xx)])
                                return "\"" + d.texts[i] + "\" touches \"" + d.texts[j] + "\"";
                }
        }
    return {};
}

// Every drawn range and task-type face of every mode, in both notations, at the
// scales of a small phone, the design size and a large tablet: its glyphs stay
// inside the button and clear of each other.
TEST_F(CatalogueThroughModel, DrawnFacesKeepClearOfTheirEdgesAndOfEachOther) {
    int faces = 0;
    std::set<std::string> seen;
    for (const GameModeInfo& info : allGameModes()) {
        const R::CatalogueEntry& e = R::catalogueEntry(info.id);
        AppSettings::initTaskTypesAndRanges();
        // The click sets the current mode and the button widths. Both are needed below:
        // renderRangeButtonText is given no mode, and the edges are measured against the width in
        // force.
        mCatalogue.onButtonClick(1, info.id);
        for (bool isRange : {true, false}) {
            const R::RowDeclaration& row = isRange ? e.ranges : e.types;
            if (row.kind != Kind::Drawn) continue;
            const double width = isRange ? AppSettings::RANGE_BUTTON_WIDTH : AppSettings::TYPE_BUTTON_WIDTH;
            const double height = isRange ? AppSettings::RANGE_BUTTON_HEIGHT : AppSettings::TYPE_BUTTON_HEIGHT;
            for (int b = row.firstButton; b <= row.lastButton; ++b)
                for (int notation : {1, 2}) {
                    // rangeFace takes no notation, so a second pass would repeat the first.
                    if (isRange && notation == 2) continue;
                    // Many modes share a face: each distinct one is measured once.
                    std::string key = std::to_string(width) + "|" + std::to_string(height);
                    // The button size is part of the key, because the same texts may fit on a wide
                    // button and run over the edge of a narrow one.
                    for (const auto& t : isRange ? R::rangeFace(info.id, b) : R::typeFace(info.id, b, notation))
                        key += "|" + t.text + "@" + std::to_string(t.x) + "," + std::to_string(t.y) + "," +
                               std::to_string(t.size) + "," + std::to_string(t.scaleX) + (t.centred ? "c" : "");
                    if (!seen.insert(key).second) continue;
                    pf::Sprite face;
                    face.graphics.beginFill(0x069BCD);
                    face.graphics.drawRoundRect(0, 0, float(width), float(height), 16);
                    if (isRange) {
                        mCatalogue.renderRangeButtonText(face, b);
                    } else {
                        // Goes through applyFace rather than renderTypeButtonText, which has no
                        // parameter for the notation.
                        R::applyFace(face, R::typeFace(info.id, b, notation));
                    }
                    for (double scale : {0.6, 1.0, 2.134}) {
                        // Asks for 4 units of margin to the edge and 1 unit between texts.
                        const std::string fault = clearanceFault(drawFaceTexts(face, width, height, scale), 4, 1);
                        EXPECT_EQ(fault, "") << "mode " << info.id << (isRange ? " range " : " type ") << b
                                             << " notation " << notation << " at scale " << scale;
                    }
                    ++faces;
                }
        }
    }
    // Guards against a vacuous pass, should no row be of the drawn kind any more.
    EXPECT_GT(faces, 0);
}

// A stacked range keeps its parts in their places: numerator above its bar,
// denominator below, the bar as long as the longer number, the ellipsis between.
TEST_F(CatalogueThroughModel, StackedRangesKeepTheirPartsInOrder) {
    // Set directly, without a click, because rendering a range button takes its mode from here.
    AppSettings::GAME_MODE = 187;
    pf::Sprite face;
    face.graphics.beginFill(0x069BCD);
    face.graphics.drawRoundRect(0, 0, 180, 80, 16);
    mCatalogue.renderRangeButtonText(face, 4);  // 1/100 ... 99 99/100
    // Two fractions of three texts each, the ellipsis and one whole part. The fixed indices below
    // depend on this count and order.
    ASSERT_EQ(face.numChildren(), 8);
    // Measures the visible box of one child in face units. The shift by 100 and 50 leaves room for
    // glyphs that start left of or above the face.
    auto ink = [&](int i) {
        auto tf = std::dynamic_pointer_cast<pf::TextField>(face.getChildAt(i));
        pf::BitmapData bmp(400, 200, true, 0);
        const pf::Matrix m = pf::Matrix::translation(100, 50) * tf->localMatrix();
        bmp.draw(*tf, &m);
        pf::Rectangle r{1e9f, 1e9f, 0, 0};
        float right = -1e9f, bottom = -1e9f;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                if ((bmp.getPixel32(x, y) >> 24) >= 64) {
                    r.x = std::min(r.x, float(x - 100)), r.y = std::min(r.y, float(y - 50));
                    // The far edges are one more than the pixel's position, so the box encloses
                    // whole pixels: a single pixel at x 100 gives left 0, right 1 and width 1.
                    right = std::max(right, float(x - 99)), bottom = std::max(bottom, float(y - 49));
                }
        r.width = right - r.x, r.height = bottom - r.y;
        return r;
    };
    // items: "1", bar, "100", "...", "99" whole, "99", bar, "100"
    for (int f : {0, 5}) {
        // The ink is compared instead of the text boxes, because a text box also includes empty
        // space around the glyphs.
        const pf::Rectangle num = ink(f), bar = ink(f + 1), den = ink(f + 2);
        EXPECT_LT(num.bottom(), bar.y) << f;
        EXPECT_LT(bar.bottom(), den.y) << f;
        EXPECT_LE(bar.x, std::min(num.x, den.x)) << f;
        EXPECT_GE(bar.right(), std::max(num.right(), den.right())) << f;
    }
    // Reads from left to right: first fraction, ellipsis, whole part, last fraction. The bars
    // stand for their fractions because they are at least as wide as both numbers.
    const pf::Rectangle firstBar = ink(1), dots = ink(3), whole = ink(4), lastBar = ink(6);
    EXPECT_LT(firstBar.right(), dots.x);
    EXPECT_LT(dots.right(), whole.x);
    EXPECT_LT(whole.right(), lastBar.x);
    // the ellipsis and the whole part at the height of the bars
    EXPECT_NEAR(dots.y + dots.height / 2, firstBar.y + firstBar.height / 2, 6);
    EXPECT_NEAR(whole.y + whole.height / 2, firstBar.y + firstBar.height / 2, 3);
    // the whole range centred on the face
    EXPECT_NEAR((ink(1).x + ink(6).right()) / 2, 90, 2);

    // The same rendering path for a task type. The expected text is the face of notation 1; with
    // notation 2 typeFace gives "6:3=?" for this button.
    AppSettings::GAME_MODE = 3;
    pf::Sprite typeFace;
    typeFace.graphics.beginFill(0x069BCD);
    typeFace.graphics.drawRoundRect(0, 0, 172, 80, 16);
    mCatalogue.renderTypeButtonText(typeFace, 1);
    ASSERT_EQ(typeFace.numChildren(), 1);
    auto tf = std::dynamic_pointer_cast<pf::TextField>(typeFace.getChildAt(0));
    EXPECT_EQ(tf->text(), "6\u00F73=?");
    // The middle of the text box must fall on 86, half of the 172 units of the face.
    EXPECT_NEAR(tf->x + tf->boxWidth() / 2, 86, 1);  // centred on the face
}

}  // namespace
