#pragma once
// A fraction or mixed number: whole part, numerator and denominator held as reals
// that carry whole numbers. Nothing keeps it reduced or proper; every operation
// leaves its result exactly as described at the operation.
//
// Every intermediate of the arithmetic is rounded to 12 decimal places so that
// comparisons by value are not upset by floating-point noise.
//
// A division by zero cannot come from the task generators. Should it happen, the
// result is marked invalid (isValid() false): it never compares equal to anything,
// and every operation on it gives an invalid result again.
class Fraction {
public:
    double mValueLeft = 0;    // whole part
    double mValueTop = 0;     // numerator
    double mValueBottom = 1;  // denominator, never 0

    explicit Fraction(double valueTop = 0, double valueBottom = 1, double valueLeft = 0);

    void setFration(double valueTop = 0, double valueBottom = 1, double valueLeft = 0);
    // Whole part 0, then whole units taken out as calcLeft does.
    void setFrationCalcLeft(double valueTop, double valueBottom);
    // Numerator >= denominator: whole part = integer quotient (replacing the old one), numerator = remainder.
    void calcLeft();
    // Divides numerator and denominator by their greatest common divisor; the whole part stays.
    void reduceFractionAsInteger();
    // Numerator, denominator and whole part times value, in 32-bit integer arithmetic.
    void multiplyAsInteger(int value);

    // Equality of value with the fraction (valueTop + valueLeft * valueBottom) / valueBottom.
    bool compare(double valueTop = 0, double valueBottom = 1, double valueLeft = 0) const;
    // Equality of the three fields, exactly.
    bool compareExact(double valueTop = 0, double valueBottom = 1, double valueLeft = 0) const;

    static Fraction add(const Fraction& f1, const Fraction& f2, bool preserveDenominator = false);
    // Callers pass the larger value first; a negative difference keeps a negative numerator.
    static Fraction subtract(const Fraction& f1, const Fraction& f2, bool preserveDenominator = false);
    static Fraction multiply(const Fraction& f1, const Fraction& f2);
    static Fraction divide(const Fraction& f1, const Fraction& f2);
    static Fraction multiplyByInteger(const Fraction& f1, double mutiplyBy);
    static Fraction divideByInteger(const Fraction& f1, double divideBy);
    static Fraction divideIntegerByFraction(double intNum, const Fraction& f1);

    // The improper numerator, mValueTop + mValueLeft * mValueBottom.
    double improperNumerator() const { return mValueTop + mValueLeft * mValueBottom; }
    double value() const { return improperNumerator() / mValueBottom; }
    bool isValid() const { return mValid; }

    // Rounds to 12 decimal places, as writing with 12 decimals and reading back does.
    static double round12(double v);

private:
    bool mValid = true;
    static Fraction invalid();
    static Fraction addOrSubtract(const Fraction& f1, const Fraction& f2, bool preserveDenominator, bool subtract);
};
