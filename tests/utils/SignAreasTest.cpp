/*
 * Draws strokes on a SignAreas board and checks how each finished stroke changes its list of
 * signs: it starts a new one, joins or links what it meets, crosses one out, or wipes the board.
 * Recorder stands in for the board and screen by overriding the hooks the grouping calls and
 * noting each call in order. A test feeds points through draw or drawDense, which end in
 * saveNewArea, then compares areas, highlights, outer edges and recorded calls. Boards keep state
 * from stroke to stroke, so the order of strokes matters and cases start on a fresh Recorder or a
 * copy of one.
 */
#include "utils/SignAreas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Stroke = std::vector<std::pair<double, double>>;

// Records what the grouping asks of its board and screen.
class Recorder : public SignAreas {
public:
    // Boxes handed to resetPartial, in call order; the expected lists compare that order too.
    std::vector<SignBox> cleared;
    std::vector<std::string> calls;
    std::vector<std::string> traces;

    // Runs one whole stroke: press at the first point, move through the others, release. The
    // stroke must hold at least one point, since s[0] is read unchecked. With exactly one point no
    // update is sent, which is how the press and release cases are made. The result is
    // saveNewArea's answer.
    bool draw(const Stroke& s) {
        startNewVector(s[0].first, s[0].second);
        for (size_t i = 1; i < s.size(); ++i) updateVector(s[i].first, s[i].second);
        return saveNewArea();
    }
    // As a finger draws it: a point every 5 units along each segment.
    bool drawDense(const Stroke& s) {
        // The first point is copied as it is; each segment then adds its own end point, so corners
        // are kept and not doubled.
        Stroke d{s[0]};
        for (size_t i = 1; i < s.size(); ++i) {
            const double dx = s[i].first - s[i - 1].first, dy = s[i].second - s[i - 1].second;
            // The length is cut down to whole steps, so 100 units give 20 steps of 5, while 12
            // units give 2 steps of 6. Segments shorter than 5 would give 0 steps and lose their
            // end point, hence the minimum of 1.
            const int n = std::max(1, int(std::hypot(dx, dy) / 5));
            for (int k = 1; k <= n; ++k) d.push_back({s[i - 1].first + dx * k / n, s[i - 1].second + dy * k / n});
        }
        return draw(d);
    }

protected:
    // Besides being noted, the call really empties the board through reset(), so strokes drawn
    // after a wipe meet no old signs.
    void resetBoard() override {
        calls.push_back("resetBoard");
        reset();
    }
    void resetPartial(const SignBox& r) override { cleared.push_back(r); }
    void deactivateBoardResetButton() override { calls.push_back("deactivateBoardResetButton"); }
    // The recorded text differs from the method's name; the expected lists below use the recorded
    // text.
    void hideIncorrectAnswer() override { calls.push_back("step10HideIncorrectAnswer"); }
    void trace(const char* m) override { traces.push_back(m); }
};

// The signs of the cases below, each drawn as one two-point stroke.
const Stroke A = {{100, 200}, {120, 300}};  // 88, 188, 132, 312
// The numbers behind each stroke are its box as left, top, right, bottom: the extent of the points
// widened by 12 on each side. Here x runs from 200 to 220, giving 188 to 232, and y from 200 to
// 300, giving 188 to 312.
const Stroke B = {{200, 200}, {220, 300}};  // 188, 188, 232, 312
const Stroke D = {{300, 200}, {320, 300}};  // 288, 188, 332, 312
// Its box starts at 140, 8 units right of where A's box ends at 132, so N stays a sign of its own
// when drawn after A.
const Stroke N = {{152, 232}, {188, 268}};  // 140, 220, 200, 280

// One board history and the complete outcome expected of its last stroke. The lists of cleared
// boxes and calls cover the earlier strokes as well, so those must not cause any.
struct Case {
    const char* name;
    std::vector<Stroke> before;  // strokes drawn first
    Stroke stroke;               // the stroke under test
    bool sent;                   // saveNewArea's answer
    std::vector<SignBox> areas;  // the list afterwards, in order
    std::vector<SignBox> cleared;
    std::vector<std::string> calls;
    bool specialClear = false;
};

// Covers the basic outcomes with sparse strokes whose boxes can be worked out by hand. In this
// table the answer is false exactly where the board ends up empty; crossing out B still answers
// true, because A and D remain.
TEST(SignAreas, WorkedExamples) {
    // The width limit applies to the widened box: 300 to 1077 is 777 units, plus 24 makes 801 and
    // wipes without touching A, while 776 plus 24 makes exactly 800 and is stored. In the strips
    // case the stroke's box is 68, 138, 162, 342 and overlaps N from x 140. The area right of 140
    // is therefore cleared only above and below N, from 143 to 220 and from 280 to 337, and the
    // part left of 140 in full height.
    const Case cases[] = {
        {"first stroke", {}, {{100, 200}, {110, 260}, {120, 300}}, true, {{88, 188, 132, 312}}, {}, {}},
        {"two-point stroke is stored", {}, {{100, 200}, {120, 300}}, true, {{88, 188, 132, 312}}, {}, {}},
        {"press and release only", {}, {{100, 200}}, false, {}, {}, {}},
        {"cross-out of B",
         {A, B, D},
         {{170, 150}, {210, 250}, {250, 350}},
         true,
         {{88, 188, 132, 312}, {288, 188, 332, 312}},
         {{158, 138, 262, 362}},
         {}},
        {"wipe left of and right of every sign",
         {A},
         {{60, 150}, {110, 250}, {160, 350}},
         false,
         {},
         {},
         {"deactivateBoardResetButton", "step10HideIncorrectAnswer", "resetBoard"}},
        {"wider than 800 wipes whatever it touches",
         {A},
         {{300, 500}, {700, 520}, {1077, 510}},
         false,
         {},
         {},
         {"deactivateBoardResetButton", "step10HideIncorrectAnswer", "resetBoard"}},
        {"776 units of travel does not wipe", {}, {{300, 500}, {1076, 510}}, true, {{288, 488, 1088, 522}}, {}, {}},
        {"special clear strips",
         {A, N},
         {{80, 150}, {110, 250}, {150, 330}},
         true,
         {{140, 220, 200, 280}},
         {{140, 143, 157, 220}, {140, 280, 157, 337}, {68, 138, 140, 342}},
         {},
         true},
        {"pressed inside the only sign and leaving it both ways never wipes",
         {A},
         {{110, 250}, {60, 250}, {240, 250}},
         true,
         {{48, 188, 252, 312}},
         {},
         {}},
        {"crossing out the last sign",
         {A},
         {{101, 150}, {110, 250}, {119, 330}},
         false,
         {},
         {{88, 138, 132, 342}},
         {"deactivateBoardResetButton", "step10HideIncorrectAnswer"}},
        {"pressed inside a sign joins it, never a cross-out",
         {A},
         {{110, 250}, {60, 150}, {125, 330}},
         true,
         {{48, 138, 137, 342}},
         {},
         {}},
        {"stroke entering two signs links them",
         {A, B},
         {{160, 250}, {120, 250}, {210, 250}},
         true,
         {{88, 188, 232, 312}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        // A setup stroke that was refused would leave a different board, so the test stops here
        // instead of comparing against it.
        for (const Stroke& s : c.before) ASSERT_TRUE(r.draw(s));
        EXPECT_EQ(r.draw(c.stroke), c.sent);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(r.mAreas.size(), c.areas.size());
        for (size_t i = 0; i < c.areas.size(); ++i) EXPECT_EQ(r.mAreas[i].box(), c.areas[i]) << "area " << i;
        EXPECT_EQ(r.cleared, c.cleared);
        EXPECT_EQ(r.calls, c.calls);
        // Only the first trace is compared; the emptiness check comes first so that traces[0] is
        // not read from an empty list.
        EXPECT_EQ(!r.traces.empty() && r.traces[0] == std::string("SPECIAL CLEAR"), c.specialClear);
        EXPECT_TRUE(r.strokeBuffer().empty());
    }
}

// Checks the report a stroke leaves behind: what happened and how many signs it met. Touched
// counts signs met, not signs changed: the stroke wider than 800 wipes the board and still reports
// 0, because it runs near y 500 while A ends at 312.
TEST(SignAreas, LastStrokeSaysWhatItDid) {
    struct EventCase {
        const char* name;
        std::vector<Stroke> before;
        Stroke stroke;
        SignAreas::StrokeEvent event;
        int touched;
    };
    using E = SignAreas::StrokeEvent;
    const EventCase cases[] = {
        {"a new sign", {A}, B, E::NEW, 0},
        {"press and release only", {A}, {{400, 200}}, E::IGNORED, 0},
        {"pressed inside a sign", {A}, {{110, 250}, {60, 150}, {125, 330}}, E::JOINED, 1},
        {"entering two signs links them", {A, B}, {{160, 250}, {120, 250}, {210, 250}}, E::JOINED, 2},
        {"started on one sign, linking the next", {A, B}, {{110, 250}, {210, 250}}, E::JOINED, 2},
        {"through one sign from outside", {A, B, D}, {{170, 150}, {210, 250}, {250, 350}}, E::CROSSED_OUT, 1},
        {"across every sign", {A}, {{60, 150}, {110, 250}, {160, 350}}, E::WIPED, 1},
        {"wider than 800", {A}, {{300, 500}, {700, 520}, {1077, 510}}, E::WIPED, 0},
    };
    // Kept outside the loop so that each board's last serial is compared with the previous
    // board's. A counter kept per board would fail, since the boards here take only two to four
    // strokes each.
    unsigned serial = 0;
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        for (const Stroke& s : c.before) r.draw(s);
        r.draw(c.stroke);
        // Compared by name so that a failure prints words rather than enum values.
        EXPECT_STREQ(SignAreas::eventName(r.lastStroke().event), SignAreas::eventName(c.event));
        EXPECT_EQ(r.lastStroke().touched, c.touched);
        EXPECT_GT(r.lastStroke().serial, serial);  // later strokes, on any board, count higher
        serial = r.lastStroke().serial;
    }
}

TEST(SignAreas, FirstStrokeDetails) {
    Recorder r;
    ASSERT_TRUE(r.draw({{100, 200}, {110, 260}, {120, 300}}));
    ASSERT_EQ(r.mAreas.size(), 1u);
    // Points are stored flat as x, y, x, y, so three points make one list of six numbers. The
    // message built further down keeps the same layout.
    EXPECT_EQ(r.mAreas[0].strokes, (std::vector<std::vector<double>>{{100, 200, 110, 260, 120, 300}}));
    EXPECT_EQ(r.mAreas[0].highlight, 0);
    EXPECT_TRUE(r.highlightVisible(0));
    EXPECT_EQ(r.highlightBox(0), (SignBox{88, 188, 132, 312}));
    EXPECT_EQ(r.outerLeft(), 88);
    EXPECT_EQ(r.outerRight(), 132);
    auto msg = r.toMessage();
    ASSERT_TRUE(msg.is_array());
    EXPECT_EQ(msg[0]["left"], 88);
    EXPECT_EQ(msg[0]["bottom"], 312);
    EXPECT_EQ(msg[0]["highlight"], 0);
    EXPECT_EQ(msg[0]["strokes"][0].size(), 6u);
}

// A stroke linking two signs leaves one area. The older strokes come first, in the order of the
// signs on the board, and the linking stroke comes last.
TEST(SignAreas, MergeOrderAndSlots) {
    Recorder r;
    ASSERT_TRUE(r.draw(A));  // slot 0
    ASSERT_TRUE(r.draw(B));  // slot 1
    ASSERT_TRUE(r.draw({{160, 250}, {120, 250}, {210, 250}}));
    ASSERT_EQ(r.mAreas.size(), 1u);
    const auto& s = r.mAreas[0].strokes;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], (std::vector<double>{100, 200, 120, 300}));
    EXPECT_EQ(s[1], (std::vector<double>{200, 200, 220, 300}));
    EXPECT_EQ(s[2], (std::vector<double>{160, 250, 120, 250, 210, 250}));
    EXPECT_EQ(r.mAreas[0].highlight, 2);  // both highlights went; the next slot in turn
    EXPECT_FALSE(r.highlightVisible(0));
    EXPECT_FALSE(r.highlightVisible(1));
    EXPECT_TRUE(r.highlightVisible(2));

    // Entering the later sign first gives the same order.
    Recorder q;
    ASSERT_TRUE(q.draw(A));
    ASSERT_TRUE(q.draw(B));
    // This stroke reaches x 210 inside B before x 120 inside A, yet A's stroke must still come
    // first in the merged sign.
    ASSERT_TRUE(q.draw({{160, 250}, {210, 250}, {120, 250}}));
    ASSERT_EQ(q.mAreas[0].strokes.size(), 3u);
    EXPECT_EQ(q.mAreas[0].strokes[0][0], 100);
    EXPECT_EQ(q.mAreas[0].strokes[1][0], 200);
}

// There are eight highlight slots, 0 to 7. The boxes are 34 wide and start 60 apart, which leaves
// 26 units between neighbours, so the strokes do not join. The ninth area finds no slot, gets 999
// as its highlight and turns the other eight off, but stays in the list and in the message.
TEST(SignAreas, NinthAreaHidesEveryHighlightButIsSent) {
    Recorder r;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(r.draw({{100.0 + 60 * i, 200}, {110.0 + 60 * i, 260}}));
    for (int s = 0; s < 8; ++s) EXPECT_TRUE(r.highlightVisible(s)) << s;
    // After slot 7 the counter is back at 0.
    EXPECT_EQ(r.nextSlot(), 0);
    ASSERT_TRUE(r.draw({{100.0 + 60 * 8, 200}, {110.0 + 60 * 8, 260}}));
    EXPECT_EQ(r.mAreas.size(), 9u);
    for (int s = 0; s < 8; ++s) EXPECT_FALSE(r.highlightVisible(s)) << s;
    EXPECT_EQ(r.mAreas.back().highlight, 999);
    // The value is 542, the right edge of the eighth area (520 + 10 + 12). The ninth box ends at
    // 602, which would show here if it had been counted.
    EXPECT_EQ(r.outerRight(), 110 + 480 + 12 - 60);  // the ninth store leaves the outer values
    EXPECT_EQ(r.toMessage().size(), 9u);
}

// Drawn right, left, middle; the list is ordered by left edge whatever the order of drawing.
TEST(SignAreas, SortedByLeftEdge) {
    Recorder r;
    ASSERT_TRUE(r.draw(D));
    ASSERT_TRUE(r.draw(A));
    ASSERT_TRUE(r.draw(B));
    ASSERT_EQ(r.mAreas.size(), 3u);
    EXPECT_EQ(r.mAreas[0].left, 88);
    EXPECT_EQ(r.mAreas[1].left, 188);
    EXPECT_EQ(r.mAreas[2].left, 288);
}

TEST(SignAreas, OuterValuesSurviveCrossOut) {
    // With B crossed out the outer right stays at 232: a stroke through A wipes
    // only when it reaches past 232.
    Recorder r;
    ASSERT_TRUE(r.draw(A));
    ASSERT_TRUE(r.draw(B));
    ASSERT_TRUE(r.draw({{170, 150}, {210, 250}, {250, 350}}));  // crosses B out
    ASSERT_EQ(r.mAreas.size(), 1u);
    EXPECT_EQ(r.outerRight(), 232);

    // Copying the board gives both branches the same state, including the outer right of 232 left
    // over from B.
    Recorder joins = r;
    // The stroke passes A on both sides, 48 against 88 and 212 against 132, but stays short of
    // 232, so it joins.
    EXPECT_TRUE(joins.draw({{60, 250}, {110, 250}, {200, 250}}));  // box 48..212: joins A
    EXPECT_EQ(joins.mAreas.size(), 1u);
    EXPECT_TRUE(joins.calls.empty());

    Recorder wipes = r;
    // The box now ends at 252, beyond 232, and the left side is passed as before, so this one
    // wipes.
    EXPECT_FALSE(wipes.draw({{60, 250}, {110, 250}, {240, 250}}));  // box 48..252
    EXPECT_TRUE(wipes.mAreas.empty());
    EXPECT_EQ(wipes.calls.back(), "resetBoard");
}

// Strokes that finish a sign being written, on a board holding only that
// sign or one more before it: never a wipe nor a cross-out.
TEST(SignAreas, StrokesOfASignBeingWrittenStayInIt) {
    struct Sign {
        const char* name;
        std::vector<Stroke> strokes;  // the last one is under test
    };
    // Each entry lists corner points in drawing order. The leftmost x of all is 160, so the boxes
    // start at 148 or further right and stay clear of A, which ends at 132.
    const Sign signs[] = {
        {"foot of a 1", {{{200, 200}, {200, 300}}, {{170, 302}, {230, 302}}}},
        {"flag of a 1", {{{200, 200}, {200, 300}}, {{170, 235}, {205, 198}}}},
        {"top bar of a 5 wider than its body",
         {{{200, 200}, {195, 240}, {230, 245}, {235, 280}, {200, 300}}, {{170, 198}, {260, 198}}}},
        {"crossbar of a 7", {{{180, 200}, {240, 200}, {200, 300}}, {{160, 250}, {245, 250}}}},
        {"crossbar of a 4 wider than its stem",
         {{{215, 200}, {180, 262}, {215, 262}}, {{226, 200}, {226, 300}}, {{170, 262}, {250, 262}}}},
        {"second stroke of a 0 round the first",
         {{{200, 210}, {185, 250}, {200, 290}},
          {{215, 185}, {170, 200}, {165, 250}, {180, 305}, {225, 300}, {235, 250}, {215, 185}}}},
        {"slash of a 0",
         {{{200, 200}, {175, 225}, {175, 275}, {200, 300}, {225, 275}, {225, 225}, {202, 201}}, {{170, 320}, {232, 180}}}},
        {"stem of a 4 through its first stroke", {{{215, 200}, {180, 262}, {240, 262}}, {{238, 190}, {200, 330}}}},
        {"stem of a 4 running on far below its first stroke",
         {{{240, 200}, {205, 245}, {260, 245}}, {{278, 186}, {203, 298}}}},
        {"stem of a 4 running on more than its first stroke's size below it",
         {{{225, 245}, {245, 220}, {243, 218}, {236, 228}, {200, 285}, {267, 283}}, {{296, 200}, {278, 241}, {210, 343}, {204, 360}}}},
        {"lower loop of an 8 reaching far below the upper one",
         {{{255, 212}, {269, 206}, {264, 202}, {236, 202}, {219, 212}, {215, 221}, {215, 240}, {221, 252}, {239, 264},
           {258, 264}, {279, 253}, {288, 243}, {292, 225}, {284, 211}, {257, 201}},
          {{224, 284}, {208, 300}, {200, 325}, {200, 333}, {207, 344}, {220, 353}, {248, 360}, {270, 356}, {281, 348},
           {296, 327}, {302, 296}, {300, 283}, {288, 264}, {268, 255}, {240, 256}}}},
        {"bent part of a 4 across its straight stem written first",
         {{{259, 237}, {264, 240}, {264, 326}, {270, 345}, {275, 349}, {275, 360}},
          {{253, 200}, {253, 206}, {237, 234}, {221, 292}, {211, 315}, {205, 319}, {200, 340}, {224, 339}, {231, 334},
           {245, 333}, {277, 317}, {304, 317}, {312, 323}}}},
        {"bar and stem of a 7 running on from its short first stroke",
         {{{216, 216}, {200, 219}, {210, 249}, {210, 270}},
          {{213, 200}, {200, 206}, {262, 206}, {280, 213}, {318, 214}, {317, 222}, {309, 226}, {306, 234}, {296, 274},
           {299, 344}, {306, 360}}}},
        {"body of a 5 running on from its bar written first",
         {{{239, 218}, {289, 218}},
          {{250, 200}, {239, 200}, {228, 213}, {221, 239}, {221, 270}, {230, 285}, {241, 287}, {279, 314}, {285, 330},
           {285, 351}, {262, 360}, {213, 360}, {200, 353}}}},
    };
    for (const Sign& sign : signs) {
        // Each sign is tried on an empty board and again after A, since the wipe rule looks at the
        // outer edges of the whole board and not just at the sign being written.
        for (bool alone : {true, false}) {
            SCOPED_TRACE(std::string(sign.name) + (alone ? ", alone" : ", after another sign"));
            Recorder r;
            if (!alone) {
                ASSERT_TRUE(r.drawDense(A));
            }
            // Dense points matter here: the foot of the 1 has corners at x 170 and 230, both
            // outside the stem's box of 188 to 212, and only the points added between them fall
            // inside it.
            for (const Stroke& s : sign.strokes) EXPECT_TRUE(r.drawDense(s));
            // Areas are sorted by left edge, so back() is the sign under test even when A is
            // present.
            ASSERT_EQ(r.mAreas.size(), alone ? 1u : 2u);
            // Equal counts show that each stroke was kept in the one sign, none dropped and none
            // split off.
            EXPECT_EQ(r.mAreas.back().strokes.size(), sign.strokes.size());
            EXPECT_TRUE(r.cleared.empty());
            EXPECT_TRUE(r.calls.empty());
        }
    }
}

// A lone 1 is narrower than the space children leave: the next sign may
// start a little left of it and still be a sign, not a wipe.
TEST(SignAreas, TheNextSignLeaningOverALoneOne) {
    // The box of this 1 runs from 188 to 214, only 26 units wide.
    const Stroke one = {{200, 200}, {202, 300}};
    struct Case {
        const char* name;
        Stroke stroke;
        bool wipes;
    };
    // What separates the cases is how far the new box passes 188 on the left. The 2 starts at 180
    // and the 0 at 178, 8 and 10 units over, and both join. The first slash starts at 168, 20
    // units over, and wipes; the last one runs from 138 to 262, about 50 over on each side.
    const Case cases[] = {
        {"a 2 reaching back a little", {{195, 180}, {260, 190}, {192, 300}, {265, 305}}, false},
        {"a 0 reaching back a little", {{240, 195}, {193, 220}, {190, 280}, {240, 305}, {285, 250}, {240, 195}}, false},
        {"a slash reaching back further than a leaning sign does", {{180, 200}, {290, 330}}, true},
        {"a slash as far past it on both sides", {{150, 185}, {250, 320}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        ASSERT_TRUE(r.drawDense(one));
        EXPECT_EQ(r.drawDense(c.stroke), !c.wipes);
        EXPECT_STREQ(SignAreas::eventName(r.lastStroke().event), c.wipes ? "wiped" : "joined");
        EXPECT_EQ(r.mAreas.empty(), c.wipes);
    }
    // A wider sign is no 1 that the next one leans over: the same stroke from
    // just left of a 0 to far right of it wipes.
    Recorder zero;
    // This box runs from 188 to 272. The stroke's box starts at 174, only 14 units over, and ends
    // at 432.
    ASSERT_TRUE(zero.drawDense({{230, 200}, {200, 225}, {200, 275}, {230, 300}, {260, 275}, {260, 225}, {232, 201}}));
    EXPECT_FALSE(zero.drawDense({{186, 250}, {420, 255}}));
    EXPECT_STREQ(SignAreas::eventName(zero.lastStroke().event), "wiped");
}

// The deliberate gestures stay, also on a sign still being written.
TEST(SignAreas, GesturesThroughASignBeingWritten) {
    const Stroke seven = {{180, 200}, {240, 200}, {200, 300}};
    const Stroke zero = {{200, 200}, {175, 225}, {175, 275}, {200, 300}, {225, 275}, {225, 225}, {202, 201}};
    struct Gesture {
        const char* name;
        Stroke sign, stroke;
    };
    // These are the counterparts of the joining strokes tested above. The crossbar of a 7 ran from
    // 160 to 245 and joined; here the flat stroke runs from 100 to 330 over the same 7 and wipes.
    // The steep slash ends 220 units below a 0 that is 100 units tall.
    const Gesture gestures[] = {
        {"flat, but far past the sign on both sides", seven, {{100, 250}, {330, 250}}},
        {"from far outside to far outside", zero, {{120, 380}, {290, 120}}},
        {"a scribble over a straight sign, crossing it again and again",
         {{200, 200}, {200, 300}},
         {{160, 230}, {240, 240}, {160, 250}, {240, 260}, {160, 270}}},
        {"a steep slash from just above the sign to more than twice its size below it", zero, {{234, 180}, {160, 520}}},
        {"past a point with the point midway along it, not touching its ink", {{200, 290}, {202, 292}}, {{160, 335}, {245, 250}}},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        Recorder r;
        ASSERT_TRUE(r.drawDense(g.sign));
        EXPECT_FALSE(r.drawDense(g.stroke));
        EXPECT_TRUE(r.mAreas.empty());
    }

    // Through a sign written before the last one: a cross-out.
    Recorder cross;
    ASSERT_TRUE(cross.drawDense(zero));
    ASSERT_TRUE(cross.drawDense({{300, 200}, {320, 300}}));
    // The same slash joined this same 0 in the test of signs being written. Here another sign has
    // been written since, so the 0 is no longer the current one and is crossed out. The answer is
    // true because the later sign remains.
    EXPECT_TRUE(cross.drawDense({{170, 320}, {232, 180}}));
    ASSERT_EQ(cross.mAreas.size(), 1u);
    EXPECT_EQ(cross.mAreas[0].left, 288);
}

TEST(SignAreas, ResetDuringAStrokeIsSafe) {
    Recorder r;
    ASSERT_TRUE(r.draw(A));
    ASSERT_TRUE(r.draw(B));
    r.startNewVector(170, 150);
    r.updateVector(210, 250);  // touches B
    // The reset falls in the middle of a stroke that has already touched B. The touched sign and
    // the points so far must both be forgotten, or the release would act on a sign that is gone.
    r.reset();
    r.updateVector(250, 350);
    r.updateVector(260, 360);
    // Two points came after the reset, which is enough for a stroke to be stored.
    EXPECT_TRUE(r.saveNewArea());  // a new sign of what was drawn after the reset
    ASSERT_EQ(r.mAreas.size(), 1u);
    EXPECT_TRUE(r.cleared.empty());
}

}  // namespace
