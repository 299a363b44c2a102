/*
 * Tests how a written fraction, made of a numerator, a denominator and a whole part, is judged
 * against the expected one. A set of parts is right or wrong when it is complete, and not judged
 * while a needed part is absent or unreadable. Small builders describe what was written, and
 * parts() stores just those pieces in a fresh object, so a part left out stays different from a
 * written 0.
 */
#include "games/FractionAnswerParts.h"

#include <gtest/gtest.h>

namespace {

using V = FractionAnswerParts::Verdict;

// The flags say what was written and the numbers say with which value, so a 0 beside a false flag
// means nothing.
struct Written {
    // Which parts are written, and their values.
    bool top = false, bottom = false, left = false;
    double t = 0, b = 0, w = 0;
};

Written W(double w) { return {false, false, true, 0, 0, w}; }
Written TB(double t, double b) { return {true, true, false, t, b, 0}; }
Written TBW(double t, double b, double w) { return {true, true, true, t, b, w}; }
Written T(double t) { return {true, false, false, t, 0, 0}; }
Written B(double b) { return {false, true, false, 0, b, 0}; }
Written TW(double t, double w) { return {true, false, true, t, 0, w}; }

FractionAnswerParts parts(const Written& x) {
    FractionAnswerParts p;
    if (x.top) p.storePart(FractionAnswerParts::PART_TOP, true, x.t);
    if (x.bottom) p.storePart(FractionAnswerParts::PART_BOTTOM, true, x.b);
    if (x.left) p.storePart(FractionAnswerParts::PART_LEFT, true, x.w);
    return p;
}

TEST(FractionAnswerParts, AnyEqualFormIsRightAndIncompleteSetsAreNotJudged) {
    // Fraction takes numerator, denominator and then the whole part: (1, 4, 1) is 1 1/4, and (0,
    // 2, 4) is 4 0/2, a whole number that can also be written as 4 or 8/2.
    const Fraction threeQuarters(3, 4), oneAndAQuarter(1, 4, 1), fourWhole(0, 2, 4);
    const struct {
        const char* name;
        Fraction slot;
        Written written;
        V verdict;
    } cases[] = {
        {"3/4 as 6/8", threeQuarters, TB(6, 8), V::Right},
        {"3/4 as 0 3/4", threeQuarters, TBW(3, 4, 0), V::Right},
        {"3/4 as 1 3/4", threeQuarters, TBW(3, 4, 1), V::Wrong},
        {"1 1/4 as 5/4", oneAndAQuarter, TB(5, 4), V::Right},
        {"1 1/4 as 1 5/4", oneAndAQuarter, TBW(5, 4, 1), V::Wrong},
        {"1 1/4 as 1 1/4", oneAndAQuarter, TBW(1, 4, 1), V::Right},
        {"1 1/4 as 1", oneAndAQuarter, W(1), V::Wrong},
        {"1 1/4 as 1 and a numerator", oneAndAQuarter, TW(1, 1), V::NotJudged},
        {"4 0/2 as 4", fourWhole, W(4), V::Right},
        {"4 0/2 as 8/2", fourWhole, TB(8, 2), V::Right},
        {"4 0/2 as 4 0/2", fourWhole, TBW(0, 2, 4), V::Right},
        {"denominator 0: 0/0", threeQuarters, TB(0, 0), V::Wrong},
        {"denominator 0: 5/0", threeQuarters, TB(5, 0), V::Wrong},
        {"only the numerator", threeQuarters, T(3), V::NotJudged},
        {"only the denominator", threeQuarters, B(4), V::NotJudged},
        {"nothing", threeQuarters, {}, V::NotJudged},
        {"decimal comma parts: 1,5/2", threeQuarters, TB(1.5, 2), V::Right},
        {"0,25 as 1/4", Fraction(25, 100), TB(1, 4), V::Right},
        {"0,25 as 0 250/1000", Fraction(25, 100), TBW(250, 1000, 0), V::Right},
        {"3,25 as 325/100", Fraction(25, 100, 3), TB(325, 100), V::Right},
        {"3,25 as 25/100", Fraction(25, 100, 3), TB(25, 100), V::Wrong},
        {"3,25 as 3 alone", Fraction(25, 100, 3), W(3), V::Wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is by value: 1 5/4 is 2 1/4 and so wrong for 1 1/4, while 1,5/2 is 0,75
        // and right for 3/4. A zero denominator is wrong whatever stands above it; plain
        // cross-multiplication would accept 0/0, as 0 x 4 equals 3 x 0.
        EXPECT_EQ(parts(c.written).judgeAnswerParts(c.slot), c.verdict);
    }
}

TEST(FractionAnswerParts, AnUnreadablePartBlocksEveryJudgement) {
    const Fraction slot(1, 4, 1);
    FractionAnswerParts p = parts(TBW(1, 4, 1));
    ASSERT_EQ(p.judgeAnswerParts(slot), V::Right);
    // A failed recognition also takes back the 1 stored before, so an older reading cannot be
    // judged in place of the unreadable one.
    p.storePart(FractionAnswerParts::PART_TOP, false, 0);
    EXPECT_FALSE(p.mCurrentAnswerTopEntered);
    EXPECT_TRUE(p.mCurrentAnswerTopRecognitionError);
    EXPECT_EQ(p.judgeAnswerParts(slot), V::NotJudged);
    // A right whole part alone is blocked too, until the numerator is cleared.
    FractionAnswerParts q = parts(W(2));
    q.storePart(FractionAnswerParts::PART_TOP, false, 0);
    EXPECT_EQ(q.judgeAnswerParts(Fraction(0, 3, 2)), V::NotJudged);
    q.clearPart(FractionAnswerParts::PART_TOP);
    EXPECT_EQ(q.judgeAnswerParts(Fraction(0, 3, 2)), V::Right);
    // A new task clears every flag.
    p.mCurrentTaskCompleted = true;
    p.clearAnswerParts();
    EXPECT_FALSE(p.anyRecognitionError() || p.mCurrentTaskCompleted || p.mCurrentAnswerLeftEntered ||
                 p.mCurrentAnswerBottomEntered);
}

TEST(FractionAnswerParts, AnInvalidSlotNeverJudgesRight) {
    Fraction zero(0, 3);
    Fraction invalid;
    EXPECT_DEBUG_DEATH(invalid = Fraction::divide(Fraction(1, 2), zero), "");
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop at the assertion; the release build judges the marked result";
#endif
    // The zero forms would be right if the marked result passed for 0, and the others if it passed
    // for 1. Wrong and not judged are both accepted here. A debug build runs the division in a
    // child process, so the variable here would not hold its result.
    for (const Written& w : {W(0), W(1), TB(0, 1), TB(1, 1), TBW(0, 1, 0)})
        EXPECT_NE(parts(w).judgeAnswerParts(invalid), V::Right);
}

}  // namespace
