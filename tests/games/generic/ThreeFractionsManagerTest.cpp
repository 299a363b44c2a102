/*
 * Checks tasks made of two fraction operands and their result against a table with one rule per
 * mode. The table test draws tasks for each rule, range and type and passes them to checkTask,
 * which tests operand bounds, exact arithmetic, the form of the result and the cases that must be
 * redrawn. Further tests wait for particular tasks to turn up, or look at repeats, a frequency and
 * an unknown mode. Fractions store their parts as doubles, so the helpers convert them to 64-bit
 * integers before calculating.
 */
#include "games/generic/ThreeFractionsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>

#include "platform/Random.h"

namespace {

using Int = int64_t;

// The form the result must be left in. Kept results stay over the operands' common denominator,
// and ReducedSum and ReducedDiff are mixed numbers in lowest terms. ProductReduced and
// QuotientReduced are also in lowest terms but have no whole part, so they may be improper; the
// Mixed ones split it off. Product is the bare numerator and denominator product.
enum class Result { KeptSum, KeptDiff, ReducedSum, ReducedDiff, Product, ProductReduced, ProductMixed, QuotientReduced, QuotientMixed };
// Names the results that must not be shown. Zero forbids a result with numerator 0, Whole forbids
// a whole result, and both allow it when the result is the hidden slot. LikeMixedDiff also covers
// a whole right operand, and LargerFirst demands a positive difference whatever is hidden.
enum class Redraw { None, Zero, Whole, LikeMixedDiff, LargerFirst };
// When the whole-part input is expected; compared with mWithLeftInput after each draw.
enum class Board { On, Off, OnAtRange3, OnForType0 };
// OneMixed means exactly one operand has a whole part, on either side. Tenths means proper
// fractions whose denominators multiply to 1000, such as 10 and 100.
enum class Operands { Fractions, Mixed, OneMixed, Tenths };

struct Rule {
    int mode;
    // 11 adds, 12 subtracts, 13 multiplies and 14 divides, matching the result kinds in the table.
    int sign;
    Board board;
    int maxDen[4];    // by range index 0..3
    int maxWhole[4];  // 0: no whole parts in the operands
    // It is 3 for like differences of proper fractions: over 2 there is just 1/2, which leaves no
    // positive difference.
    int minDen;
    Operands operands;
    bool like;  // both operands over the same denominator
    Result result;
    Redraw redraw;
};

// clang-format off
const Rule RULES[] = {
    {132, 11, Board::OnAtRange3, {10, 20, 50, 100}, {0, 0, 0, 0}, 2, Operands::Fractions, true, Result::KeptSum, Redraw::None},
    {133, 12, Board::Off, {10, 20, 50, 100}, {0, 0, 0, 0}, 3, Operands::Fractions, true, Result::KeptDiff, Redraw::None},
    {161, 12, Board::Off, {10, 20, 50, 100}, {0, 0, 0, 0}, 3, Operands::Fractions, true, Result::KeptDiff, Redraw::None},
    {134, 11, Board::On, {20, 100, 20, 20}, {19, 99, 19, 19}, 2, Operands::Mixed, true, Result::KeptSum, Redraw::Zero},
    {162, 11, Board::On, {20, 100, 20, 20}, {19, 99, 19, 19}, 2, Operands::Mixed, true, Result::KeptSum, Redraw::Zero},
    {135, 12, Board::On, {20, 100, 20, 20}, {19, 99, 19, 19}, 2, Operands::Mixed, true, Result::KeptDiff, Redraw::LikeMixedDiff},
    {163, 12, Board::On, {20, 100, 20, 20}, {19, 99, 19, 19}, 2, Operands::Mixed, true, Result::KeptDiff, Redraw::LikeMixedDiff},
    {136, 11, Board::OnForType0, {10, 20, 10, 10}, {0, 0, 0, 0}, 2, Operands::Fractions, false, Result::ReducedSum, Redraw::Zero},
    {164, 11, Board::OnForType0, {10, 20, 10, 10}, {0, 0, 0, 0}, 2, Operands::Fractions, false, Result::ReducedSum, Redraw::Zero},
    {137, 12, Board::Off, {10, 20, 10, 10}, {0, 0, 0, 0}, 2, Operands::Fractions, false, Result::ReducedDiff, Redraw::LargerFirst},
    {165, 12, Board::Off, {10, 20, 10, 10}, {0, 0, 0, 0}, 2, Operands::Fractions, false, Result::ReducedDiff, Redraw::LargerFirst},
    {138, 11, Board::On, {100, 100, 100, 100}, {0, 0, 0, 0}, 10, Operands::Tenths, false, Result::ReducedSum, Redraw::None},
    {139, 11, Board::On, {10, 20, 100, 10}, {9, 19, 99, 9}, 2, Operands::Mixed, false, Result::ReducedSum, Redraw::Zero},
    {167, 11, Board::On, {10, 20, 100, 10}, {9, 19, 99, 9}, 2, Operands::Mixed, false, Result::ReducedSum, Redraw::Zero},
    {140, 12, Board::On, {10, 20, 100, 10}, {9, 19, 99, 9}, 2, Operands::Mixed, false, Result::ReducedDiff, Redraw::Zero},
    {168, 12, Board::On, {10, 20, 100, 10}, {9, 19, 99, 9}, 2, Operands::Mixed, false, Result::ReducedDiff, Redraw::Zero},
    {160, 11, Board::OnForType0, {10, 20, 50, 100}, {0, 0, 0, 0}, 2, Operands::Fractions, true, Result::KeptSum, Redraw::Zero},
    {170, 13, Board::Off, {10, 20, 10, 10}, {0, 0, 0, 0}, 2, Operands::Fractions, false, Result::Product, Redraw::None},
    {172, 13, Board::On, {6, 10, 20, 20}, {5, 9, 19, 19}, 2, Operands::OneMixed, false, Result::ProductReduced, Redraw::Whole},
    {173, 13, Board::On, {6, 10, 20, 20}, {5, 9, 19, 19}, 2, Operands::Mixed, false, Result::ProductReduced, Redraw::Whole},
    {176, 14, Board::OnForType0, {10, 20, 10, 10}, {0, 0, 0, 0}, 2, Operands::Fractions, false, Result::QuotientMixed, Redraw::Whole},
    {177, 14, Board::On, {6, 10, 20, 20}, {5, 9, 19, 19}, 2, Operands::Mixed, false, Result::QuotientReduced, Redraw::Whole},
    {187, 11, Board::On, {10, 20, 50, 100}, {9, 19, 49, 99}, 2, Operands::Mixed, true, Result::KeptSum, Redraw::Zero},
    {188, 11, Board::On, {10, 20, 50, 100}, {9, 19, 49, 99}, 2, Operands::Mixed, false, Result::ReducedSum, Redraw::Zero},
    {189, 12, Board::On, {10, 20, 50, 100}, {9, 19, 49, 99}, 2, Operands::Mixed, true, Result::KeptDiff, Redraw::LikeMixedDiff},
    {190, 12, Board::On, {10, 20, 50, 100}, {9, 19, 49, 99}, 2, Operands::Mixed, false, Result::ReducedDiff, Redraw::Zero},
    {191, 13, Board::On, {6, 10, 20, 20}, {5, 9, 19, 19}, 2, Operands::Mixed, false, Result::ProductMixed, Redraw::Whole},
    {193, 14, Board::On, {6, 10, 20, 20}, {5, 9, 19, 19}, 2, Operands::Mixed, false, Result::QuotientMixed, Redraw::Whole},
};
// clang-format on

Int I(double v) { return static_cast<Int>(v); }
// The numerator of the fraction written without a whole part, over its own denominator: 2 3/4
// gives 2 * 4 + 3 = 11.
Int improper(const Fraction& f) { return I(f.mValueLeft) * I(f.mValueBottom) + I(f.mValueTop); }
// A numerator of 0 or 1 passes without the gcd. For 0 this matters, as gcd(0, 4) is 4 and would
// report 0/4 as reducible.
bool lowestTerms(const Fraction& f) { return I(f.mValueTop) <= 1 || std::gcd(I(f.mValueTop), I(f.mValueBottom)) == 1; }
// Works for both ways of writing a whole value: 6/3 and 2 0/3 both give 6, which 3 divides.
bool wholeValue(const Fraction& f) { return improper(f) % I(f.mValueBottom) == 0; }

bool boardOn(Board b, int range, int type) {
    switch (b) {
        case Board::On: return true;
        case Board::Off: return false;
        case Board::OnAtRange3: return range == 3;
        case Board::OnForType0: return type == 0;
    }
    return false;
}

// The last parameter lets the numerator be 0, which turns the operand into a whole number such as
// 2 0/3. Where maxWhole is 0 the bounds pin the whole part to 0.
void checkOperand(const Rule& rule, const Fraction& f, int range, bool mayBeWholeCalc) {
    const int M = rule.maxDen[range];
    EXPECT_GE(f.mValueBottom, rule.minDen);
    EXPECT_LE(f.mValueBottom, M);
    EXPECT_GE(f.mValueLeft, 0);
    EXPECT_LE(f.mValueLeft, rule.maxWhole[range]);
    EXPECT_LT(f.mValueTop, f.mValueBottom);
    EXPECT_GE(f.mValueTop, mayBeWholeCalc ? 0 : 1);
}

// Takes the task as drawn and changes nothing, so it can run after any draw. The checks use the
// slot from m.mTaskType and not the requested type, because type 3 picks a slot per draw.
void checkTask(const Rule& rule, const ThreeFractionsManager& m, int range) {
    const Fraction &L = m.mLOperandFraction, &R = m.mROperandFraction, &Res = m.mResultFraction;
    const int type = m.mTaskType;
    EXPECT_EQ(m.mOperatorSign, rule.sign);
    EXPECT_EQ(m.mWithLeftInput, boardOn(rule.board, range, type));

    // Lets a whole right operand through here for this one redraw kind; the redraw switch further
    // down then narrows it to tasks where that operand is hidden.
    const bool rMayBeWhole = rule.redraw == Redraw::LikeMixedDiff;
    checkOperand(rule, L, range, false);
    checkOperand(rule, R, range, rMayBeWhole);
    if (rule.operands == Operands::Fractions || rule.operands == Operands::Tenths) {
        EXPECT_EQ(L.mValueLeft, 0);
        EXPECT_EQ(R.mValueLeft, 0);
    }
    if (rule.operands == Operands::OneMixed) {

        EXPECT_TRUE((L.mValueLeft == 0) != (R.mValueLeft == 0));
    }
    if (rule.operands == Operands::Tenths) {
        EXPECT_EQ(L.mValueBottom * R.mValueBottom, 1000);
    }
    if (rule.like) {
        EXPECT_EQ(L.mValueBottom, R.mValueBottom);
    }
    // What remains are the unlike sums and differences. Products and quotients may share a
    // denominator, and for Tenths the product of 1000 already rules out equal ones, since 1000 is
    // no square.
    if (!rule.like && rule.result != Result::Product && rule.operands != Operands::Tenths &&
        rule.result != Result::ProductReduced && rule.result != Result::ProductMixed &&
        rule.result != Result::QuotientReduced && rule.result != Result::QuotientMixed) {
        EXPECT_NE(L.mValueBottom, R.mValueBottom);  // unlike denominators
    }

    // The result is the left operand combined with the right one, exactly.
    const Int pl = improper(L), dl = I(L.mValueBottom), pr = improper(R), dr = I(R.mValueBottom);
    const Int p = improper(Res), d = I(Res.mValueBottom);
    // Both sides are multiplied out, so no division can round. For 1/2 + 3/4 = 1 1/4 the left side
    // is 5 * 2 * 4 = 40 and the right side (1 * 4 + 3 * 2) * 4 = 40. Large ranges push these
    // products past 32 bits, which is why they are Int.
    switch (rule.result) {
        case Result::KeptSum:
        case Result::ReducedSum: EXPECT_EQ(p * dl * dr, (pl * dr + pr * dl) * d); break;
        case Result::KeptDiff:
        case Result::ReducedDiff: EXPECT_EQ(p * dl * dr, (pl * dr - pr * dl) * d); break;
        case Result::Product:
        case Result::ProductReduced:
        case Result::ProductMixed: EXPECT_EQ(p * dl * dr, pl * pr * d); break;
        case Result::QuotientReduced:
        // Dividing multiplies by the reciprocal, so pr moves to the denominator's side: 1/2 : 1/4
        // = 2/1 gives 2 * 2 * 1 = 4 and 1 * 4 * 1 = 4.
        case Result::QuotientMixed: EXPECT_EQ(p * dl * pr, pl * dr * d); break;
    }
    // Differences are never negative.
    EXPECT_GE(Res.mValueTop, 0);
    EXPECT_GE(Res.mValueLeft, 0);
    // The form the result is left in.
    switch (rule.result) {
        case Result::KeptSum:
        case Result::KeptDiff:
            // The denominator is kept even when the fraction could be reduced or vanishes, as in 1
            // 1/2 + 2 1/2 = 4 0/2.
            EXPECT_EQ(Res.mValueBottom, L.mValueBottom);
            EXPECT_LT(Res.mValueTop, Res.mValueBottom);
            break;
        case Result::ReducedSum:
        case Result::ReducedDiff:
            EXPECT_LT(Res.mValueTop, Res.mValueBottom);
            EXPECT_TRUE(lowestTerms(Res));
            break;
        case Result::Product:
            EXPECT_EQ(Res.mValueLeft, 0);
            EXPECT_EQ(Res.mValueTop, pl * pr);
            EXPECT_EQ(Res.mValueBottom, dl * dr);
            break;
        case Result::ProductReduced:
        case Result::QuotientReduced:
            // An improper fraction is right here: 5/2 x 2/5 ends as 1/1 and not as 1 0/1.
            EXPECT_EQ(Res.mValueLeft, 0);
            EXPECT_TRUE(lowestTerms(Res));
            break;
        case Result::ProductMixed:
        case Result::QuotientMixed:
            EXPECT_LT(Res.mValueTop, Res.mValueBottom);
            EXPECT_TRUE(Res.mValueTop == 0 || lowestTerms(Res));
            break;
    }
    // Redraw rules: what the child sees is never a zero numerator it did not write.
    switch (rule.redraw) {
        case Redraw::None: break;
        case Redraw::Zero:
            // Type 0 hides the result, so a zero numerator there is part of the answer and not of
            // the shown task.
            if (type != 0) {

                EXPECT_NE(Res.mValueTop, 0);
            }
            break;
        case Redraw::Whole:
            if (type != 0) {

                EXPECT_FALSE(wholeValue(Res));
            }
            break;
        case Redraw::LikeMixedDiff:
            if (type != 0) {

                EXPECT_NE(Res.mValueTop, 0);
            }
            // Type 1 hides the right operand, where 2 0/3 may stand. With type 2 both are shown,
            // so this check and the one above apply together.
            if (type != 1) {

                EXPECT_NE(R.mValueTop, 0);
            }
            break;
        case Redraw::LargerFirst: EXPECT_GT(p, 0); break;
    }
    // Reaches further than LargerFirst: the mixed unlike differences have the Zero rule, which
    // would let a result of 0 pass when the result is hidden.
    if (rule.result == Result::ReducedDiff) {

        EXPECT_GT(p, 0);
    }  // larger first, never equal
}

TEST(ThreeFractionsManager, EveryModeFollowsItsTableOverManyDraws) {
    pf::seedRandom(20261227);
    for (const Rule& rule : RULES) {
        for (int range = 0; range < 4; ++range) {
            for (int type = 0; type < 4; ++type) {
                SCOPED_TRACE(testing::Message() << "mode " << rule.mode << " range " << range << " type " << type);
                ThreeFractionsManager m(false);
                m.startLevel(rule.mode, type, range);
                std::deque<TaskTuple> recent;
                int slotCounts[3] = {0, 0, 0};
                for (int i = 0; i < 400; ++i) {
                    m.step3GenerateTask();
                    ASSERT_GE(m.mTaskType, 0);
                    ASSERT_LE(m.mTaskType, 2);
                    // Types 0 to 2 fix the hidden slot, while type 3 draws one of the three for
                    // each task.
                    if (type != 3) {

                        ASSERT_EQ(m.mTaskType, type);
                    }
                    ++slotCounts[m.mTaskType];
                    checkTask(rule, m, range);
                    const Fraction& slot = m.slotFraction();
                    TaskTuple tuple{slot.mValueLeft, slot.mValueTop, slot.mValueBottom};
                    // Repeats are judged by the hidden fraction alone, so two tasks with different
                    // operands but the same answer count as equal.
                    for (const auto& t : recent) ASSERT_NE(t, tuple) << "repeated one of the last four tasks";
                    recent.push_back(tuple);
                    if (recent.size() > 4) recent.pop_front();
                    EXPECT_FALSE(m.mCurrentTaskCompleted);
                    // The checks inside checkTask do not stop the test by themselves; this leaves
                    // at the first bad task instead of repeating the same failure over thousands
                    // of draws.
                    if (HasFailure()) return;
                }
                EXPECT_EQ(m.redrawBoundHits(), 0u);
                if (type == 3) {
                    // An even choice gives about 133 of 400 for each slot, so 90 leaves room for
                    // chance but still exposes a neglected slot.
                    for (int c : slotCounts) EXPECT_GT(c, 90);
                }
            }
        }
    }
}

// Draws until pred holds for a task, or gives up.
template <class Pred>
bool drawUntil(ThreeFractionsManager& m, Pred pred, int tries = 20000) {
    // On success m still holds the matching task, so the caller can go on to check its result.
    // After a failure it holds the last one drawn.
    for (int i = 0; i < tries; ++i) {
        m.step3GenerateTask();
        if (pred(m)) return true;
    }
    return false;
}

TEST(ThreeFractionsManager, WorkedExamplesOfTheModes) {
    pf::seedRandom(5);
    ThreeFractionsManager m(false);
    // The order here is whole part, numerator, denominator, as the fraction is read aloud; the
    // Fraction constructor takes the whole part last.
    auto is = [](const Fraction& f, double w, double t, double b) {
        return f.mValueLeft == w && f.mValueTop == t && f.mValueBottom == b;
    };

    // 132 at range 3: sums may exceed 1 (4/7 + 5/7 = 1 2/7).
    m.startLevel(132, 0, 3);
    // Range 3 allows denominators up to 100, so this exact pair is rare, and the search relies on
    // the large number of tries.
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 0, 4, 7) && is(x.mROperandFraction, 0, 5, 7); }));
    EXPECT_TRUE(is(m.mResultFraction, 1, 2, 7));
    // 162 with the result hidden: a whole kept sum stands (1 1/2 + 2 1/2 = 4 0/2).
    m.startLevel(162, 0, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 1, 1, 2) && is(x.mROperandFraction, 2, 1, 2); }));
    // The sum is whole and would be redrawn for another type, but type 0 hides the result and lets
    // it stand, unreduced over 2.
    EXPECT_TRUE(is(m.mResultFraction, 4, 0, 2));
    // 163 with the right operand hidden: a whole right operand stands (b = 6 over 3 is 2 0/3).
    m.startLevel(163, 1, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mROperandFraction, 2, 0, 3); }));
    // 191 with the result hidden: 2 1/2 x 2/5 = 1 0/1.
    m.startLevel(191, 0, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 2, 1, 2) && is(x.mROperandFraction, 0, 2, 5); }));
    // 5/2 x 2/5 is 10/10. This mode splits off the whole part and leaves 0/1, while mode 172 below
    // keeps the same value as 1/1.
    EXPECT_TRUE(is(m.mResultFraction, 1, 0, 1));
    // 172: the same product stays 1/1.
    m.startLevel(172, 0, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 2, 1, 2) && is(x.mROperandFraction, 0, 2, 5); }));
    EXPECT_TRUE(is(m.mResultFraction, 0, 1, 1));
    // 176: 1/2 : 1/4 = 2 0/1.
    m.startLevel(176, 0, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 0, 1, 2) && is(x.mROperandFraction, 0, 1, 4); }));
    EXPECT_TRUE(is(m.mResultFraction, 2, 0, 1));
    // 170: 1/2 x 2/3 = 2/6, neither reduced nor mixed.
    m.startLevel(170, 0, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 0, 1, 2) && is(x.mROperandFraction, 0, 2, 3); }));
    // The numerators give 1 * 2 and the denominators 2 * 3; reducing to 1/3 would break this
    // mode's rule.
    EXPECT_TRUE(is(m.mResultFraction, 0, 2, 6));
    // 164: 1/2 + 3/4 = 1 1/4.
    m.startLevel(164, 0, 0);
    EXPECT_TRUE(drawUntil(m, [&](auto& x) { return is(x.mLOperandFraction, 0, 1, 2) && is(x.mROperandFraction, 0, 3, 4); }));
    EXPECT_TRUE(is(m.mResultFraction, 1, 1, 4));
}

TEST(ThreeFractionsManager, Mode189SometimesDropsTheRightWholePart) {
    pf::seedRandom(9);
    ThreeFractionsManager m(false);
    // Range 1 allows whole parts up to 19, so a right operand without one is uncommon unless it
    // has been dropped.
    m.startLevel(189, 0, 1);
    int smaller = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        m.step3GenerateTask();
        // Dropped whole part: R is then below what the whole parts alone suggest; count R of whole part 0
        // while L has one of at least 2, which the drawn b rarely gives by itself.
        if (m.mROperandFraction.mValueLeft == 0 && m.mLOperandFraction.mValueLeft >= 2) ++smaller;
    }
    // For 4000 draws the count must lie between 200 and 1000: often enough to show that the
    // dropping happens, rare enough to show that it is not the rule.
    EXPECT_GT(smaller, n / 20);
    EXPECT_LT(smaller, n / 4);
}

TEST(ThreeFractionsManager, TasksWithTheSameHiddenAnswerAreRepeats) {
    ThreeFractionsManager m(false);
    m.startLevel(160, 0, 0);
    // The tuple is whole part, numerator and denominator of the hidden fraction, here the result
    // 3/5.
    m.updateDontRepeatList({0, 3, 5});
    // 1/5 + 2/5 and 2/5 + 1/5 both have tuple (0, 3, 5).
    EXPECT_TRUE(m.wasTaskAlreadyUsed({0, 3, 5}));
    pf::seedRandom(3);
    for (int i = 0; i < 3000; ++i) {
        m.startLevel(160, 0, 0);
        // 3/5 is entered again before each single draw, so it is among the recent tasks every
        // time, whatever earlier passes drew.
        m.updateDontRepeatList({0, 3, 5});
        m.step3GenerateTask();
        ASSERT_FALSE(m.mResultFraction.mValueTop == 3 && m.mResultFraction.mValueBottom == 5 &&
                     m.mResultFraction.mValueLeft == 0);
    }
}

TEST(ThreeFractionsManager, UnknownModeDrawsNothingAndDoesNotHang) {
    ThreeFractionsManager m(false);
    m.startLevel(999, 0, 0);
    // Capturing starts after startLevel, so the message naming the mode has to come from the
    // drawing step.
    testing::internal::CaptureStderr();
    m.step3GenerateTask();
    // The second call shows that the failed first one leaves the manager usable; that both return
    // at all shows there is no endless redraw.
    m.step3GenerateTask();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("999"), std::string::npos);
    // A task that was not drawn must not enter the list of recent ones.
    EXPECT_TRUE(m.dontRepeatList().empty());
}

}  // namespace
