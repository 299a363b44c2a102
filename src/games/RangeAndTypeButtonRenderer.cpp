/*
 * Turns a mode id into the level menu's range and task-type buttons, and draws the text on those
 * buttons whose faces are drawn. A click looks up the mode's catalogue row, declares its sizes and
 * buttons through AppSettings and then activates the mode. When a face is painted later, the
 * current GAME_MODE selects a list of text items from separate face tables. Those items are first
 * drawn at the positions in the tables, then stacked fractions and raised dots are moved to fit
 * the pixels actually drawn. A mode with drawn buttons therefore needs entries in both the
 * catalogue and the face tables, or it gets the plain "Range n" and "Type n" texts.
 */
#include "games/RangeAndTypeButtonRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <initializer_list>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Display.h"

namespace {

using Row = RangeAndTypeButtonRenderer::RowDeclaration;
using Entry = RangeAndTypeButtonRenderer::CatalogueEntry;
using FaceText = RangeAndTypeButtonRenderer::FaceText;

constexpr int MODE_COUNT = 283;  // ids 0 to 282

// A row of this kind declares no buttons, and its width of 0 also leaves the button size alone.
Row none() { return {}; }

// Both ends are inclusive. The numbers index the small flag arrays in declareRanges and
// declareTypes, so they must stay within 1 to 6 for ranges and 1 to 4 for task types.
Row drawn(double width, int first, int last) {
    Row r;
    r.kind = Row::Kind::Drawn;
    r.width = width;
    r.firstButton = first;
    r.lastButton = last;
    return r;
}

// Makes one button per value, in list order: "2 ... %" with {11, 20} yields the titles "2 ... 11"
// and "2 ... 20".
Row ints(double width, const char* templ, double fontSize, std::initializer_list<int> values) {
    Row r;
    r.kind = Row::Kind::IntTitles;
    r.width = width;
    r.titleTemplate = templ;
    r.ints = values;
    r.fontSize = fontSize;
    return r;
}

// Copies each title into a std::string, so the row keeps nothing of the list it was given.
Row titles(double width, std::initializer_list<const char*> list, double fontSize) {
    Row r;
    r.kind = Row::Kind::Titles;
    r.width = width;
    for (const char* t : list) r.titles.emplace_back(t);
    r.fontSize = fontSize;
    return r;
}

// The declare functions skip the size call for a width of 0, which is what makes this value mean
// "unchanged".
constexpr double DEFAULT_WIDTH = 0;

// Ids that no call below mentions keep a default Entry, with scale 0 and two rows of kind None,
// and so behave like ids outside the table.
std::array<Entry, MODE_COUNT> buildCatalogue() {
    std::array<Entry, MODE_COUNT> table{};
    // The id is used directly as an array index without a check, so each must be below MODE_COUNT;
    // raise that constant before adding a higher id. Setting an id twice replaces its whole entry,
    // not just one row.
    auto set = [&](std::initializer_list<int> ids, double scale, const Row& ranges, const Row& types) {
        for (int id : ids) table[id] = Entry{scale, ranges, types};
    };
    // Includes both ends, so a run from 108 to 117 fills ten modes.
    auto setRun = [&](int from, int to, double scale, const Row& ranges, const Row& types) {
        for (int id = from; id <= to; ++id) table[id] = Entry{scale, ranges, types};
    };

    // These title lists are shared by several modes below. The order is fixed by button number:
    // result unknown, second operand unknown, first operand unknown, then only the operator shown.
    const auto addAbc = {"a+b=?", "a+?=c", "?+b=c", "?+?=?"};
    const auto subAbc = {"a-b=?", "a-?=c", "?-b=c", "?-?=?"};
    const auto addDecimals = {"1,1+2,2=?", "1,1+?=3,3", "?+2,2=3,3", "?+?=?"};
    const auto subDecimals = {"3,3-2,2=?", "3,3-?=1,1", "?-2,2=1,1", "?-?=?"};
    const auto tenths3 = {"0,1 ... 9,9", "0,01 ... 9,99", "0,001 ... 9,999"};
    const auto tenths2 = {"0,1 ... 9,9", "0,01 ... 9,99"};
    const auto hundredths2 = {"0,01 ... 9,99", "0,001 ... 9,999"};

    set({0, 1}, 0, drawn(DEFAULT_WIDTH, 1, 6), drawn(DEFAULT_WIDTH, 1, 4));
    set({2, 3}, 0, drawn(DEFAULT_WIDTH, 2, 6), drawn(DEFAULT_WIDTH, 1, 4));
    set({11, 12, 26, 27, 29, 30, 49}, 0, none(), titles(180, {"1+2=?", "1+?=3", "?+1=3", "?+?=?"}, 45));
    set({14, 16, 22, 23, 118}, 0, ints(180, "%", 40, {10, 20}), none());
    set({25}, 0, ints(180, "%", 40, {30, 50, 99}), none());
    set({32}, 0, ints(180, "%", 40, {60, 80, 99}), none());
    set({33}, 0.8, ints(180, "%", 40, {30, 50, 99}), none());
    set({34, 41, 50, 52, 54, 57, 119, 122}, 0.7, ints(180, "%", 45, {200, 300, 500, 999}), none());
    set({35, 55}, 0, none(), titles(180, {"3-2=?", "3-?=1", "?-2=1", "?-?=?"}, 45));
    set({36}, 0, ints(180, "%", 40, {30, 50, 70, 99}), titles(180, {"16-9=?", "16-?=7", "?-9=7", "?-?=?"}, 42));
    set({37, 51, 56, 65, 92, 95, 121, 123}, 0.8, ints(180, "%", 45, {30, 50, 70, 99}), none());
    set({38}, 0, none(), titles(180, {"30-20=?", "30-?=10", "?-20=10", "?-?=?"}, 42));
    set({39}, 0.7, none(), titles(220, {"300-200=?", "300-?=100", "?-200=100", "?-?=?"}, 42));
    set({53}, 0.7, ints(180, "%", 45, {2000, 3000, 5000, 9999}), none());
    set({58}, 0.7, ints(180, "%", 40, {5000, 9999, 50000, 99999}), none());
    set({59}, 0.7, ints(180, "%", 45, {100, 200, 500, 999}), none());
    set({66, 93, 127, 128}, 0.8, ints(180, "%", 45, {300, 500, 700, 999}), none());
    set({83, 84, 85, 132, 133}, 0.8, drawn(180, 1, 4), none());
    set({86}, 0.65, titles(240, tenths3, 40), titles(172, addDecimals, 42));
    set({87}, 0.65, titles(240, tenths3, 40), titles(172, subDecimals, 42));
    set({88, 144}, 0.6, titles(240, tenths2, 40), none());
    set({90, 91}, 0, none(), drawn(DEFAULT_WIDTH, 1, 4));
    set({94, 129, 130}, 0.7, ints(180, "%", 45, {3000, 5000, 7000, 9999}), none());
    // Skill builders: subtracting n starts at n + 1.
    set({98}, 0, ints(180, "2 ... %", 40, {11, 20}), none());
    set({99}, 0, ints(180, "3 ... %", 40, {12, 20}), none());
    set({100}, 0, ints(180, "4 ... %", 40, {13, 20}), none());
    set({101}, 0, ints(180, "5 ... %", 40, {14, 20}), none());
    set({102}, 0, ints(180, "6 ... %", 40, {15, 20}), none());
    set({103}, 0, ints(180, "7 ... %", 40, {16, 20}), none());
    set({104}, 0, ints(180, "8 ... %", 40, {17, 20}), none());
    set({105}, 0, ints(180, "9 ... %", 40, {18, 20}), none());
    set({106}, 0, ints(180, "10 ... %", 40, {20, 30}), none());
    set({107}, 0, ints(180, "11 ... %", 40, {20, 30}), none());
    setRun(108, 117, 0, ints(180, "1 ... %", 45, {10, 20}), none());
    set({120}, 0.8, ints(160, "%", 40, {10, 20, 30, 50, 99}), none());
    set({125}, 0.9, none(), drawn(180, 1, 4));
    set({134}, 0.6, drawn(220, 1, 2), none());
    set({135}, 0.7, drawn(220, 1, 2), none());
    set({136, 137}, 0.8, drawn(180, 1, 2), none());
    set({139, 140}, 0.7, drawn(200, 1, 2), none());
    set({141, 175}, 0.7, drawn(180, 1, 2), none());
    set({142, 150}, 0.65, titles(240, hundredths2, 40), titles(180, addDecimals, 42));
    set({143, 151}, 0.65, titles(240, hundredths2, 40), titles(180, subDecimals, 42));
    set({145}, 0.7, titles(260, {"0,01 ... 9,99", "0,001 ... 99,999"}, 40), none());
    set({153, 154, 157}, 0.7, titles(240, tenths2, 40), none());
    set({160}, 0.8, drawn(180, 1, 4), titles(180, addAbc, 42));
    set({161}, 0.8, drawn(180, 1, 4), titles(180, subAbc, 42));
    set({162}, 0.6, drawn(220, 1, 2), titles(180, addAbc, 42));
    set({163}, 0.6, drawn(220, 1, 2), titles(180, subAbc, 42));
    set({164}, 0.8, drawn(180, 1, 2), titles(180, addAbc, 42));
    set({165}, 0.8, drawn(180, 1, 2), titles(180, subAbc, 42));
    set({167, 168}, 0.6, drawn(220, 1, 3), none());
    set({169, 174}, 0.7, drawn(180, 1, 3), none());
    set({170, 176}, 0.7, drawn(180, 1, 2), drawn(180, 1, 4));
    set({171, 172, 173, 177}, 0.7, drawn(220, 1, 3), none());
    set({186}, 0.7, drawn(180, 1, 4), none());
    set({187, 188}, 0.7, drawn(220, 1, 4), titles(180, addAbc, 42));
    set({189, 190}, 0.7, drawn(220, 1, 4), titles(180, subAbc, 42));
    set({191, 193}, 0.7, drawn(220, 1, 3), drawn(180, 1, 4));
    set({192, 194}, 0.7, drawn(220, 1, 4), none());
    set({196}, 0.7, titles(220, {"-10 ... 10", "-20 ... 20", "-100 ... 100", "-1000 ... 1000"}, 40),
        titles(180, addAbc, 42));
    set({197}, 0.7, titles(220, {"-10 ... 10", "-20 ... 20", "-100 ... 100", "-1000 ... 1000"}, 40),
        titles(180, subAbc, 42));
    set({198}, 0.7, titles(220, {"-10 ... 10", "-20 ... 20", "-50 ... 50", "-100 ... 100"}, 40),
        drawn(180, 1, 4));
    set({199}, 0.7, titles(240, {"-20 ... 20", "-100 ... 100", "-1000 ... 1000"}, 40),
        drawn(DEFAULT_WIDTH, 1, 4));
    set({200, 201}, 0.55, titles(220, {"-10 ... 10", "-20 ... 20", "-100 ... 100"}, 40), none());
    set({202}, 0.55, titles(180, {"-10 ... 10", "-20 ... 20"}, 40), none());
    setRun(215, 220, 0, ints(180, "1 ... %", 45, {6, 10}), none());
    setRun(221, 226, 0, ints(180, "1 ... %", 45, {10, 15, 20}), none());
    setRun(227, 232, 0, ints(180, "1 ... %", 45, {20, 50, 70, 100}), none());
    setRun(233, 256, 0, ints(180, "1 ... %", 45, {10, 12}), none());
    setRun(257, 262, 0, ints(180, "%", 45, {50, 100}), none());

    // Wide tasks without any button: only the scale.
    set({152, 155}, 0.55, none(), none());
    set({131, 156, 158}, 0.7, none(), none());
    set({31, 64, 67, 89, 96, 124, 138, 146, 147, 148, 149, 159, 195, 203}, 0.8, none(), none());
    set({73, 126}, 0.9, none(), none());
    return table;
}

// --- range faces ------------------------------------------------------------------------------

// A stacked range 1/d ... n/d or 1/d ... w n/d: offsets of every item from the face's base x.
struct FractionLayout {
    // The lower number of both fractions, which is why a layout can only describe ranges whose two
    // ends share a denominator.
    const char* denominator;
    // For M10 this "9" is used twice, giving the end 9 9/10; for F10 it is only the numerator of
    // 9/10.
    const char* last;  // the last numerator, and the whole part of a mixed end
    // Offsets are in face coordinates before the base is added. F10 on base 23 puts the first
    // numerator at 41, its bar at 19, its denominator at 32 and the dots at 72.
    double first, firstBar, firstDenominator, dots;
    double whole;  // < 0: no whole part
    double lastNumerator, lastBar, lastDenominator;
    // Horizontal stretch that turns a "-" into a fraction bar; the fitting step later replaces it
    // with one computed from the widths of the numbers.
    double barStretch;
};

// Any negative offset would do, since fractionFace tests for whole >= 0; an offset of 0 would
// count as a real whole part.
constexpr double NO_WHOLE = -1;
// The F layouts run from 1/d to n/d, the M layouts from 1/d to a mixed number with a whole part
// before the last fraction.
constexpr FractionLayout F6{"6", "5", 18, -4, 14, 50, NO_WHOLE, 94, 75, 91, 3.5};
constexpr FractionLayout F10{"10", "9", 18, -4, 9, 49, NO_WHOLE, 91, 72, 84, 3.5};
constexpr FractionLayout F20{"20", "19", 22, -5, 9, 56, NO_WHOLE, 92, 75, 89, 4};
constexpr FractionLayout F50{"50", "49", 22, -7, 9, 56, NO_WHOLE, 90, 75, 91, 4.2};
constexpr FractionLayout F100{"100", "99", 30, -15, 9, 69, NO_WHOLE, 109, 79, 104, 6};
constexpr FractionLayout M6{"6", "5", 18, -4, 14, 50, 83, 114, 95, 111, 3.5};
constexpr FractionLayout M10{"10", "9", 18, -4, 9, 50, 83, 114, 95, 107, 3.5};
constexpr FractionLayout M20{"20", "19", 22, -5, 9, 56, 89, 127, 110, 124, 4};
constexpr FractionLayout M50{"50", "49", 22, -7, 9, 56, 89, 132, 117, 133, 4.2};
constexpr FractionLayout M100{"100", "99", 22, -15, 9, 71, 104, 156, 125, 149, 6};

// A null layout marks a button number that has no face in the family; baseX shifts the whole
// layout sideways to suit the button's width.
struct PlacedLayout {
    const FractionLayout* layout = nullptr;
    double baseX = 0;
};
struct FractionFaceFamily {
    std::vector<int> modes;
    // Indexed by button number minus 1.
    std::array<PlacedLayout, 4> buttons;
};

// A mode id belongs in one family only, as the lookup stops at the first match. Each button that
// the catalogue declares as drawn for a mode needs a layout here, otherwise its face stays without
// text.
const FractionFaceFamily FRACTION_FACES[] = {
    {{83, 84, 85, 132, 133, 160, 161, 186}, {{{&F10, 23}, {&F20, 18}, {&F50, 17}, {&F100, 4}}}},
    {{134, 135, 162, 163}, {{{&M20, 21}, {&M100, 2}, {}, {}}}},
    {{136, 137, 141, 164, 165, 170, 176}, {{{&F10, 24}, {&F20, 19}, {}, {}}}},
    {{139, 140}, {{{&M10, 23}, {&M20, 11}, {}, {}}}},
    {{167, 168}, {{{&M10, 34}, {&M20, 21}, {&M100, 2}, {}}}},
    {{169, 174, 175}, {{{&F6, 23}, {&F10, 24}, {&F20, 18}, {}}}},
    {{171, 172, 173, 177, 191, 193}, {{{&M6, 32}, {&M10, 33}, {&M20, 21}, {}}}},
    {{192, 194}, {{{&M6, 33}, {&M10, 33}, {&M20, 21}, {&M50, 17}}}},
    {{187, 188, 189, 190}, {{{&M10, 33}, {&M20, 22}, {&M50, 17}, {&M100, 2}}}},
};

// Null tells rangeFace that the mode has no stacked fractions. The pointer refers to the static
// table, so callers may keep it.
const FractionFaceFamily* fractionFamily(int modeId) {
    for (const FractionFaceFamily& f : FRACTION_FACES)
        for (int m : f.modes)
            if (m == modeId) return &f;
    return nullptr;
}

constexpr double FRACTION_TEXT_SIZE = 44;
// Vertical positions for the first drawing. They remain visible only if fitFractionFace gives up
// because a part is missing.
constexpr double NUMERATOR_Y = -16, BAR_Y = 1, DENOMINATOR_Y = 22, DOTS_Y = -9, WHOLE_Y = 4;

// Lists the parts from left to right and tags each with its role. The fitting step finds the parts
// by role, not by position, but takes its starting text size from the first item.
std::vector<FaceText> fractionFace(const FractionLayout& l, double base) {
    using Role = FaceText::Role;
    auto at = [&](const char* text, double dx, double y, Role role, double stretch = 1) {
        return FaceText{text, FRACTION_TEXT_SIZE, false, base + dx, y, stretch, role};
    };
    std::vector<FaceText> items{
        at("1", l.first, NUMERATOR_Y, Role::FirstNumerator),
        at("-", l.firstBar, BAR_Y, Role::FirstBar, l.barStretch),
        at(l.denominator, l.firstDenominator, DENOMINATOR_Y, Role::FirstDenominator),
        at("...", l.dots, DOTS_Y, Role::Dots),
    };
    // The whole part goes between the dots and the last fraction; without it the list has seven
    // items, with it eight.
    if (l.whole >= 0) items.push_back(at(l.last, l.whole, WHOLE_Y, Role::Whole));
    items.push_back(at(l.last, l.lastNumerator, NUMERATOR_Y, Role::LastNumerator));
    items.push_back(at("-", l.lastBar, BAR_Y, Role::LastBar, l.barStretch));
    items.push_back(at(l.denominator, l.lastDenominator, DENOMINATOR_Y, Role::LastDenominator));
    return items;
}

// The zero position is a placeholder, because applyFace does not pass x and y on for centred
// items; the role stays Plain, so no fitting is triggered by it.
FaceText centred(std::string text, double size) { return FaceText{std::move(text), size, true, 0, 0, 1}; }

// --- task-type faces --------------------------------------------------------------------------

struct RaisedDot {
    // One x per face, since the blank sits elsewhere when an operand is replaced by a question
    // mark. The dot itself is a "-" squeezed horizontally by the stretch.
    std::array<double, 4> x;
    double y, size, stretch;
};
struct TypeFaceFamily {
    std::vector<int> modes;
    double size;
    // The two notations run in parallel: the same index must hold the same task form in both,
    // since typeFace picks the index before it picks the notation.
    std::array<const char*, 4> notation1;
    std::array<const char*, 4> notation2;
    const RaisedDot* dot;            // drawn after the text in notation 2
    bool outOfRangeDrawsFourth;      // button numbers other than 1 to 3 draw the fourth face
};

constexpr RaisedDot DOT_MODE_2{{58, 56, 50, 56}, -18, 74, 0.31};
constexpr RaisedDot DOT_MODES_90_91{{65, 65, 61, 65}, 6, 45, 0.42};
constexpr RaisedDot DOT_LETTERS{{69, 71, 67, 69}, 6, 45, 0.42};

#define TIMES "\u00D7"
#define DIVIDE "\u00F7"

// In families with a dot, the second notation has a blank where the operator belongs. fitRaisedDot
// searches for the first blank in the text, so these strings must not contain another one before
// it.
const TypeFaceFamily TYPE_FACES[] = {
    {{0}, 60, {"1+2=?", "1+?=3", "?+2=3", "?+?=?"}, {"1+2=?", "1+?=3", "?+2=3", "?+?=?"}, nullptr, false},
    {{1}, 60, {"3-2=?", "3-?=1", "?-2=1", "?-?=?"}, {"3-2=?", "3-?=1", "?-2=1", "?-?=?"}, nullptr, false},
    {{2}, 60, {"2" TIMES "3=?", "2" TIMES "?=6", "?" TIMES "3=6", "?" TIMES "?=?"},
     {"2 3=?", "2 ?=6", "? 3=6", "? ?=?"}, &DOT_MODE_2, false},
    {{3, 125}, 45, {"6" DIVIDE "3=?", "6" DIVIDE "?=2", "?" DIVIDE "3=2", "?" DIVIDE "?=?"},
     {"6:3=?", "6:?=2", "?:3=2", "?:?=?"}, nullptr, false},
    {{90, 91}, 45, {"3" TIMES "2=?", "3" TIMES "?=6", "?" TIMES "2=6", "?" TIMES "?=?"},
     {"3 2=?", "3 ?=6", "? 2=6", "? ?=?"}, &DOT_MODES_90_91, true},
    {{170, 191, 198}, 45, {"a" TIMES "b=?", "a" TIMES "?=c", "?" TIMES "b=c", "?" TIMES "?=?"},
     {"a b=?", "a ?=c", "? b=c", "? ?=?"}, &DOT_LETTERS, true},
    {{176, 193, 199}, 45, {"a" DIVIDE "b=?", "a" DIVIDE "?=c", "?" DIVIDE "b=c", "?" DIVIDE "?=?"},
     {"a:b=?", "a:?=c", "?:b=c", "?:?=?"}, nullptr, false},
};

#undef TIMES
#undef DIVIDE

const TypeFaceFamily* typeFamily(int modeId) {
    for (const TypeFaceFamily& f : TYPE_FACES)
        for (int m : f.modes)
            if (m == modeId) return &f;
    return nullptr;
}

}  // namespace

// The table is built once, on the first call, and both statics live until the program ends, so the
// returned reference stays valid.
const RangeAndTypeButtonRenderer::CatalogueEntry& RangeAndTypeButtonRenderer::catalogueEntry(int modeId) {
    static const std::array<Entry, MODE_COUNT> table = buildCatalogue();
    static const Entry empty{};
    return modeId >= 0 && modeId < MODE_COUNT ? table[modeId] : empty;
}

// Tries three sources in turn: plain limits for modes 0 to 3, a stacked fraction, then a generic
// text. For mode 83 and button 2 it returns the F20 layout on base 18, which reads 1/20 ... 19/20.
std::vector<RangeAndTypeButtonRenderer::FaceText> RangeAndTypeButtonRenderer::rangeFace(int modeId, int button) {
    if (modeId >= 0 && modeId <= 3) {
        static const char* const LIMITS[] = {"10", "20", "50", "100", "200", "1000"};
        if (button < 1 || button > 6) return {};
        return {centred(LIMITS[button - 1], 60)};
    }
    if (const FractionFaceFamily* family = fractionFamily(modeId)) {
        if (button < 1 || button > 4) return {};
        const PlacedLayout& placed = family->buttons[button - 1];
        // Mode 134 has two layouts, so button 3 ends here with an empty list, and applyFace then
        // adds no text.
        if (!placed.layout) return {};
        return fractionFace(*placed.layout, placed.baseX);
    }
    return {centred("Range " + std::to_string(button), 40)};
}

// Picks the task form by button and the spelling by notation. Mode 170, button 2, notation 2 gives
// "a ?=c" and a separate dot at x 71; notation 1 gives a single text with the multiplication sign
// and no dot.
std::vector<RangeAndTypeButtonRenderer::FaceText> RangeAndTypeButtonRenderer::typeFace(int modeId, int button,
                                                                                       int mathLocalization) {
    const TypeFaceFamily* family = typeFamily(modeId);
    if (!family) return {centred("Type " + std::to_string(button), 50)};
    int index;
    if (button >= 1 && button <= 3)
        index = button - 1;
    else if (button == 4 || family->outOfRangeDrawsFourth)
        index = 3;
    else
        return {};
    bool usual = mathLocalization == 1;
    std::vector<FaceText> items{centred(usual ? family->notation1[index] : family->notation2[index], family->size)};
    if (!usual && family->dot) {
        const RaisedDot& d = *family->dot;
        // The dot must come second, after its text, because applyFace recognises the pair by that
        // order.
        items.push_back(FaceText{"-", d.size, false, d.x[index], d.y, d.stretch, FaceText::Role::RaisedDot});
    }
    return items;
}

namespace {

// The drawn extent of a text's glyphs in its own (unstretched) units.
struct Ink {
    // The upper bounds are exclusive: ink in columns 3 to 9 gives x0 = 3 and x1 = 10, so the width
    // is 7. All zeros means that nothing was drawn.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// Scans every pixel of the rendered text and counts those with an alpha of at least 64 of 255, so
// faint smoothed edges do not widen the box. A missing bitmap or one without such pixels yields
// the empty Ink.
Ink inkOf(const pf::TextField& tf) {
    Ink ink;
    auto bmp = tf.rasterised();
    if (!bmp) return ink;
    // Starting with the minimum beyond the bitmap and the maximum at -1 lets the first inked pixel
    // set all four bounds; a maximum still at -1 afterwards means no ink.
    int minX = bmp->width(), minY = bmp->height(), maxX = -1, maxY = -1;
    for (int y = 0; y < bmp->height(); ++y)
        for (int x = 0; x < bmp->width(); ++x)
            if ((bmp->getPixel32(x, y) >> 24) >= 64) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return ink;
    return {double(minX), double(minY), double(maxX + 1), double(maxY + 1)};
}

// Moves a text so that its glyphs' left edge lands at x and their vertical middle at midY.
void placeInk(pf::TextField& tf, const Ink& ink, double x, double midY) {
    // The ink offset is measured unstretched and must be scaled before it is subtracted. With x =
    // 20, x0 = 4 and scaleX = 1.5 the field goes to 14, and its ink starts at 14 + 6 = 20.
    tf.x = float(x - ink.x0 * tf.scaleX);
    tf.y = float(midY - (ink.y0 + ink.y1) / 2);
}

// Like placeInk, but aligns the top edge of the ink, which the numbers above and below a bar need.
void placeInkTop(pf::TextField& tf, const Ink& ink, double x, double top) {
    tf.x = float(x - ink.x0 * tf.scaleX);
    tf.y = float(top - ink.y0);
}

using Role = FaceText::Role;
using TextPtr = std::shared_ptr<pf::TextField>;

// A stacked range laid out by its glyphs: each bar a little longer than the
// longer of its numbers, the numbers centred on it, the ellipsis and the whole
// part between the two ends at the bars' height; the whole row centred, and drawn
// smaller where it would not keep its margins.
void fitFractionFace(const std::vector<std::pair<Role, TextPtr>>& items, const pf::Rectangle& faceRect) {
    const double faceW = faceRect.width;
    constexpr double BAR_OVERHANG = 3, ROW_GAP = 3, WHOLE_GAP = 4;
    auto find = [&](Role r) -> TextPtr {
        for (auto& [role, tf] : items)
            if (role == r) return tf;
        return nullptr;
    };
    TextPtr n1 = find(Role::FirstNumerator), b1 = find(Role::FirstBar), d1 = find(Role::FirstDenominator);
    TextPtr dots = find(Role::Dots), whole = find(Role::Whole);
    TextPtr n2 = find(Role::LastNumerator), b2 = find(Role::LastBar), d2 = find(Role::LastDenominator);
    // Only the whole part is optional. If another part is missing, everything stays at the table
    // positions instead of being half rearranged.
    if (!n1 || !b1 || !d1 || !dots || !n2 || !b2 || !d2) return;

    const double midY = faceRect.y + faceRect.height / 2;
    double size = items.front().second->defaultTextFormat.size;
    // One reduction may not be enough, because the gaps and overhangs keep their size while the
    // glyphs shrink; hence up to three reductions before the last layout is accepted.
    for (int attempt = 0; attempt < 4; ++attempt) {
        for (auto& [role, tf] : items) {
            pf::TextFormat f = tf->defaultTextFormat;
            f.size = float(size);
            tf->defaultTextFormat = f;
            tf->setTextFormat(f);
            // Clears the stretch from the first drawing or the previous attempt. A bar without
            // measurable ink keeps this 1, as the division below is then skipped.
            if (role == Role::FirstBar || role == Role::LastBar) tf->scaleX = 1;
        }
        // The row is laid out from 0, so x is also the width used so far; the final shift moves it
        // into the face.
        double x = 0;
        // Places one stacked fraction at x and advances x by its width. With a numerator 20 wide
        // and a denominator 34 wide, the bar is 34 + 2 * 3 = 40 long, the numerator starts at x +
        // 10 and the denominator at x + 3.
        auto fraction = [&](TextPtr& n, TextPtr& b, TextPtr& d) {
            Ink in = inkOf(*n), id = inkOf(*d), ib = inkOf(*b);
            double len = std::max(in.width(), id.width()) + 2 * BAR_OVERHANG;
            if (ib.width() > 0) b->scaleX = float(len / ib.width());
            placeInk(*b, ib, x, midY);
            double barTop = midY - ib.height() / 2, barBottom = midY + ib.height() / 2;
            // Subtracting the numerator's height puts its lower edge, not its top, ROW_GAP above
            // the bar.
            placeInkTop(*n, in, x + (len - in.width()) / 2, barTop - ROW_GAP - in.height());
            placeInkTop(*d, id, x + (len - id.width()) / 2, barBottom + ROW_GAP);
            x += len;
        };
        fraction(n1, b1, d1);
        x += RangeAndTypeButtonRenderer::FACE_GAP;
        Ink idots = inkOf(*dots);
        placeInk(*dots, idots, x, midY);
        x += idots.width() + RangeAndTypeButtonRenderer::FACE_GAP;
        if (whole) {
            Ink iw = inkOf(*whole);
            placeInk(*whole, iw, x, midY);
            x += iw.width() + WHOLE_GAP;
        }
        fraction(n2, b2, d2);

        // A face 180 wide leaves 180 - 2 * 8 = 164 for the row.
        const double room = faceW - 2 * RangeAndTypeButtonRenderer::FACE_MARGIN;
        // The last attempt is taken even if it is still too wide, so the row always gets centred
        // and never stays laid out from 0.
        if (x <= room || attempt == 3) {
            const double shift = faceRect.x + (faceW - x) / 2;
            for (auto& [role, tf] : items) tf->x += float(shift);
            return;
        }
        // Scales by the ratio of room to width and rounds down to a tenth, so rounding cannot
        // enlarge the text: size 36 with a row of 200 in 164 gives 29.52, cut to 29.5.
        size = std::floor(size * room / x * 10) / 10;
    }
}

// The raised dot of the second notation sits in the middle of the gap that the
// blank leaves in the centred text, at the middle height of its glyphs.
void fitRaisedDot(pf::TextField& text, pf::TextField& dot) {
    const std::string& s = text.text();
    const size_t blank = s.find(' ');
    // Without a blank there is no gap to aim for, and the dot keeps its table position.
    if (blank == std::string::npos) return;
    // A scratch field in the same format measures the text up to the blank, then including it; the
    // middle of the two widths is the middle of the blank.
    pf::TextField prefix;
    prefix.defaultTextFormat = text.defaultTextFormat;
    prefix.autoSize = pf::AutoSize::Left;
    prefix.setText(s.substr(0, blank));
    const double before = prefix.textWidth();
    prefix.setText(s.substr(0, blank + 1));
    const double after = prefix.textWidth();
    // The empty columns of the drawn text around the blank's place.
    auto bmp = text.rasterised();
    if (!bmp) return;
    auto emptyColumn = [&](int x) {
        for (int y = 0; y < bmp->height(); ++y)
            if ((bmp->getPixel32(x, y) >> 24) >= 64) return false;
        return true;
    };
    // Adds the margin left of the centred text to the blank's middle. With widths 20 and 28, a box
    // of 160 and a text of 100, this is 24 + 30 = column 54.
    int c = int(std::lround((before + after) / 2 + (text.boxWidth() - text.textWidth()) / 2));
    c = std::clamp(c, 0, bmp->width() - 1);
    // If the estimated column already has ink, the gap is not widened and the dot is centred on
    // that column.
    int left = c, right = c;
    if (emptyColumn(c)) {
        while (left > 0 && emptyColumn(left - 1)) --left;
        while (right < bmp->width() - 1 && emptyColumn(right + 1)) ++right;
    }
    // The + 1 accounts for the width of the last column: empty columns 50 to 59 span 50 to 60, so
    // the middle is 55.
    const double gapMid = text.x + ((left + right + 1) / 2.0) * text.scaleX;
    const Ink it = inkOf(text), id = inkOf(dot);
    // Half the dot's stretched width is subtracted because placeInk takes the left edge;
    // vertically the dot goes to the middle of the text's ink.
    placeInk(dot, id, gapMid - id.width() * dot.scaleX / 2, text.y + (it.y0 + it.y1) / 2);
}

}  // namespace

// Draws all items first and then refits them as a group, since the fitting needs the rendered
// glyphs. The bounds are taken before any text is added, so that the texts cannot influence the
// area they are fitted into.
void RangeAndTypeButtonRenderer::applyFace(pf::Sprite& face, const std::vector<FaceText>& texts) {
    const pf::Rectangle held = face.localBounds();
    // Children already on the face, such as its rounded rectangle, come before this index and are
    // left alone.
    const int first = face.numChildren();
    for (const FaceText& t : texts) {
        const double size = t.size * FACE_TEXT_SCALE;
        if (t.centred)
            AppSettings::drawCenteredTextOnSprite(face, t.text, size, t.scaleX);
        else
            AppSettings::drawTextOnSprite(face, t.text, t.x, t.y, size, t.scaleX);
    }
    // Pairs each item with the child it produced, which relies on every draw call appending
    // exactly one text field in order.
    std::vector<std::pair<Role, TextPtr>> placed;
    for (size_t i = 0; i < texts.size(); ++i)
        if (auto tf = std::dynamic_pointer_cast<pf::TextField>(face.getChildAt(first + int(i))))
            placed.emplace_back(texts[i].role, tf);
    // If any item has no matching text field, the roles cannot be relied on, and the face stays as
    // first drawn.
    if (placed.size() != texts.size()) return;
    bool fraction = false;
    for (auto& [role, tf] : placed) fraction |= role == Role::FirstNumerator;
    if (fraction) fitFractionFace(placed, held);
    if (placed.size() == 2 && placed[1].first == Role::RaisedDot) fitRaisedDot(*placed[0].second, *placed[1].second);
}

// The mode is read at the time of drawing, not when the button was declared, so GAME_MODE must
// already hold the mode whose menu is shown.
void RangeAndTypeButtonRenderer::renderRangeButtonText(pf::Sprite& face, int range) {
    applyFace(face, rangeFace(AppSettings::GAME_MODE, range));
}

void RangeAndTypeButtonRenderer::renderTypeButtonText(pf::Sprite& face, int type) {
    // Falls back to the US notation when no application object exists.
    const int notation = AppSettings::mApp ? AppSettings::mApp->mMathLocalization : AppSettings::LOCALIZATION_US;
    applyFace(face, typeFace(AppSettings::GAME_MODE, type, notation));
}

namespace {

void declareRanges(const Row& row) {
    if (row.width != 0) AppSettings::setRangeButtonSize(row.width);
    switch (row.kind) {
    case Row::Kind::None:
        break;
    case Row::Kind::Drawn: {
        // Index 0 is unused so that button numbers can index directly.
        bool use[7] = {};
        for (int b = row.firstButton; b <= row.lastButton; ++b) use[b] = true;
        AppSettings::setRanges(use[1], use[2], use[3], use[4], use[5], use[6]);
        break;
    }
    case Row::Kind::IntTitles:
        for (int v : row.ints) AppSettings::addSimpleIntRange(row.titleTemplate, row.fontSize, v);
        break;
    case Row::Kind::Titles:
        // All ready-made range titles take this path, including whole-number ones such as "-10 ...
        // 10".
        for (const std::string& t : row.titles) AppSettings::addDecimalRange(t, row.fontSize);
        break;
    }
}

// Mirrors declareRanges for the second row, with four possible buttons instead of six.
void declareTypes(const Row& row) {
    if (row.width != 0) AppSettings::setTypeButtonSize(row.width);
    switch (row.kind) {
    case Row::Kind::None:
    case Row::Kind::IntTitles:  // task types carry no integer
        break;
    case Row::Kind::Drawn: {
        bool use[5] = {};
        for (int b = row.firstButton; b <= row.lastButton; ++b) use[b] = true;
        AppSettings::setTaskTypes(use[1], use[2], use[3], use[4]);
        break;
    }
    case Row::Kind::Titles:
        for (const std::string& t : row.titles) AppSettings::addSimpleTaskType(t, row.fontSize);
        break;
    }
}

}  // namespace

// The catalogue is looked up with `range`; `type` is only passed on to the activation. Buttons are
// added to what the model already holds, so calling this again without clearing it first would mix
// the rows of two modes.
void RangeAndTypeButtonRenderer::onButtonClick(int type, int range, bool showMathLocalization,
                                               bool useDivisionMathLocalization, bool showDecimalLocalization,
                                               bool useMultiBoardInput) {
    const CatalogueEntry& entry = catalogueEntry(range);
    // The scale is shared static state, so a mode with scale 0 runs with whatever value was last
    // set.
    if (entry.scale != 0) AppSettings::REDUCED_RENDERING_SCALE = entry.scale;
    declareRanges(entry.ranges);
    declareTypes(entry.types);
    // Activation comes last, once the scale, sizes and buttons of the mode have been declared.
    AppSettings::activateGameTypeBundle(type, range, showMathLocalization, useDivisionMathLocalization,
                                        showDecimalLocalization, useMultiBoardInput);
}
