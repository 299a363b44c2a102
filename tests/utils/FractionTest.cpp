/*
 * Checks fraction arithmetic on a whole part, a numerator and a denominator, with emphasis on the
 * exact form of a result and not just its value. The binary operations return a new Fraction and
 * leave their arguments alone, while calcLeft, reduceFractionAsInteger and multiplyAsInteger
 * change the object itself. A zero denominator passed in becomes 1, but a division by zero yields
 * an invalid result that stays invalid.
 */
#include "utils/Fraction.h"

#include <gtest/gtest.h>

namespace {

struct Parts {
    double left, top, bottom;
};

// Compares part by part, so 2/4 does not pass for 1/2, nor 5/4 for 1 1/4.
void expectParts(const Fraction& f, Parts p) {
    EXPECT_TRUE(f.isValid());
    EXPECT_EQ(f.mValueLeft, p.left);
    EXPECT_EQ(f.mValueTop, p.top);
    EXPECT_EQ(f.mValueBottom, p.bottom);
}

// The whole part comes last here, as in the constructor, but first in Parts: F(1, 2, 3) is 3 1/2
// and matches {3, 1, 2}.
Fraction F(double top, double bottom, double left = 0) { return Fraction(top, bottom, left); }

struct BinaryCase {
    const char* name;
    Fraction (*op)(const Fraction&, const Fraction&);
    Fraction a, b;
    Parts expected;
};

// The table holds plain function pointers with two parameters, and default arguments are not part
// of a function's type. The wrappers therefore fix the third argument of add and subtract;
// multiply and divide fit as they are.
Fraction addKept(const Fraction& a, const Fraction& b) { return Fraction::add(a, b, true); }
Fraction addPlain(const Fraction& a, const Fraction& b) { return Fraction::add(a, b); }
Fraction subKept(const Fraction& a, const Fraction& b) { return Fraction::subtract(a, b, true); }
Fraction subPlain(const Fraction& a, const Fraction& b) { return Fraction::subtract(a, b); }

TEST(Fraction, BinaryOperationsKeepOrReduceAsAsked) {
    // With the flag set, like denominators are kept: 5/8 - 1/8 stays 4/8. Otherwise the sum is
    // taken over the product of the denominators and then reduced, so 3/4 + 2/4 goes from 20/16 to
    // 1 1/4. A zero or negative numerator is not reduced, which is why 1/2 + 1/2 ends as 1 0/4 and
    // 1/4 - 1/2 as -2/8. Products and quotients stay improper and unreduced.
    const BinaryCase cases[] = {
        {"3/4+2/4 kept", addKept, F(3, 4), F(2, 4), {1, 1, 4}},
        {"3/4+2/4 reduced", addPlain, F(3, 4), F(2, 4), {1, 1, 4}},
        {"1/3+1/6", addPlain, F(1, 3), F(1, 6), {0, 1, 2}},
        {"1/2+1/3 flag but unlike", addKept, F(1, 2), F(1, 3), {0, 5, 6}},
        {"1/2+1/2", addPlain, F(1, 2), F(1, 2), {1, 0, 4}},
        {"1/2+1/2 kept", addKept, F(1, 2), F(1, 2), {1, 0, 2}},
        {"2/4+2/4 kept", addKept, F(2, 4), F(2, 4), {1, 0, 4}},
        {"1 1/2+2 1/2 kept", addKept, F(1, 2, 1), F(1, 2, 2), {4, 0, 2}},
        {"1/2+3/4", addPlain, F(1, 2), F(3, 4), {1, 1, 4}},
        {"4/7+5/7 kept", addKept, F(4, 7), F(5, 7), {1, 2, 7}},
        {"2 1/3-1 2/3", subPlain, F(1, 3, 2), F(2, 3, 1), {0, 2, 3}},
        {"5/8-1/8 kept unreduced", subKept, F(5, 8), F(1, 8), {0, 4, 8}},
        {"3 1/4-1/4 kept", subKept, F(1, 4, 3), F(1, 4), {3, 0, 4}},
        {"1/4-1/2 negative", subPlain, F(1, 4), F(1, 2), {0, -2, 8}},
        {"2/3*3/4", Fraction::multiply, F(2, 3), F(3, 4), {0, 6, 12}},
        {"1/2*2/3", Fraction::multiply, F(1, 2), F(2, 3), {0, 2, 6}},
        {"1 1/2*2 1/3", Fraction::multiply, F(1, 2, 1), F(1, 3, 2), {0, 21, 6}},
        {"1/2:1/4", Fraction::divide, F(1, 2), F(1, 4), {0, 4, 2}},
        {"2 1/2:1/3", Fraction::divide, F(1, 2, 2), F(1, 3), {0, 15, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copies are taken before the call; comparing afterwards with c.a itself would prove
        // nothing.
        const Fraction before_a = c.a, before_b = c.b;
        expectParts(c.op(c.a, c.b), c.expected);
        // Arguments are left unchanged.
        expectParts(c.a, {before_a.mValueLeft, before_a.mValueTop, before_a.mValueBottom});
        expectParts(c.b, {before_b.mValueLeft, before_b.mValueTop, before_b.mValueBottom});
    }
}

// A mixed number is made improper first: 2 3/4 times 3 is 11/4 times 3, giving 33/4 with whole
// part 0. Dividing by an integer multiplies the denominator, so 2/3 by 4 gives 2/12.
TEST(Fraction, OperationsWithWholeNumbersAreNotReduced) {
    expectParts(Fraction::multiplyByInteger(F(3, 4), 4), {0, 12, 4});
    expectParts(Fraction::multiplyByInteger(F(3, 4, 2), 3), {0, 33, 4});
    expectParts(Fraction::divideByInteger(F(2, 3), 4), {0, 2, 12});
    expectParts(Fraction::divideByInteger(F(1, 2, 1), 3), {0, 3, 6});
    expectParts(Fraction::divideIntegerByFraction(3, F(3, 4)), {0, 12, 3});
    expectParts(Fraction::divideIntegerByFraction(6, F(1, 6)), {0, 36, 1});
}

TEST(Fraction, InPlaceOperations) {
    Fraction f(7, 3);
    f.calcLeft();
    expectParts(f, {2, 1, 3});
    f.setFration(6, 3);
    f.calcLeft();
    expectParts(f, {2, 0, 3});
    f.setFration(2, 3, 5);  // proper: unchanged, whole part kept
    f.calcLeft();
    expectParts(f, {5, 2, 3});
    f.setFration(9, 4, 7);  // improper: whole part replaced, not added
    f.calcLeft();
    expectParts(f, {2, 1, 4});

    f.setFrationCalcLeft(6, 3);
    expectParts(f, {2, 0, 3});
    // The zero denominator becomes 1 before the whole part is split off, so 2/0 ends as 2 0/1.
    f.setFrationCalcLeft(2, 0);
    expectParts(f, {2, 0, 1});

    // Reduction touches only the numerator and denominator: 3 4/8 becomes 3 1/2, and 4/2 becomes
    // 2/1 without moving into the whole part. Zero and negative numerators leave the fraction as
    // it is.
    const struct {
        Parts in, out;
    } reductions[] = {
        {{0, 12, 18}, {0, 2, 3}}, {{0, 7, 7}, {0, 1, 1}}, {{0, 0, 7}, {0, 0, 7}}, {{0, 0, 16}, {0, 0, 16}},
        {{0, 1, 7}, {0, 1, 7}},   {{3, 4, 8}, {3, 1, 2}}, {{0, 4, 2}, {0, 2, 1}}, {{0, 5, 7}, {0, 5, 7}},
        {{0, -4, 8}, {0, -4, 8}}, {{0, 159201, 400}, {0, 159201, 400}}, {{0, 36, 1}, {0, 36, 1}},
    };
    for (const auto& r : reductions) {
        Fraction g(r.in.top, r.in.bottom, r.in.left);
        g.reduceFractionAsInteger();
        expectParts(g, r.out);
    }

    // The factor is applied to all three parts: 2/3 by 4 becomes 8/12, and 3 1/2 by 2 becomes 6
    // 2/4.
    Fraction m(2, 3);
    m.multiplyAsInteger(4);
    expectParts(m, {0, 8, 12});
    Fraction w(1, 2, 3);
    w.multiplyAsInteger(2);
    expectParts(w, {6, 2, 4});
}

TEST(Fraction, ZeroDenominatorBecomesOne) {
    expectParts(Fraction(5, 0), {0, 5, 1});
    Fraction f;
    expectParts(f, {0, 0, 1});
    f.setFration(3, 0, 2);
    expectParts(f, {2, 3, 1});
}

// The whole part counts towards the value, so 1 1/4 equals 5/4 but not 1 5/4. The last row bounds
// the tolerance: 0.333333 is about 3.3e-7 away from 1/3 and must already differ.
TEST(Fraction, CompareByValue) {
    const struct {
        Fraction f;
        double top, bottom, left;
        bool equal;
    } cases[] = {
        {F(2, 4), 1, 2, 0, true},   {F(1, 4, 1), 5, 4, 0, true},  {F(1, 4, 1), 1, 4, 1, true},
        {F(0, 5, 2), 0, 1, 2, true}, {F(0, 5, 2), 10, 5, 0, true}, {F(3, 4), 6, 8, 0, true},
        {F(3, 4), 3, 4, 1, false},  {F(1, 4, 1), 5, 4, 1, false}, {F(1, 4, 1), 0, 1, 1, false},
        {F(3, 4), 1.5, 2, 0, true}, {F(3, 4), 0, 0, 0, false},    {F(3, 4), 5, 0, 0, false},
        {F(1, 3), 1, 3, 0, true},   {F(1, 3), 0.333333, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f.mValueLeft << " " << c.f.mValueTop << "/" << c.f.mValueBottom
                                        << " vs " << c.left << " " << c.top << "/" << c.bottom);
        EXPECT_EQ(c.f.compare(c.top, c.bottom, c.left), c.equal);
    }
}

TEST(Fraction, CompareExactIsFormSensitive) {
    EXPECT_FALSE(F(2, 4).compareExact(1, 2));
    EXPECT_TRUE(F(1, 2).compareExact(1, 2));
    EXPECT_TRUE(F(1, 2).compareExact(1, 2, 0));
    // An omitted whole part counts as 0, so 1 1/2 does not match 1/2.
    EXPECT_FALSE(F(1, 2, 1).compareExact(1, 2));
    EXPECT_FALSE(F(1, 2).compareExact(1.0000001, 2));
}

TEST(Fraction, RoundingKeepsIntermediatesClean) {
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so this exact comparison holds only because
    // round12 removes the excess.
    EXPECT_EQ(Fraction::round12(0.1 + 0.2), 0.3);
    EXPECT_EQ(Fraction::round12(123456.0), 123456.0);
    // 1.1/2.2 written as parts with a comma still equals 1/2.
    EXPECT_TRUE(F(1, 2).compare(1.1, 2.2));
}

// A divisor with numerator 0 is the zero case, whatever its denominator. The build type decides
// which half is compiled, so a change to this behaviour needs a run with NDEBUG and one without.
TEST(Fraction, DivisionByZeroIsMarkedInvalid) {
#ifndef NDEBUG
    // Debug builds stop at the assertion: it cannot come from the generators.
    EXPECT_DEATH(Fraction::divide(F(1, 2), F(0, 3)), "");
    EXPECT_DEATH(Fraction::divideByInteger(F(1, 2), 0), "");
    EXPECT_DEATH(Fraction::divideIntegerByFraction(4, F(0, 2)), "");
#else
    // Release builds give a marked result that never compares equal.
    const Fraction r = Fraction::divide(F(1, 2), F(0, 3));
    EXPECT_FALSE(r.isValid());
    EXPECT_FALSE(r.compare(0, 1, 0));
    // The result is compared with its own parts, which would match if validity were not checked as
    // well.
    EXPECT_FALSE(r.compare(r.mValueTop, r.mValueBottom, r.mValueLeft));
    EXPECT_FALSE(r.compareExact(r.mValueTop, r.mValueBottom, r.mValueLeft));
    EXPECT_FALSE(Fraction::divideByInteger(F(1, 2), 0).isValid());
    EXPECT_FALSE(Fraction::divideIntegerByFraction(4, F(0, 2)).isValid());

    // Invalid stays invalid through further arithmetic and in-place operations.
    Fraction u = Fraction::add(r, F(1, 2));
    EXPECT_FALSE(u.isValid());
    u.reduceFractionAsInteger();
    u.calcLeft();
    EXPECT_FALSE(u.isValid());
    // Here the invalid operand comes second, while in the sum above it came first.
    EXPECT_FALSE(Fraction::multiply(F(1, 2), r).isValid());
    EXPECT_FALSE(Fraction::multiplyByInteger(r, 3).isValid());
#endif
}

}  // namespace
