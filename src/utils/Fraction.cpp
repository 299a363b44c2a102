/*
 * Does arithmetic on mixed numbers held as doubles: a top, a bottom and a whole part. The static
 * operations turn both operands into improper numerators, calculate, and return a new Fraction.
 * Results pass through round12() so that binary noise does not spoil comparisons. An invalid
 * operand makes the result invalid, and the methods that change a fraction in place leave an
 * invalid one alone.
 */
#include "utils/Fraction.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>

double Fraction::round12(double v) {
    if (!std::isfinite(v)) return v;
    // Whole numbers come back unchanged from the round trip; skip the text for them.
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return v;
    char buf[64];
    // Printing 12 decimals and reading them back removes binary noise: 0.1 + 0.2 becomes 0.3
    // again.
    std::snprintf(buf, sizeof buf, "%.12f", v);
    return std::strtod(buf, nullptr);
}

Fraction::Fraction(double valueTop, double valueBottom, double valueLeft) {
    setFration(valueTop, valueBottom, valueLeft);
}

Fraction Fraction::invalid() {
    Fraction f;
    f.mValid = false;
    return f;
}

void Fraction::setFration(double valueTop, double valueBottom, double valueLeft) {
    mValueTop = valueTop;
    // A zero bottom becomes 1, so later divisions by it are defined.
    mValueBottom = valueBottom == 0 ? 1 : valueBottom;
    mValueLeft = valueLeft;
}

void Fraction::setFrationCalcLeft(double valueTop, double valueBottom) {
    setFration(valueTop, valueBottom, 0);
    calcLeft();
}

// Splits an improper fraction: 7/3 becomes whole 2 and top 1. The whole part is assigned, not
// added, which is why setFrationCalcLeft() starts it at 0.
void Fraction::calcLeft() {
    if (!mValid) return;
    if (mValueTop >= mValueBottom) {
        mValueLeft = round12(std::trunc(mValueTop / mValueBottom));
        mValueTop = round12(mValueTop - mValueLeft * mValueBottom);
    }
}

void Fraction::reduceFractionAsInteger() {
    if (!mValid) return;
    // The first k from the numerator down to 2 that divides both is their gcd.
    const int64_t t = static_cast<int64_t>(mValueTop);
    const int64_t b = static_cast<int64_t>(mValueBottom);
    // Zero, one and negative numerators stay as they are, so 0/6 is not turned into 0/1. The casts
    // above drop decimals, so the fields should hold whole numbers.
    if (t < 2 || b == 0) return;
    const int64_t k = std::gcd(t, b);
    if (k < 2) return;
    mValueTop = static_cast<double>(t / k);
    mValueBottom = static_cast<double>(b / k);
}

void Fraction::multiplyAsInteger(int value) {
    if (!mValid) return;
    // 32-bit wrap-around, as the integer arithmetic it mirrors.
    auto mul = [value](double field) {
        // Unsigned multiplication is used because signed overflow is undefined; 65536 times 65536
        // gives 0.
        const uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(field));
        return static_cast<double>(static_cast<int32_t>(a * static_cast<uint32_t>(value)));
    };
    mValueTop = mul(mValueTop);
    mValueBottom = mul(mValueBottom);
    mValueLeft = mul(mValueLeft);
}

// Compares values by cross-multiplying, which avoids division: 1/2 equals 2/4 since 1 * 4 = 2 * 2.
// A zero bottom equals nothing.
bool Fraction::compare(double valueTop, double valueBottom, double valueLeft) const {
    if (!mValid || valueBottom == 0) return false;
    const double a = round12(improperNumerator() * valueBottom);
    const double b = round12((valueTop + valueLeft * valueBottom) * mValueBottom);
    return a == b;
}

// Compares the written form, so 1/2 and 2/4 differ here.
bool Fraction::compareExact(double valueTop, double valueBottom, double valueLeft) const {
    return mValid && mValueTop == valueTop && mValueBottom == valueBottom && mValueLeft == valueLeft;
}

Fraction Fraction::addOrSubtract(const Fraction& f1, const Fraction& f2, bool preserveDenominator, bool subtract) {
    if (!f1.mValid || !f2.mValid) return invalid();
    // The denominator can be kept only if both operands share it; otherwise the request is ignored
    // and the result is reduced.
    const bool preserve = preserveDenominator && f1.mValueBottom == f2.mValueBottom;
    const double d = f1.mValueBottom;
    const double n1 = round12(f1.improperNumerator());
    const double n2 = round12(f2.improperNumerator());
    const double a = n1 * f2.mValueBottom;
    const double b = n2 * f1.mValueBottom;
    double numerator = round12(subtract ? a - b : a + b);
    double denominator = round12(f1.mValueBottom * f2.mValueBottom);
    double whole = 0;
    // Takes out the whole part. A negative difference skips this and keeps its sign in the
    // numerator with whole part 0.
    if (numerator >= denominator) {
        whole = round12(std::trunc(numerator / denominator));
        numerator = round12(numerator - whole * denominator);
    }
    // Cross-multiplying scaled both parts by d, so it is divided out again. For 3/8 + 7/8, 80/64
    // leaves whole 1 and 16/64, which becomes 1 2/8; without preserving, it reduces to 1 1/4.
    if (preserve) {
        numerator = round12(numerator / d);
        denominator = round12(denominator / d);
    }
    Fraction result(numerator, denominator, whole);
    if (!preserve) result.reduceFractionAsInteger();
    return result;
}

Fraction Fraction::add(const Fraction& f1, const Fraction& f2, bool preserveDenominator) {
    return addOrSubtract(f1, f2, preserveDenominator, false);
}

Fraction Fraction::subtract(const Fraction& f1, const Fraction& f2, bool preserveDenominator) {
    return addOrSubtract(f1, f2, preserveDenominator, true);
}

// The product is neither reduced nor split: 2/3 times 3/4 gives 6/12.
Fraction Fraction::multiply(const Fraction& f1, const Fraction& f2) {
    if (!f1.mValid || !f2.mValid) return invalid();
    const double n1 = round12(f1.improperNumerator());
    const double n2 = round12(f2.improperNumerator());
    return Fraction(round12(n1 * n2), round12(f1.mValueBottom * f2.mValueBottom), 0);
}

Fraction Fraction::divide(const Fraction& f1, const Fraction& f2) {
    if (!f1.mValid || !f2.mValid) return invalid();
    const double n1 = round12(f1.improperNumerator());
    const double n2 = round12(f2.improperNumerator());
    const double denominator = round12(f1.mValueBottom * n2);
    assert(denominator != 0 && "fraction divided by zero");
    // With assertions compiled out, division by zero ends here as an invalid fraction.
    if (denominator == 0) return invalid();
    return Fraction(round12(n1 * f2.mValueBottom), denominator, 0);
}

// Only the numerator is scaled, so the denominator stays as it was.
Fraction Fraction::multiplyByInteger(const Fraction& f1, double mutiplyBy) {
    if (!f1.mValid) return invalid();
    return Fraction(round12(f1.improperNumerator() * mutiplyBy), f1.mValueBottom, 0);
}

Fraction Fraction::divideByInteger(const Fraction& f1, double divideBy) {
    if (!f1.mValid) return invalid();
    const double denominator = round12(f1.mValueBottom * divideBy);
    assert(denominator != 0 && "fraction divided by zero");
    if (denominator == 0) return invalid();
    return Fraction(round12(f1.improperNumerator()), denominator, 0);
}

// Multiplies by the reciprocal: 3 divided by 2/5 gives 15/2, left improper.
Fraction Fraction::divideIntegerByFraction(double intNum, const Fraction& f1) {
    if (!f1.mValid) return invalid();
    const double denominator = round12(f1.improperNumerator());
    assert(denominator != 0 && "whole number divided by a zero fraction");
    if (denominator == 0) return invalid();
    return Fraction(round12(intNum * f1.mValueBottom), denominator, 0);
}
