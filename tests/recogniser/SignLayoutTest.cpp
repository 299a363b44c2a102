#include "recogniser/SignLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using Role = SignLayout::Role;
using Sign = SignLayout::Sign;

// '0'-'9' digits, '?' an unreadable digit, '-' minus, ',' comma.
std::vector<Sign> signs(const std::string& text) {
    std::vector<Sign> out;
    for (char c : text) {
        if (c == '-')
            out.push_back({Role::MINUS, SignLayout::UNREADABLE});
        else if (c == ',')
            out.push_back({Role::COMMA, SignLayout::UNREADABLE});
        else if (c == '?')
            out.push_back({Role::DIGIT, SignLayout::UNREADABLE});
        else
            out.push_back({Role::DIGIT, c - '0'});
    }
    return out;
}

}  // namespace

TEST(SignLayout, ComposesTheAnswerArray) {
    const RecogniserReply N = SignLayout::NOT_RECOGNISED;
    struct Case {
        std::string text;
        RecogniserReply expected;
    } cases[] = {
        {"7", {0, 7, -1, -1, -1, -1, -1, 0, -1}},
        {"34", {0, 3, 4, -1, -1, -1, -1, 0, -1}},
        {"-7", {0, 7, -1, -1, -1, -1, -1, 1, -1}},
        {"-12,5", {0, 1, 2, 5, -1, -1, -1, 1, 2}},
        {"1,25", {0, 1, 2, 5, -1, -1, -1, 0, 1}},
        {",5", {0, 5, -1, -1, -1, -1, -1, 0, 0}},
        {"-,5", {0, 5, -1, -1, -1, -1, -1, 1, 0}},
        {"123456", {0, 1, 2, 3, 4, 5, 6, 0, -1}},
        {"12345,6", {0, 1, 2, 3, 4, 5, 6, 0, 5}},
        // An unreadable sign keeps its place and marks the whole answer.
        {"1?3", {10, 1, 10, 3, -1, -1, -1, 0, -1}},
        {"?", {10, 10, -1, -1, -1, -1, -1, 0, -1}},
        // Not a number.
        {"1234567", N},
        {"1,2,3", N},
        {"1-2", N},
        {"5-", N},
        {"--5", N},
        {",-5", N},
        {"-", N},
        {",", N},
        {"-,", N},
        {"42,", N},  // a comma after the last digit: the dot of a question mark
        {"", N},
    };
    for (const Case& c : cases) EXPECT_EQ(SignLayout::compose(signs(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(SignLayout, NotRecognisedIsAQuestionMark) {
    const RecogniserReply& n = SignLayout::NOT_RECOGNISED;
    EXPECT_EQ(n[0], 10);
    EXPECT_EQ(n[1], 10);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(n[i], -1);
    EXPECT_NE(n[7], 1);
    EXPECT_EQ(n[8], -1);
}

TEST(SignLayout, DigitNeedsConfidence) {
    RecogniserModel::Probabilities p{};
    p[3] = 0.9f;
    p[8] = 0.1f;
    EXPECT_EQ(SignLayout::digitCode(p, 0.5), 3);
    p[3] = 0.4f;
    p[8] = 0.35f;
    p[5] = 0.25f;
    EXPECT_EQ(SignLayout::digitCode(p, 0.5), SignLayout::UNREADABLE);
    // Only the digits count: a sign the classifier half takes for a comma is still its best digit.
    RecogniserModel::Probabilities q{};
    q[1] = 0.3f;
    q[RecogniserModel::CLASS_COMMA] = 0.7f;
    EXPECT_EQ(SignLayout::digitCode(q, 0.5), 1);
    EXPECT_EQ(SignLayout::digitCode(RecogniserModel::Probabilities{}, 0.5), SignLayout::UNREADABLE);
}

namespace {

SignStroke line(double x0, double y0, double x1, double y1, int n = 8) {
    SignStroke s;
    for (int i = 0; i <= n; ++i) s.push_back({x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n});
    return s;
}

// A digit-sized sign: a box outline from (x, top) of size w x h.
SignStrokes digitAt(double x, double top, double w = 60, double h = 100) {
    SignStroke s = line(x, top, x + w, top);
    SignStroke r = line(x + w, top, x + w, top + h);
    SignStroke b = line(x + w, top + h, x, top + h);
    s.insert(s.end(), r.begin() + 1, r.end());
    s.insert(s.end(), b.begin() + 1, b.end());
    return {s};
}

std::vector<SignLayout::Box> boxes(const std::vector<SignStrokes>& areas) {
    std::vector<SignLayout::Box> out;
    for (const SignStrokes& a : areas) out.push_back(SignLayout::Box::of(a));
    return out;
}

RecogniserModel::Probabilities sure(int k) {
    RecogniserModel::Probabilities p{};
    p[k] = 1.0f;
    return p;
}

std::vector<Role> rolesOf(const std::vector<SignLayout::Sign>& s) {
    std::vector<Role> r;
    for (const auto& x : s) r.push_back(x.role);
    return r;
}

}  // namespace

TEST(SignLayout, FlatWideFirstStrokeIsAMinus) {
    std::vector<SignStrokes> areas = {{line(100, 250, 160, 252)}, digitAt(200, 200), digitAt(290, 205)};
    auto r = SignLayout::assignRoles(boxes(areas), {sure(1), sure(4), sure(2)}, 0.5);
    EXPECT_EQ(rolesOf(r), (std::vector<Role>{Role::MINUS, Role::DIGIT, Role::DIGIT}));
    EXPECT_EQ(SignLayout::compose(r), (RecogniserReply{0, 4, 2, -1, -1, -1, -1, 1, -1}));

    // The same flat stroke after a digit makes no number.
    std::vector<SignStrokes> after = {digitAt(100, 200), {line(200, 250, 260, 252)}};
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes(after), {sure(4), sure(1)}, 0.5)),
              SignLayout::NOT_RECOGNISED);

    // A flat mark down at the baseline between digits is a point, not a minus.
    std::vector<SignStrokes> low = {digitAt(100, 200), {line(180, 296, 196, 298)}, digitAt(220, 200)};
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes(low), {sure(3), sure(1), sure(5)}, 0.5)),
              (RecogniserReply{0, 3, 5, -1, -1, -1, -1, 0, 1}));
}

TEST(SignLayout, SmallLowMarkBetweenDigitsIsAComma) {
    std::vector<SignStrokes> areas = {digitAt(100, 200), {line(185, 285, 178, 315, 4)}, digitAt(210, 202)};
    auto r = SignLayout::assignRoles(boxes(areas), {sure(1), sure(1), sure(5)}, 0.5);
    EXPECT_EQ(rolesOf(r), (std::vector<Role>{Role::DIGIT, Role::COMMA, Role::DIGIT}));
    EXPECT_EQ(SignLayout::compose(r), (RecogniserReply{0, 1, 5, -1, -1, -1, -1, 0, 1}));

    // The same small mark high up is no comma: it is read as a digit.
    std::vector<SignStrokes> high = {digitAt(100, 200), {line(185, 200, 178, 230, 4)}, digitAt(210, 202)};
    EXPECT_EQ(rolesOf(SignLayout::assignRoles(boxes(high), {sure(1), sure(1), sure(5)}, 0.5)),
              (std::vector<Role>{Role::DIGIT, Role::DIGIT, Role::DIGIT}));

    // A stray tap high up is left out of the number; low down it is a point.
    std::vector<SignStrokes> tap = {digitAt(100, 200), {line(185, 215, 188, 217)}, digitAt(210, 202)};
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes(tap), {sure(1), sure(1), sure(5)}, 0.5)),
              (RecogniserReply{0, 1, 5, -1, -1, -1, -1, 0, -1}));
    std::vector<SignStrokes> point = {digitAt(100, 200), {line(185, 295, 188, 297)}, digitAt(210, 202)};
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes(point), {sure(1), sure(1), sure(5)}, 0.5)),
              (RecogniserReply{0, 1, 5, -1, -1, -1, -1, 0, 1}));

    // A lone small sign has nothing to be small against: it is a digit.
    std::vector<SignStrokes> lone = {{line(185, 285, 178, 315, 4)}};
    EXPECT_EQ(rolesOf(SignLayout::assignRoles(boxes(lone), {sure(RecogniserModel::CLASS_COMMA)}, 0.5)),
              (std::vector<Role>{Role::DIGIT}));
    // A lone flat wide stroke is a minus alone: no number.
    std::vector<SignStrokes> dash = {{line(100, 250, 200, 252)}};
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes(dash), {sure(1)}, 0.5)), SignLayout::NOT_RECOGNISED);
}

TEST(SignLayout, CommaWrittenAsLargeAsADigit) {
    // Digits 100 high on the line from 200 to 300; a comma 70 high between them.
    auto with = [](double top, double h) {
        return boxes({digitAt(100, 200), {line(190, top, 180, top + h, 6)}, digitAt(220, 200)});
    };
    RecogniserModel::Probabilities separator{}, one = sure(1);
    separator[1] = 0.3f;
    separator[RecogniserModel::CLASS_COMMA] = 0.6f;
    separator[RecogniserModel::CLASS_POINT] = 0.1f;
    struct Case {
        const char* what;
        double top, h;
        RecogniserModel::Probabilities p;
        Role role;
    } cases[] = {
        {"low, read as a comma", 245, 70, separator, Role::COMMA},
        {"low, read as a 1", 245, 70, one, Role::DIGIT},
        {"hanging under the line, read as a 1", 260, 80, one, Role::COMMA},
        {"up in the line, read as a comma", 200, 70, separator, Role::DIGIT},
        {"as tall as 1.3 digits", 230, 130, separator, Role::DIGIT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignLayout::assignRoles(with(c.top, c.h), {sure(4), c.p, sure(2)}, 0.5)[1].role, c.role) << c.what;
}

TEST(SignLayout, ACommaNeedsDigitsOnBothSides) {
    // A small low sign first is a small digit (a short 1 before a 5).
    auto first = SignLayout::assignRoles(boxes({{line(110, 260, 105, 300, 4)}, digitAt(140, 200)}),
                                         {sure(1), sure(5)}, 0.5);
    EXPECT_EQ(SignLayout::compose(first), (RecogniserReply{0, 1, 5, -1, -1, -1, -1, 0, -1}));
    // Last, it is a digit when it reads surely as one and is no point: a small 0 after a 1.
    const SignStrokes one = {line(130, 200, 130, 300)};
    auto last = SignLayout::assignRoles(boxes({one, digitAt(160, 260, 35, 40)}), {sure(1), sure(0)}, 0.5);
    EXPECT_EQ(SignLayout::compose(last), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, -1}));
    RecogniserModel::Probabilities point = sure(0);
    point[RecogniserModel::CLASS_POINT] = 2.0f;
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes({one, digitAt(160, 260, 35, 40)}), {sure(1), point}, 0.5)),
              SignLayout::NOT_RECOGNISED);
    // The dot of a question mark is too small to be a digit, however it reads.
    EXPECT_EQ(SignLayout::compose(SignLayout::assignRoles(boxes({one, {line(160, 290, 162, 292, 2)}}), {sure(1), sure(0)}, 0.5)),
              SignLayout::NOT_RECOGNISED);
}

TEST(SignLayout, ShortDashBeforeTheDigitsIsAMinus) {
    // 15 wide against digits 100 high: too short for a minus between signs, not before them.
    auto r = SignLayout::assignRoles(boxes({{line(100, 250, 115, 251)}, digitAt(140, 200), digitAt(230, 200)}),
                                     {sure(1), sure(8), sure(4)}, 0.5);
    EXPECT_EQ(SignLayout::compose(r), (RecogniserReply{0, 8, 4, -1, -1, -1, -1, 1, -1}));
    r = SignLayout::assignRoles(boxes({digitAt(100, 200), {line(180, 250, 195, 251)}, digitAt(230, 200)}),
                                {sure(8), sure(1), sure(4)}, 0.5);
    EXPECT_NE(rolesOf(r)[1], Role::MINUS);
}

TEST(SignLayout, DetachedBarOverANeighbourMerges) {
    // The body of a 5 and, lying over it but not touching, its top bar.
    SignStrokes body = {line(100, 230, 100, 260), line(100, 260, 150, 300)};
    SignStrokes bar = {line(110, 200, 160, 203)};
    SignStrokes next = digitAt(220, 200);
    auto merged = SignLayout::mergeParts({body, bar, next});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].size(), 3u);
    EXPECT_EQ(merged[1], next);

    // Left-sorted areas may put the bar first; it still joins the sign below it.
    SignStrokes bar2 = {line(95, 200, 140, 203)};
    SignStrokes body2 = {line(102, 230, 102, 260), line(102, 260, 150, 300)};
    auto merged2 = SignLayout::mergeParts({bar2, body2});
    ASSERT_EQ(merged2.size(), 1u);
    EXPECT_EQ(merged2[0].size(), 3u);

    // A flat bar above a sign's top, ending just short of it, is that sign's bar.
    SignStrokes body3 = {line(200, 240, 200, 270), line(200, 270, 240, 320)};
    SignStrokes bar3 = {line(246, 220, 280, 222)};
    auto merged3 = SignLayout::mergeParts({digitAt(100, 220), body3, bar3});
    ASSERT_EQ(merged3.size(), 2u);
    EXPECT_EQ(merged3[1].size(), 3u);

    // A bar running far right, wider than its body is tall, is still its bar.
    SignStrokes body4 = {line(200, 240, 200, 270), line(200, 270, 240, 320)};
    SignStrokes bar4 = {line(220, 215, 330, 212)};
    auto merged4 = SignLayout::mergeParts({digitAt(100, 220), body4, bar4});
    ASSERT_EQ(merged4.size(), 2u);
    EXPECT_EQ(merged4[1].size(), 3u);

    // A minus at mid height before a digit is no bar.
    auto minus = SignLayout::mergeParts({{line(100, 260, 150, 262)}, digitAt(170, 200)});
    EXPECT_EQ(minus.size(), 2u);

    // A perfectly upright stroke over a sign, though it has no width, is a part of it.
    auto upright = SignLayout::mergeParts({digitAt(100, 200), {line(125, 215, 125, 260)}});
    EXPECT_EQ(upright.size(), 1u);

    // The loops of an 8 written apart, one over the other, are one sign, as alike
    // as they are, and slanted so that less of one lies over the other.
    EXPECT_EQ(SignLayout::mergeParts({digitAt(100, 200, 60, 45), digitAt(100, 250, 60, 50)}).size(), 1u);
    EXPECT_EQ(SignLayout::mergeParts({digitAt(130, 200, 60, 45), digitAt(100, 250, 60, 50)}).size(), 1u);

    // Signs side by side, and a comma tucked under the digit before it, stay apart.
    SignStrokes comma = {line(150, 290, 145, 320, 4)};
    auto apart = SignLayout::mergeParts({digitAt(100, 200), comma, digitAt(190, 200)});
    EXPECT_EQ(apart.size(), 3u);
    // A narrow 1 a 0 leans on stays a sign of its own; lying within the 0's extent, it is a part.
    const SignStrokes one = {line(100, 200, 106, 300)};
    EXPECT_EQ(SignLayout::mergeParts({one, digitAt(102, 200)}).size(), 2u);
    EXPECT_EQ(SignLayout::mergeParts({digitAt(80, 200), one}).size(), 1u);
    // A tap inside the lower part of a digit, short of its foot, is the digit's (the pen set down first).
    SignStrokes tap = {line(150, 270, 151, 271, 1)};
    EXPECT_EQ(SignLayout::mergeParts({digitAt(100, 200), tap, digitAt(190, 200)}).size(), 2u);
}

TEST(SignLayout, SignsWrittenCloseTogetherInOneAreaComeApart) {
    const SignStroke stem = line(100, 200, 100, 300), stem2 = line(150, 200, 150, 300);
    struct Case {
        const char* what;
        SignStrokes area;
        std::vector<size_t> expected;  // strokes per resulting area, left to right
    } cases[] = {
        {"two digits a little apart", {stem, line(130, 200, 170, 300)}, {1, 1}},
        {"the right one written first", {line(130, 200, 170, 300), stem}, {1, 1}},
        {"tall strokes touching: signs leaning on each other", {stem, line(100, 200, 160, 300)}, {1, 1}},
        {"a tall stroke reaching back a little over the one before", {line(90, 200, 110, 300), line(100, 200, 160, 300)}, {1, 1}},
        {"one reaching far back over it is the same sign", {line(80, 200, 120, 300), line(100, 200, 160, 300)}, {2}},
        {"a short stroke barely over a tall one is the same sign", {stem, line(98, 230, 160, 300)}, {2}},
        {"a minus before a digit", {line(40, 250, 90, 252), stem}, {1, 1}},
        {"a comma after a digit", {stem, line(112, 290, 108, 320, 4)}, {1, 1}},
        // Parts of one sign: a hook at the top right of a 5, a tick above a stem.
        {"the top of a 5 ending past its body",
         {line(150, 200, 100, 220), line(100, 220, 150, 300), line(160, 215, 185, 200)}, {3}},
        {"a small mark high beside a stem", {stem, line(110, 195, 125, 215)}, {2}},
        {"three digits, the middle one of two strokes",
         {stem, line(150, 200, 190, 250), line(150, 250, 190, 300), line(220, 200, 220, 300)}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        auto out = SignLayout::splitApart(c.area);
        std::vector<size_t> sizes;
        for (const SignStrokes& a : out) sizes.push_back(a.size());
        EXPECT_EQ(sizes, c.expected) << c.what;
        for (size_t i = 1; i < out.size(); ++i)
            EXPECT_LE(SignLayout::Box::of(out[i - 1]).left, SignLayout::Box::of(out[i]).left) << c.what;
    }
    // Strokes keep their writing order within a sign; an area of one sign comes back as it came.
    const SignStrokes two = {line(150, 250, 190, 300), stem, line(150, 200, 190, 250)};
    auto out = SignLayout::splitApart(two);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], (SignStrokes{two[0], two[2]}));
    for (const SignStrokes& one : {SignStrokes{stem}, SignStrokes{stem2}, SignStrokes{line(80, 200, 120, 300), line(100, 200, 160, 300)}})
        EXPECT_EQ(SignLayout::splitApart(one), std::vector<SignStrokes>{one});
}

TEST(SignLayout, AnAreaSplitApartMustHoldNoPartThatIsNoSign) {
    auto read = [](int d, double no) {
        RecogniserModel::Probabilities p{};
        p[d] = float(1 - no);
        p[RecogniserModel::CLASS_NOT_A_SIGN] = float(no);
        return p;
    };
    const std::vector<SignStrokes> two = {{line(100, 200, 104, 300)}, {line(120, 200, 160, 300)}};
    const std::vector<SignStrokes> minusAndDigit = {{line(40, 250, 90, 252)}, {line(120, 200, 160, 300)}};
    const RecogniserModel::Probabilities unsure = read(0, 0.6);
    struct Case {
        const char* what;
        RecogniserModel::Probabilities whole;
        std::vector<SignStrokes> parts;
        std::vector<RecogniserModel::Probabilities> probs;
        bool expected;
    } cases[] = {
        {"parts read as digits", unsure, two, {read(1, 0), read(0, 0.1)}, true},
        {"a part half taken for no sign (two digits squeezed)", unsure, two, {read(1, 0.6), read(0, 0)}, true},
        {"a part taken for no sign (the parts of a letter)", unsure, two, {read(1, 0), read(4, 0.75)}, false},
        {"a sure whole read so by a part", read(5, 0), two, {read(1, 0), read(5, 0)}, true},
        {"a sure whole read as neither part (a 4 in two strokes)", read(4, 0), two, {read(1, 0), read(1, 0)}, false},
        {"a minus is told by its shape, not read", unsure, minusAndDigit, {read(7, 0.9), read(5, 0)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SignLayout::partsAreSigns(c.whole, c.parts, c.probs), c.expected) << c.what;
}

TEST(SignLayout, SignsTouchingSidewaysAreCutWhereThePartsReadSurely) {
    using Box = SignLayout::Box;
    struct Geometry {
        const char* what;
        Box left, right;
        bool expected;
    } geometry[] = {
        {"two tall signs just touching", {100, 200, 104, 300}, {104, 200, 160, 300}, true},
        {"overlapping by under half of the narrower", {100, 200, 150, 300}, {130, 200, 200, 300}, true},
        {"a stem within the other's width", {100, 200, 160, 300}, {130, 200, 130, 300}, false},
        {"a 1 leaning just inside the other's edge", {100, 200, 160, 300}, {155, 200, 161, 300}, true},
        {"a narrow 1 the next sign leans over", {100, 200, 160, 300}, {149, 200, 155, 300}, true},
        {"a 1 well inside", {100, 200, 160, 300}, {135, 200, 141, 300}, false},
        {"a narrow half of a 0 within its shorter other half", {100, 200, 110, 300}, {95, 215, 160, 285}, false},
        {"a wider sign as far inside", {100, 200, 160, 300}, {135, 200, 165, 300}, false},
        {"a short part beside a tall one", {100, 200, 104, 300}, {104, 200, 150, 240}, false},
    };
    for (const Geometry& g : geometry) EXPECT_EQ(SignLayout::sideBySide(g.left, g.right, 100, true), g.expected) << g.what;
    // Not so within a whole that reads surely as no sign (the stem of an R).
    EXPECT_FALSE(SignLayout::sideBySide({100, 200, 160, 300}, {149, 200, 155, 300}, 100, false));

    // A stand-in network: one upright stroke is a 1 (85 % against a 7), two are a sure 4
    // when `four` is set, anything else is no sign.
    bool four = false;
    float pairShare = 1.0f;
    int reads = 0;
    const SignLayout::Classify classify = [&](const SignStrokes& s) {
        ++reads;
        RecogniserModel::Probabilities p{};
        if (s.size() == 1)
            p[1] = 0.85f, p[7] = 0.15f;
        else if (s.size() == 2 && four)
            p[4] = pairShare, p[9] = 1.0f - pairShare;
        else
            p[RecogniserModel::CLASS_NOT_A_SIGN] = 1.0f;
        return p;
    };
    const SignStrokes three = {line(150, 200, 152, 300), line(100, 200, 104, 300), line(125, 200, 127, 300)};
    SignLayout::Cut cut = SignLayout::cutApart(three, 0, SignLayout::SURE_CUT, classify);
    ASSERT_EQ(cut.signs.size(), 3u);
    EXPECT_EQ(cut.signs[0], SignStrokes{three[1]});  // left to right
    EXPECT_EQ(cut.signs[2], SignStrokes{three[0]});
    EXPECT_EQ(cut.probs[1][1], 0.85f);
    EXPECT_LE(reads, 6);  // each run of strokes read once
    // Parts no surer than the whole, or not sure enough, leave it whole.
    EXPECT_TRUE(SignLayout::cutApart(three, 1.0, SignLayout::SURE_CUT, classify).signs.empty());
    EXPECT_TRUE(SignLayout::cutApart(three, 0, SignLayout::SURE_CUT_NO_SIGN, classify).signs.empty());
    // The pairs read as 4s would do, but the best cut has the surest least part.
    four = true;
    cut = SignLayout::cutApart({line(100, 200, 104, 300), line(105, 200, 109, 300), line(150, 200, 152, 300),
                                line(155, 200, 158, 300)},
                               0, SignLayout::SURE_CUT, classify);
    ASSERT_EQ(cut.signs.size(), 2u);
    EXPECT_EQ(cut.signs[0].size(), 2u);
    EXPECT_EQ(cut.probs[0][4], 1.0f);
    // Pairs read a little surer than the single strokes: a 1 touching a 0 read
    // as a 0, two 0s leaning into each other read as one, are no better a
    // reading than the signs apart, so the cut of more signs wins.
    for (const auto& [share, signs] : {std::pair{0.88f, 4u}, std::pair{0.96f, 4u}, std::pair{0.98f, 2u}}) {
        pairShare = share;
        cut = SignLayout::cutApart({line(100, 200, 104, 300), line(105, 200, 109, 300), line(150, 200, 152, 300),
                                    line(155, 200, 158, 300)},
                                   0, SignLayout::SURE_CUT, classify);
        EXPECT_EQ(cut.signs.size(), signs) << share;
    }
    EXPECT_TRUE(SignLayout::cutApart({line(100, 200, 104, 300)}, 0, SignLayout::SURE_CUT, classify).signs.empty());
}

TEST(SignLayout, AOneReadPartlyAsASevenIsSureInACut) {
    // A stand-in network: one stroke is a 1 with 5/8 of the digits (a 7 the
    // rest), above all outputs unless `pointFirst`; anything else is no sign.
    bool pointFirst = false;
    const SignLayout::Classify classify = [&](const SignStrokes& s) {
        RecogniserModel::Probabilities p{};
        if (s.size() == 1)
            p[1] = 0.25f, p[7] = 0.15f, p[RecogniserModel::CLASS_POINT] = pointFirst ? 0.6f : 0.2f;
        else
            p[RecogniserModel::CLASS_NOT_A_SIGN] = 1.0f;
        return p;
    };
    const SignStrokes two = {line(100, 200, 104, 300), line(150, 200, 152, 300)};
    EXPECT_EQ(SignLayout::cutApart(two, 0, SignLayout::SURE_CUT, classify).signs.size(), 2u);
    // Not so surely a whole read as no sign needs.
    EXPECT_TRUE(SignLayout::cutApart(two, 0, SignLayout::SURE_CUT_NO_SIGN, classify).signs.empty());
    // A stroke read above all as a point is no 1 read so unsurely.
    pointFirst = true;
    EXPECT_TRUE(SignLayout::cutApart(two, 0, SignLayout::SURE_CUT, classify).signs.empty());
}

TEST(SignLayout, TwoSignsReadAsOneOfThemAreCutApart) {
    // A stand-in network: a pair of strokes is a 4 (a 7 right of x = 150 when
    // `sevenRight`), four strokes read as a 4 more surely than either pair.
    bool sevenRight = false;
    const SignLayout::Classify classify = [&](const SignStrokes& s) {
        RecogniserModel::Probabilities p{};
        const int digit = sevenRight && SignLayout::Box::of(s).left > 150 ? 7 : 4;
        if (s.size() == 2)
            p[digit] = 0.95f, p[9] = 0.05f;
        else if (s.size() == 4)
            p[4] = 0.99f, p[9] = 0.01f;
        else
            p[RecogniserModel::CLASS_NOT_A_SIGN] = 1.0f;
        return p;
    };
    auto pairs = [](double width) {
        SignStrokes area;
        for (double x : {100.0, 100 + 1.2 * width})
            area.push_back(line(x, 200, x + width, 300)), area.push_back(line(x + width, 200, x, 300));
        return area;
    };
    const double whole = 0.99;
    // No surer than the whole: left whole unless the digit it reads as is read twice.
    EXPECT_TRUE(SignLayout::cutApart(pairs(60), whole, SignLayout::SURE_CUT, classify).signs.empty());
    EXPECT_EQ(SignLayout::cutApart(pairs(60), whole, SignLayout::SURE_CUT, classify, 4).signs.size(), 2u);
    EXPECT_TRUE(SignLayout::cutApart(pairs(60), whole, SignLayout::SURE_CUT, classify, 9).signs.empty());
    // Two strokes as narrow as a 1 each (a stem written twice) stay one sign.
    EXPECT_TRUE(SignLayout::cutApart(pairs(15), whole, SignLayout::SURE_CUT, classify, 4).signs.empty());
    // Only one part reads as the whole's digit: a sign in parts.
    sevenRight = true;
    EXPECT_TRUE(SignLayout::cutApart(pairs(60), whole, SignLayout::SURE_CUT, classify, 4).signs.empty());
}

TEST(SignLayout, AWholeReadAsNoSignIsCutAtALeaningOneOnlyAmongThreeSigns) {
    // A stand-in network: a narrow stroke is a 1, the two strokes of the 4 a 4,
    // anything else no sign.
    const SignStroke open = [] {
        SignStroke s = line(125, 200, 100, 265);
        const SignStroke bar = line(100, 265, 150, 265);
        s.insert(s.end(), bar.begin() + 1, bar.end());
        return s;
    }();
    const SignStroke stem = line(140, 210, 140, 300);
    const SignLayout::Classify classify = [&](const SignStrokes& s) {
        RecogniserModel::Probabilities p{};
        if (s.size() == 1 && SignLayout::Box::of(s).width() < 10)
            p[1] = 0.95f, p[7] = 0.05f;
        else if (s == SignStrokes{open, stem})
            p[4] = 0.95f, p[9] = 0.05f;
        else
            p[RecogniserModel::CLASS_NOT_A_SIGN] = 1.0f;
        return p;
    };
    RecogniserModel::Probabilities letter{};
    letter[RecogniserModel::CLASS_NOT_A_SIGN] = 0.97f;
    // A 1 written a tenth of the height within the 4's left edge, another right of it.
    const SignStroke one = line(111, 200, 109, 300), last = line(165, 200, 163, 300);
    EXPECT_EQ(SignLayout::cutWhole({one, open, stem, last}, letter, classify).signs.size(), 3u);
    // Two signs so: the stem of a letter cut off (an R) is no 1 and a digit.
    EXPECT_TRUE(SignLayout::cutWhole({one, open, stem}, letter, classify).signs.empty());
    // Read as a digit, the whole is cut there into two as well.
    RecogniserModel::Probabilities four{};
    four[4] = 0.6f, four[1] = 0.4f;
    EXPECT_EQ(SignLayout::cutWhole({one, open, stem}, four, classify).signs.size(), 2u);
}

// A 0 leaning back over a narrow 1 reads as a 0 as a whole, more surely than the 1 alone.
TEST(SignLayout, ANarrowOneFirstIsCutFromTheSignLeaningOverIt) {
    const SignStroke one = line(100, 200, 104, 300);
    SignStroke zero;
    for (int i = 0; i <= 40; ++i) {
        const double a = 2 * std::numbers::pi * i / 40;
        zero.push_back({128 - 30 * std::sin(a), 250 - 50 * std::cos(a)});
    }
    int readOne = 1;
    const SignLayout::Classify classify = [&](const SignStrokes& s) {
        RecogniserModel::Probabilities p{};
        const SignLayout::Box b = SignLayout::Box::of(s);
        if (s.size() == 1 && b.width() < 20)
            p[readOne] = 0.85f, p[7 - readOne] = 0.1f, p[RecogniserModel::CLASS_NOT_A_SIGN] = 0.05f;
        else
            p[0] = 0.97f, p[RecogniserModel::CLASS_NOT_A_SIGN] = 0.03f;
        return p;
    };
    RecogniserModel::Probabilities whole{};
    whole[0] = 0.9f, whole[RecogniserModel::CLASS_NOT_A_SIGN] = 0.1f;
    SignLayout::Cut cut = SignLayout::oneBefore({zero, one}, whole, classify);
    ASSERT_EQ(cut.signs.size(), 2u);
    EXPECT_EQ(cut.signs[0], SignStrokes{one});
    EXPECT_EQ(cut.signs[1], SignStrokes{zero});
    EXPECT_EQ(cut.probs[0][1], 0.85f);

    // Not when the narrow stroke comes last (the stem of a 4 or a 9), when the
    // whole reads as another digit than the rest, or the narrow one not as a 1.
    SignStrokes stemLast = {zero, line(152, 200, 156, 300)};
    EXPECT_TRUE(SignLayout::oneBefore(stemLast, whole, classify).signs.empty());
    RecogniserModel::Probabilities nine{};
    nine[9] = 0.9f;
    EXPECT_TRUE(SignLayout::oneBefore({zero, one}, nine, classify).signs.empty());
    readOne = 7;
    EXPECT_TRUE(SignLayout::oneBefore({zero, one}, whole, classify).signs.empty());
    readOne = 1;
    // Nor when it lies well within the other (a slash), or the rest is shorter (the other half of a 0).
    EXPECT_TRUE(SignLayout::oneBefore({zero, line(118, 200, 122, 300)}, whole, classify).signs.empty());
    SignStroke half;
    for (int i = 0; i <= 20; ++i) {
        const double a = std::numbers::pi * i / 20;
        half.push_back({120 + 30 * std::sin(a), 250 - 35 * std::cos(a)});
    }
    EXPECT_TRUE(SignLayout::oneBefore({half, one}, whole, classify).signs.empty());
}

TEST(SignLayout, UpperLeftPartOfATallerSign) {
    using Box = SignLayout::Box;
    const Box vertical{170, 220, 174, 330};
    struct Case {
        Box part;
        bool expected;
        const char* what;
    } cases[] = {
        {{100, 200, 160, 280}, true, "the open top of a 4"},
        {{100, 225, 160, 330}, false, "a sign standing on the same baseline"},
        {{100, 200, 160, 320}, false, "nearly as tall"},
        {{60, 200, 120, 280}, false, "too far to the left"},
        {{100, 250, 160, 262}, false, "a flat minus"},
        {{150, 320, 158, 345}, false, "a comma down low"},
    };
    for (const Case& c : cases) EXPECT_EQ(SignLayout::isUpperLeftPart(c.part, vertical), c.expected) << c.what;
}

TEST(SignLayout, BarWrittenApartRightOfItsBody) {
    using Box = SignLayout::Box;
    const Box body{100, 200, 180, 300};
    struct Case {
        Box bar;
        bool expected;
        const char* what;
    } cases[] = {
        {{190, 215, 250, 225}, true, "a 5's bar right of its body, below its top"},
        {{150, 200, 210, 210}, true, "starting over the body's right half"},
        {{190, 240, 250, 250}, false, "at mid height"},
        {{220, 215, 280, 225}, false, "too far to the right"},
        {{110, 195, 170, 205}, false, "over the body's left half (its own rule)"},
        {{190, 215, 220, 235}, false, "not flat"},
        {{190, 185, 250, 195}, false, "above the body"},
    };
    for (const Case& c : cases) EXPECT_EQ(SignLayout::isBarAfter(body, c.bar), c.expected) << c.what;
}

TEST(SignLayout, NotASignNeedsMoreEvidenceAmongOthers) {
    RecogniserModel::Probabilities p{};
    p[RecogniserModel::CLASS_NOT_A_SIGN] = 0.97f;
    p[3] = 0.03f;
    EXPECT_EQ(SignLayout::digitCode(p, 0.5), 3);  // without a threshold the digits alone decide
    const SignLayout::Box box{100, 200, 160, 300};
    EXPECT_EQ(SignLayout::assignRoles({box}, {p}, 0.5)[0].code, SignLayout::UNREADABLE);
    const SignLayout::Box next{200, 200, 260, 300};
    EXPECT_EQ(SignLayout::assignRoles({box, next}, {p, sure(1)}, 0.5)[0].code, 3);
}

TEST(SignLayout, StrokeBrokenInTwo) {
    auto line = [](double x0, double y0, double x1, double y1) {
        SignStroke s;
        for (int i = 0; i <= 10; ++i) s.push_back({x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10});
        return s;
    };
    const SignStrokes upper = {line(150, 200, 146, 260)};  // a 1's stem, written down
    struct Case {
        SignStrokes lower;
        bool expected;
        const char* what;
    } cases[] = {
        {{line(145, 280, 140, 320)}, true, "going on down after a gap"},
        {{line(146, 261, 142, 320)}, true, "going on at once"},
        {{line(140, 320, 145, 280)}, false, "written back up"},
        {{line(145, 310, 140, 350)}, false, "too far below"},
        {{line(165, 280, 165, 320)}, false, "beside the way the stem went"},
        {{line(146, 275, 180, 290)}, false, "turning off sideways (a foot)"},
        {{line(146, 195, 140, 320)}, false, "as tall as both: a sign of its own"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignLayout::continuesStroke(upper, c.lower), c.expected) << c.what;
        EXPECT_FALSE(SignLayout::continuesStroke(c.lower, upper)) << c.what << ", the other way round";
    }
    // Sideways too: a 4's bar broken, the stem then written through the rest
    // of it; but not a comma set down beside the bar of a 2 that ends going down.
    SignStroke open = line(130, 200, 100, 280);
    const SignStroke bar = line(100, 280, 130, 282);
    open.insert(open.end(), bar.begin() + 1, bar.end());
    EXPECT_TRUE(SignLayout::continuesStroke({open}, {line(148, 282, 170, 283), line(150, 230, 150, 330)}));
    EXPECT_FALSE(SignLayout::continuesStroke({line(100, 200, 160, 260)}, {line(178, 272, 198, 292)}));
}

TEST(SignLayout, StrokeGoneOverAgain) {
    auto line = [](double x0, double y0, double x1, double y1) {
        SignStroke s;
        for (int i = 0; i <= 20; ++i) s.push_back({x0 + (x1 - x0) * i / 20, y0 + (y1 - y0) * i / 20});
        return s;
    };
    const SignStroke stem = line(150, 200, 146, 320);  // a 1, 120 units tall
    struct Case {
        SignStroke then;
        size_t strokesLeft;
        const char* what;
    } cases[] = {
        {line(151.5, 230, 149.5, 290), 1, "its middle gone over, 2.5 units aside"},
        {line(146, 320, 150, 200), 1, "all of it gone over, back up"},
        {line(149, 250, 149, 250), 1, "a tap on it"},
        {line(162, 200, 158, 320), 2, "a second 1, 12 units aside"},
        {line(154.5, 230, 152.5, 290), 2, "5.5 units aside"},
        {line(120, 280, 175, 280), 2, "a bar across it (a 4's)"},
        {line(100, 200, 150, 200), 2, "a bar meeting its top (a 7's)"},
    };
    for (const Case& c : cases) {
        const SignStrokes left = SignLayout::withoutGoneOver({stem, c.then});
        EXPECT_EQ(left.size(), c.strokesLeft) << c.what;
        EXPECT_EQ(left[0].front().y, 200) << c.what << ": the stem stays";
    }
    // Gone over first, the longer stroke written last: the shorter one goes.
    const SignStrokes first = SignLayout::withoutGoneOver({line(151.5, 230, 149.5, 290), stem});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].size(), stem.size());
}
