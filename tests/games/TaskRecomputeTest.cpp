// Every generated task of every mode, read back from its printed line and worked
// out again as a reader would: the result from the operands, the answer from the
// hidden slot, and the mode's own bounds. A mode is one row of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "games/TaskLines.h"
#include "platform/Random.h"

namespace {

constexpr int TASKS = 2000;

// One printed task.
struct Task {
    // The zeros are what stays when parse finds null or no key for a slot, because numberAt then
    // leaves its target untouched.
    double l = 0, r = 0, res = 0, answer = 0;
    bool hasRight = true;
    // op is the printed operator, "=" for a rounding task; hidden is the slot name ("left",
    // "right", "result", "left2", "right2") that checkRange maps back to one of the numbers.
    std::string op, hidden;
    // -1 means the line had no "places" key; recompute accepts a rounding task only from 0 up.
    int places = -1;
    // a op m op r = res: three operands.
    bool hasMiddle = false;
    // The second operand in reading order, so the chain is l, m, r and not l, r, m.
    double m = 0;
    // l op r = l2 op r2: a balance (res is not printed).
    bool balance = false;
    double l2 = 0, r2 = 0;
    // The complete first equation of related facts.
    bool hasFirst = false;
    double fl = 0, fr = 0, fres = 0;
    std::string fop;
    // What the don't-repeat ring tells tasks apart by.
    std::vector<double> identity() const {
        if (hasFirst) return {fl, fr, fres};
        if (balance) return {l, r, l2, r2};
        if (hasMiddle) return {l, m, r};
        // The operator's character joins the numbers because a mode may mix operators: 2 + 2 = 4
        // and 2 * 2 = 4 would otherwise look like a repeat.
        return {l, r, res, double(op.empty() ? 0 : op[0])};
    }
};

// Micro-units: the printed decimals (at most six places) as exact integers.
using Micro = __int128;
// Rounding, not truncating, absorbs the binary error of a parsed decimal, so two doubles printed
// as the same decimal compare equal. Digits past the sixth place are lost here, which is why some
// bounds limit the places of a result.
Micro micro(double v) { return static_cast<Micro>(std::llround(v * 1e6)); }

// Both ends are included.
bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }
bool whole(double v) { return v == std::floor(v); }
// whole is tested first because the cast drops decimals: 20.5 would become 20 and pass as a
// multiple of 10. Zero is a multiple of everything, so callers that must exclude it add a lower
// bound.
bool multipleOf(double v, int k) { return whole(v) && static_cast<long long>(v) % k == 0; }
// Decimal places of a printed number (0 to 6).
int placesOf(double v) {
    // Works by counting trailing zeros of the micro value. 2.5 gives 2500000, which divides by 10
    // up to 100000 but not by 1000000, so p drops from 6 to 1. Zero divides by all of them and
    // ends at 0 places.
    const long long m = std::llabs(std::llround(v * 1e6));
    int p = 6;
    for (long long d = 10; p > 0 && m % d == 0; d *= 10) --p;
    return p;
}
// One of the two operands passes a, the other b.
bool eitherWay(const Task& t, const std::function<bool(double)>& a, const std::function<bool(double)>& b) {
    return (a(t.l) && b(t.r)) || (a(t.r) && b(t.l));
}
// The returned test also demands a whole number, so rows built on it need no separate check. It
// captures lo and hi by value because it is used after this call has ended.
std::function<bool(double)> range(double lo, double hi) {
    return [=](double v) { return whole(v) && in(v, lo, hi); };
}
// Exact comparison of doubles is fine here because the sets hold small whole numbers, which a
// double represents exactly.
std::function<bool(double)> oneOf(std::set<double> values) {
    return [=](double v) { return values.count(v) > 0; };
}

// Which slots a mode hides when the random task type is asked for.
enum class Slots { Any, Operands, Result, Left, Right, FourNumbers };

// Rows are copied into test parameters and outlive rows(), so a bounds function must capture by
// value whatever it uses from there.
struct Row {
    int mode;
    std::vector<int> ranges;  // range indexes to run, one past the last button included
    // A string of several characters, such as "+-", lets a task show any one of them, because
    // checkRange looks the printed operator up inside it.
    const char* op;           // the operator every task shows
    // Called only after recompute has accepted the task, so it may rely on the equation being true
    // and need not bound a number that follows from the others.
    std::function<bool(const Task&, int range)> bounds;
    Slots slots = Slots::Any;
};

// The bound M of a range index, the last one serving any higher index.
int M(std::initializer_list<int> list, int range) {
    return list.begin()[std::min<size_t>(size_t(range), list.size() - 1)];
}

// For a mode without range buttons the index must make no difference, so the first index and one
// well past it are run against the same bounds.
const std::vector<int> NO_BUTTONS = {0, 2};
// Two buttons are indexes 0 and 1; index 2 must behave like the last button. That is why bounds
// test r == 0 and treat everything else as the second range.
const std::vector<int> TWO = {0, 1, 2};
const std::vector<int> THREE = {0, 1, 2, 3};
const std::vector<int> FOUR = {0, 1, 2, 3, 4};

// Builds a fresh table on each call, for the parameterized suite and again for the coverage test.
// A mode may have one row only, because the test name is made from the mode number alone.
std::vector<Row> rows() {
    std::vector<Row> t;
    // Bounding the sum is enough: with both operands at least 1 and the sum already proven,
    // neither operand can exceed top - 1. The smallest sum is 1 + 1 = 2.
    auto sumUpTo = [](int top) {
        return [=](const Task& k, int) { return in(k.res, 2, top) && k.l >= 1 && k.r >= 1; };
    };
    // The minuend is the largest number of a subtraction, so it carries the limit. A difference of
    // at least 1 rules out tasks like 5 - 5 and makes 2 the smallest minuend.
    auto minuendUpTo = [](int top) {
        return [=](const Task& k, int) { return in(k.l, 2, top) && k.r >= 1 && k.res >= 1; };
    };
    // Kindergarten and first grade.
    t.push_back({7, NO_BUTTONS, "+", sumUpTo(5)});
    t.push_back({8, NO_BUTTONS, "+", sumUpTo(10)});
    t.push_back({9, NO_BUTTONS, "-", minuendUpTo(5)});
    t.push_back({10, NO_BUTTONS, "-", minuendUpTo(10)});
    t.push_back({11, NO_BUTTONS, "+", sumUpTo(10)});
    t.push_back({12, NO_BUTTONS, "+", sumUpTo(18)});
    t.push_back({13, NO_BUTTONS, "+", sumUpTo(20)});
    t.push_back({14, TWO, "+", [](const Task& k, int r) {
                     auto tens = [](double v) { return multipleOf(v, 10) && in(v, 10, 100); };
                     return eitherWay(k, tens, range(1, r == 0 ? 10 : 20));
                 }});
    t.push_back({15, NO_BUTTONS, "+", [](const Task& k, int) {
                     return multipleOf(k.l, 10) && in(k.l, 10, 100) && multipleOf(k.r, 10) && in(k.r, 10, 100);
                 }});
    t.push_back({16, TWO, "+", [](const Task& k, int r) { return k.l == k.r && range(1, r == 0 ? 10 : 20)(k.l); }});
    t.push_back({18, NO_BUTTONS, "-", minuendUpTo(10)});
    t.push_back({19, NO_BUTTONS, "-", minuendUpTo(18)});
    t.push_back({20, NO_BUTTONS, "-", minuendUpTo(20)});
    // The smallest minuend is 20 because both the subtrahend and the difference must be at least
    // 10.
    t.push_back({21, NO_BUTTONS, "-", [](const Task& k, int) {
                     return multipleOf(k.l, 10) && in(k.l, 20, 100) && multipleOf(k.r, 10) && k.r >= 10 && k.res >= 10;
                 }});
    // The smallest minuend grows with the largest subtrahend, 10 with 10 and 20 with 20, so even
    // that pair stays at 0 or above. Zero is allowed here, as in 10 - 10.
    t.push_back({22, TWO, "-", [](const Task& k, int r) {
                     return multipleOf(k.l, 10) && in(k.l, r == 0 ? 10 : 20, 100) && range(1, r == 0 ? 10 : 20)(k.r) &&
                            k.res >= 0;
                 }});
    t.push_back({24, NO_BUTTONS, "-", [](const Task& k, int) { return range(10, 99)(k.l) && range(1, 9)(k.r); }});
    t.push_back({25, THREE, "-", [](const Task& k, int r) {
                     // The subtrahend's upper bound comes from the task's own minuend, so the
                     // difference is at least 1: a minuend of 11 allows only 10.
                     return range(11, M({30, 50, 99}, r))(k.l) && range(10, k.l - 1)(k.r);
                 }});
    for (int mode = 98; mode <= 107; ++mode) {
        // The ten modes subtract a fixed number k, 1 for mode 98 up to 10 for mode 107.
        const int k = mode - 97;
        // The first range ends at 10 + k, so the difference stays within 10, but for k = 9 and 10
        // it is simply 20. Mode 100 has k = 3 and minuends 4 to 13, then 4 to 20; mode 106 has k =
        // 9 and minuends 10 to 20, then 10 to 30.
        const int x0 = mode <= 105 ? 10 + k : 20, x1 = mode <= 105 ? 20 : 30;
        t.push_back({mode, TWO, "-", [=](const Task& q, int r) {
                         return q.r == k && range(k + 1, r == 0 ? x0 : x1)(q.l) && q.res >= 1;
                     }});
    }
    for (int mode = 108; mode <= 117; ++mode) {
        // The fixed addend k runs from 1 (mode 108) to 10 (mode 117) and may stand on either side.
        const int k = mode - 107;
        t.push_back({mode, TWO, "+", [=](const Task& q, int r) {
                         return eitherWay(q, oneOf({double(k)}), range(1, r == 0 ? 10 : 20));
                     }});
    }
    // Second grade.
    t.push_back({26, NO_BUTTONS, "+", sumUpTo(20)});
    t.push_back({27, NO_BUTTONS, "+", sumUpTo(100)});
    t.push_back({29, NO_BUTTONS, "+", [](const Task& k, int) { return eitherWay(k, range(1, 9), range(10, 99)); }});
    t.push_back({30, NO_BUTTONS, "+", [](const Task& k, int) {
                     return multipleOf(k.l, 10) && in(k.l, 10, 100) && multipleOf(k.r, 10) && in(k.r, 10, 100);
                 }});
    t.push_back({31, NO_BUTTONS, "+", [](const Task& k, int) {
                     // Tens stop at 90 and hundreds start at 100, so a value such as 110 belongs
                     // to neither group and has to serve as the free operand.
                     auto tensOrHundreds = [](double v) {
                         return (multipleOf(v, 10) && in(v, 10, 90)) || (multipleOf(v, 100) && in(v, 100, 900));
                     };
                     return eitherWay(k, tensOrHundreds, range(1, 999));
                 }});
    t.push_back({32, THREE, "+", [](const Task& k, int r) {
                     const int m = M({60, 80, 99}, r);
                     return range(10, m)(k.l) && range(10, m)(k.r);
                 }});
    t.push_back({34, FOUR, "+", [](const Task& k, int r) {
                     const int m = M({200, 300, 500, 999}, r);
                     return eitherWay(k, range(100, m), range(1, m));
                 }});
    t.push_back({35, NO_BUTTONS, "-", minuendUpTo(20)});
    t.push_back({36, FOUR, "-", [](const Task& k, int r) {
                     return range(10, M({30, 50, 70, 99}, r))(k.l) && range(1, 9)(k.r) && k.res >= 1;
                 }});
    t.push_back({37, FOUR, "-", [](const Task& k, int r) {
                     return range(12, M({30, 50, 70, 99}, r))(k.l) && range(10, k.l - 1)(k.r);
                 }});
    t.push_back({38, NO_BUTTONS, "-", [](const Task& k, int) {
                     return multipleOf(k.l, 10) && in(k.l, 20, 100) && multipleOf(k.r, 10) && k.res >= 10;
                 }});
    t.push_back({39, NO_BUTTONS, "-", [](const Task& k, int) {
                     return multipleOf(k.l, 100) && in(k.l, 200, 2000) && multipleOf(k.r, 100) && k.res >= 100;
                 }});
    t.push_back({40, NO_BUTTONS, "-", [](const Task& k, int) {
                     // Round tens and round hundreds are both accepted as minuends, but not values
                     // between them such as 110.
                     const bool minuend = (multipleOf(k.l, 10) && in(k.l, 20, 100)) ||
                                          (multipleOf(k.l, 100) && in(k.l, 100, 900));
                     return minuend && range(1, k.l - 1)(k.r);
                 }});
    t.push_back({41, FOUR, "-", [](const Task& k, int r) {
                     return range(100, M({200, 300, 500, 999}, r))(k.l) && range(1, k.l - 1)(k.r);
                 }});
    t.push_back({42, NO_BUTTONS, "*", [](const Task& k, int) { return eitherWay(k, oneOf({2, 3, 4}), range(1, 10)); }});
    t.push_back({43, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 5)(k.l) && range(1, 5)(k.r); }});
    t.push_back({44, NO_BUTTONS, "*",
                 [](const Task& k, int) { return eitherWay(k, oneOf({2, 3, 4, 5, 10}), range(1, 10)); }});
    t.push_back({45, NO_BUTTONS, "*", [](const Task& k, int) { return eitherWay(k, oneOf({6, 7, 8, 9}), range(1, 10)); }});
    t.push_back({46, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 10)(k.l) && range(1, 10)(k.r); }});
    // Division rows bound the divisor and the quotient; the dividend follows as their product,
    // here at most 25.
    t.push_back({47, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 5)(k.r) && range(1, 5)(k.res); }});
    t.push_back({48, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 10)(k.r) && range(1, 10)(k.res); }});
    // Third grade.
    t.push_back({49, NO_BUTTONS, "+", sumUpTo(100)});
    t.push_back({50, FOUR, "+", [](const Task& k, int r) {
                     const int m = M({200, 300, 500, 999}, r);
                     return eitherWay(k, range(100, m), range(1, m));
                 }});
    t.push_back({53, FOUR, "+", [](const Task& k, int r) {
                     const int m = M({2000, 3000, 5000, 9999}, r);
                     return range(1000, m)(k.l) && range(1000, m)(k.r);
                 }});
    // Operands: this mode is expected to hide one of the addends and to show the sum in every
    // task.
    t.push_back({54, FOUR, "+",
                 [](const Task& k, int r) { return in(k.res, 2, M({200, 300, 500, 999}, r)) && k.l >= 1 && k.r >= 1; },
                 Slots::Operands});
    t.push_back({55, NO_BUTTONS, "-", minuendUpTo(100)});
    t.push_back({56, FOUR, "-", [](const Task& k, int r) {
                     return range(12, M({30, 50, 70, 99}, r))(k.l) && range(10, k.l - 1)(k.r);
                 }});
    t.push_back({57, FOUR, "-", [](const Task& k, int r) {
                     return range(102, M({200, 300, 500, 999}, r))(k.l) && range(100, k.l - 1)(k.r);
                 }});
    t.push_back({122, FOUR, "-",
                 [](const Task& k, int r) {
                     return range(102, M({200, 300, 500, 999}, r))(k.l) && range(1, k.l - 1)(k.r);
                 },
                 Slots::Operands});
    t.push_back({58, FOUR, "-", [](const Task& k, int r) {
                     // The lower bound moves with the range too: the first two buttons have
                     // four-digit minuends, the later ones five-digit ones. The bounds are
                     // repeated in the list so that both lists are read with the same index.
                     return range(M({1002, 1002, 10002, 10002}, r), M({5000, 9999, 50000, 99999}, r))(k.l) &&
                            range(1, k.l - 1)(k.r);
                 }});
    t.push_back({60, NO_BUTTONS, "*",
                 [](const Task& k, int) { return eitherWay(k, oneOf({2, 3, 4, 5, 10}), range(1, 10)); }});
    t.push_back({61, NO_BUTTONS, "*", [](const Task& k, int) { return eitherWay(k, oneOf({6, 7, 8, 9}), range(1, 10)); }});
    t.push_back({62, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 10)(k.l) && range(1, 10)(k.r); }});
    t.push_back({63, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 12)(k.l) && range(1, 12)(k.r); }});
    t.push_back({64, NO_BUTTONS, "*", [](const Task& k, int) {
                     // Accepts one nonzero digit followed by one to three zeros. For 300, dividing
                     // by 10 gives 30, which is out of range, and dividing by 100 gives 3, which
                     // passes.
                     auto zeros = [](double v) {
                         for (int p : {10, 100, 1000})
                             if (multipleOf(v, p) && in(v / p, 1, 9)) return true;
                         return false;
                     };
                     return eitherWay(k, range(1, 9), zeros);
                 }});
    t.push_back({65, FOUR, "*", [](const Task& k, int r) {
                     return eitherWay(k, range(1, 9), range(10, M({30, 50, 70, 99}, r)));
                 }});
    t.push_back({66, FOUR, "*", [](const Task& k, int r) {
                     return eitherWay(k, range(1, 9), range(100, M({300, 500, 700, 999}, r)));
                 }});
    t.push_back({68, NO_BUTTONS, "*", [](const Task& k, int) {
                     return eitherWay(k, range(1, 9), [](double v) { return multipleOf(v, 10) && in(v, 10, 90); });
                 }});
    for (int mode : {213, 204, 205, 206, 207, 208, 209, 210, 211, 214}) {
        // Modes 204 to 211 stand for the factors 2 to 9 in order; the tables of 1 and 10 have the
        // separate modes 213 and 214.
        const double k = mode == 213 ? 1 : mode == 214 ? 10 : mode - 202;
        t.push_back({mode, NO_BUTTONS, "*", [=](const Task& q, int) { return eitherWay(q, oneOf({k}), range(1, 10)); }});
    }
    t.push_back({69, NO_BUTTONS, "/", [](const Task& k, int) { return oneOf({2, 3, 4, 5, 10})(k.r) && range(1, 10)(k.res); }});
    t.push_back({70, NO_BUTTONS, "/", [](const Task& k, int) { return oneOf({6, 7, 8, 9})(k.r) && range(1, 10)(k.res); }});
    t.push_back({71, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 10)(k.r) && range(1, 10)(k.res); }});
    t.push_back({72, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 12)(k.r) && range(1, 12)(k.res); }});
    t.push_back({73, NO_BUTTONS, "/", [](const Task& k, int) {
                     // The quotient is 1 to 12 times ten or a hundred, so 120 and 1200 pass and
                     // 130 does not.
                     const bool q = (multipleOf(k.res, 10) && in(k.res / 10, 1, 12)) ||
                                    (multipleOf(k.res, 100) && in(k.res / 100, 1, 12));
                     return range(1, 12)(k.r) && q;
                 }});
    for (int mode : {212, 74, 75, 76, 77, 78, 79, 80, 81, 82}) {
        // Mode 212 divides by 1, modes 74 to 82 by 2 to 10. The divisor is checked on the right
        // side only, because a division cannot be turned round.
        const double k = mode == 212 ? 1 : mode - 72;
        t.push_back({mode, NO_BUTTONS, "/", [=](const Task& q, int) { return q.r == k && range(1, 12)(q.res); }});
    }
    for (int mode : {86, 87}) {
        t.push_back({mode, THREE, mode == 86 ? "+" : "-", [=](const Task& k, int r) {
                         // Ranges 0, 1 and 2 give one, two and three places; the index past the
                         // last button stays at three.
                         const int p = std::min(r, 2) + 1;  // places of the range's denominator
                         auto operand = [&](double v) { return in(v, 0, 10) && !whole(v) && placesOf(v) <= p; };
                         if (!operand(k.l) || !operand(k.r)) return false;
                         if (mode == 86) return true;
                         // No borrowing: the subtrahend's whole part and decimals are both smaller.
                         const double fl = k.l - std::floor(k.l), fr = k.r - std::floor(k.r);
                         // The decimals are compared as one number, so 5.41 - 2.19 passes because
                         // 0.19 < 0.41. The difference must be at least one unit of the last
                         // place, and 1e-9 absorbs the binary error of a decimal such as 0.001.
                         return std::floor(k.r) <= std::floor(k.l) && fr < fl && k.res >= std::pow(10.0, -p) - 1e-9;
                     }});
    }
    // Fourth grade.
    t.push_back({90, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 10)(k.l) && range(1, 10)(k.r); }});
    t.push_back({91, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 12)(k.l) && range(1, 12)(k.r); }});
    t.push_back({92, FOUR, "*", [](const Task& k, int r) {
                     return eitherWay(k, range(1, 9), range(10, M({30, 50, 70, 99}, r)));
                 }});
    t.push_back({93, FOUR, "*", [](const Task& k, int r) {
                     return eitherWay(k, range(1, 9), range(100, M({300, 500, 700, 999}, r)));
                 }});
    t.push_back({94, FOUR, "*", [](const Task& k, int r) {
                     return eitherWay(k, range(1, 9), range(1000, M({3000, 5000, 7000, 9999}, r)));
                 }});
    t.push_back({95, FOUR, "*", [](const Task& k, int r) {
                     const int m = M({30, 50, 70, 99}, r);
                     return range(10, m)(k.l) && range(10, m)(k.r);
                 }});
    t.push_back({96, NO_BUTTONS, "*", [](const Task& k, int) {
                     // 110 and 120 are named one by one because they are neither a single digit
                     // with one zero nor a round hundred.
                     auto factor = [](double v) {
                         return (multipleOf(v, 10) && in(v, 10, 90)) || (multipleOf(v, 100) && in(v, 100, 900)) ||
                                v == 110 || v == 120;
                     };
                     return factor(k.l) && factor(k.r);
                 }});
    // Rounding: the shown number, its places, and the answer at the mode's places.
    t.push_back({148, NO_BUTTONS, "=",
                 [](const Task& k, int) { return in(k.l, 0, 100) && !whole(k.l) && placesOf(k.l) <= 3 && k.places == 0; },
                 Slots::Result});
    // The shown number needs more places than the target, two or three against one here, or there
    // would be nothing to round.
    t.push_back({149, NO_BUTTONS, "=",
                 [](const Task& k, int) {
                     const int p = placesOf(k.l);
                     return in(k.l, 0, 100) && (p == 2 || p == 3) && k.places == 1;
                 },
                 Slots::Result});
    t.push_back({203, NO_BUTTONS, "=",
                 [](const Task& k, int) { return in(k.l, 0, 100) && placesOf(k.l) == 3 && k.places == 2; },
                 Slots::Result});
    // The trainer with number limits: every operation under the limit L of the range.
    for (int mode = 0; mode <= 6; ++mode) {
        const char* ops[] = {"+", "-", "*", "/", "+-", "+-*/", "*/"};
        // Six limits and one index past them. The modes with several operators share one bounds
        // function, so it branches on the operator the task printed, not on the mode.
        t.push_back({mode, {0, 1, 2, 3, 4, 5, 6}, ops[mode], [](const Task& k, int r) {
                         const int L = M({10, 20, 50, 100, 200, 1000}, r);
                         if (!whole(k.l) || !whole(k.r) || !whole(k.res)) return false;
                         if (k.op == "+") return k.l >= 1 && k.r >= 1 && in(k.res, 2, L);
                         if (k.op == "-") return in(k.l, 2, L) && k.r >= 1 && k.res >= 1;
                         // Factors start at 2, which leaves out trivial products and makes 2 * 2 =
                         // 4 the smallest.
                         if (k.op == "*") return k.l >= 2 && k.r >= 2 && in(k.res, 4, L);
                         // With a divisor of at least 2 the quotient cannot pass half the limit:
                         // for L = 10 it is at most 5.
                         return k.r >= 2 && k.l <= L && in(k.res, 1, L / 2);
                     }});
    }
    // Long division: the divisor b, the quotient r, the dividend a multiple of b.
    t.push_back({125, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 12)(k.r) && range(1, 12)(k.res); }});
    // The quotient needs no bound, and the division has no remainder, since recompute accepts only
    // res * r equal to the dividend.
    t.push_back({126, NO_BUTTONS, "/", [](const Task& k, int) { return range(11, 99)(k.l) && range(1, 9)(k.r); }});
    t.push_back({127, FOUR, "/", [](const Task& k, int r) { return range(101, M({300, 500, 700, 999}, r))(k.l) && range(1, 9)(k.r); }});
    t.push_back({128, FOUR, "/", [](const Task& k, int r) { return range(101, M({300, 500, 700, 999}, r))(k.l) && range(10, 99)(k.r); }});
    t.push_back({129, FOUR, "/", [](const Task& k, int r) { return range(1001, M({3000, 5000, 7000, 9999}, r))(k.l) && range(1, 9)(k.r); }});
    t.push_back({130, FOUR, "/", [](const Task& k, int r) { return range(1001, M({3000, 5000, 7000, 9999}, r))(k.l) && range(10, 99)(k.r); }});
    t.push_back({131, NO_BUTTONS, "/", [](const Task& k, int) {
                     bool round = false;
                     for (int p : {10, 100, 1000}) round |= multipleOf(k.res, p) && in(k.res / p, 1, 12);
                     return round && range(1, 12)(k.r);
                 }});
    // Decimal sums and differences: whole parts up to 9 (99 in grade 6 past the first range), decimals of the range.
    auto decimal = [](double v, double hi, int p) { return in(v, 0, hi) && !whole(v) && placesOf(v) <= p; };
    for (int mode : {142, 150, 180, 143, 151, 181}) {
        const bool add = mode == 142 || mode == 150 || mode == 180;
        const bool grade6 = mode >= 180;
        t.push_back({mode, grade6 ? NO_BUTTONS : TWO, add ? "+" : "-", [=](const Task& k, int r) {
                         const int p = r == 0 ? 2 : 3;
                         // Only indexes other than 0 widen the operands to 100; NO_BUTTONS runs 0
                         // and 2, so both cases are covered for grade 6.
                         const double hi = grade6 && r != 0 ? 100 : 10;
                         if (!decimal(k.l, hi, p) || !decimal(k.r, hi, p)) return false;
                         if (add) return true;
                         // A strictly larger decimal part in the minuend means no borrowing across
                         // the decimal point and a difference that is not whole.
                         return std::floor(k.r) <= std::floor(k.l) && k.l - std::floor(k.l) > k.r - std::floor(k.r);
                     }});
    }
    t.push_back({153, TWO, "*", [=](const Task& k, int r) { return decimal(k.l, 10, r == 0 ? 1 : 2) && range(1, 9)(k.r); }});
    t.push_back({154, TWO, "*", [=](const Task& k, int r) {
                     return decimal(k.l, 10, r == 0 ? 1 : 2) && decimal(k.r, 10, r == 0 ? 1 : 2);
                 }});
    // Two places in each factor give at most four in the product, which fits the six places of a
    // micro value.
    t.push_back({182, NO_BUTTONS, "*", [=](const Task& k, int) { return decimal(k.l, 10, 2) && decimal(k.r, 10, 2); }});
    for (int mode : {152, 183, 155, 184}) {
        const bool mul = mode == 152 || mode == 183;
        t.push_back({mode, NO_BUTTONS, mul ? "*" : "/", [](const Task& k, int) {
                         // The power of ten is expected on the right. Limiting the result to five
                         // places keeps it inside what a micro value can hold, so the
                         // recomputation stays exact.
                         return oneOf({10, 100, 1000, 10000})(k.r) && !whole(k.l) && k.l < 100000 && placesOf(k.res) <= 5;
                     }});
    }
    t.push_back({156, NO_BUTTONS, "/", [](const Task& k, int) {
                     // The quotient is q tenths or q hundredths, q from 2 to 21 but 10 and 20.
                     auto q = [](double v) { return whole(v) && in(v, 2, 21) && v != 10 && v != 20; };
                     const double b = k.r;
                     // The divisor is 2 to 20 times 1, 10 or 100. The whole-number test inside
                     // range refuses the rest: 250 / 10 is 25, too large, and 250 / 100 is 2.5.
                     const bool divisor = range(2, 20)(b) || range(2, 20)(b / 10) || range(2, 20)(b / 100);
                     // The places test is needed beside the rounding: 0.74 * 10 rounds to 7 and
                     // would pass as seven tenths, but it has two places. 0.21 fails as tenths for
                     // the same reason and passes as 21 hundredths.
                     return divisor && ((q(std::round(k.res * 10)) && placesOf(k.res) <= 1) ||
                                        (q(std::round(k.res * 100)) && placesOf(k.res) <= 2));
                 }});
    t.push_back({157, TWO, "/", [](const Task& k, int r) {
                     return k.res >= 0.2 && placesOf(k.l) <= 2 && placesOf(k.r) <= 2 && k.res <= (r == 0 ? 21 : 31);
                 }});
    t.push_back({185, NO_BUTTONS, "/", [](const Task& k, int) { return k.res >= 0.2 && k.res <= 31 && placesOf(k.l) <= 2; }});
    // Signed integers: magnitudes by the range, never 0.
    for (int mode : {196, 197, 198}) {
        const char* ops[] = {"+", "-", "*"};
        t.push_back({mode, FOUR, ops[mode - 196], [=](const Task& k, int r) {
                         // Products get smaller limits than sums and differences from the third
                         // button on. The result is not bounded, so 5 - 5 = 0 is allowed although
                         // no operand may be 0.
                         const int n = mode == 198 ? M({10, 20, 50, 100}, r) : M({10, 20, 100, 1000}, r);
                         return whole(k.l) && whole(k.r) && in(std::fabs(k.l), 1, n) && in(std::fabs(k.r), 1, n);
                     }});
    }
    t.push_back({199, THREE, "/", [](const Task& k, int r) {
                     // Bounding the dividend also bounds the divisor: with a quotient of magnitude
                     // at least 1, the divisor cannot be larger than the dividend.
                     const int n = M({20, 100, 1000}, r);
                     return whole(k.res) && std::fabs(k.res) >= 1 && in(std::fabs(k.l), 1, n) && std::fabs(k.r) >= 1;
                 }});
    // Up to the number of the chosen button, each mode with its own hidden slot.
    for (int mode = 215; mode <= 232; ++mode) {
        // Three modes in a row share operator and tops and differ in the hidden slot. Mode 224 is
        // 9 past 215, so it lies in row 3, a subtraction with tops 10, 15 and 20, and 9 % 3 = 0
        // hides the result.
        const int row = (mode - 215) / 3;
        const bool add = row % 2 == 0;
        const std::vector<int> tops = row < 2 ? std::vector<int>{6, 10} : row < 4 ? std::vector<int>{10, 15, 20}
                                                                                   : std::vector<int>{20, 50, 70, 100};
        const Slots slot[] = {Slots::Result, Slots::Right, Slots::Left};
        // Indexes 0 to 4 suit the longest list of four tops; shorter lists just repeat their last
        // top.
        t.push_back({mode, {0, 1, 2, 3, 4}, add ? "+" : "-",
                     [=](const Task& k, int r) {
                         const int top = tops[std::min<size_t>(size_t(r), tops.size() - 1)];
                         // The largest number of the fact carries the limit: the sum of an
                         // addition, the minuend of a subtraction.
                         const double sum = add ? k.res : k.l;
                         return whole(k.l) && whole(k.r) && in(sum, 2, top) && k.r >= 1 && (add ? k.l : k.res) >= 1;
                     },
                     slot[(mode - 215) % 3]});
    }
    // Tables with one fixed factor.
    for (int mode = 233; mode <= 256; ++mode) {
        // Modes 233 to 244 fix the left factor at 1 to 12, modes 245 to 256 the right one. The
        // order is checked strictly here, unlike in the rows that use eitherWay.
        const double k0 = mode <= 244 ? mode - 232 : mode - 244;
        const bool left = mode <= 244;
        t.push_back({mode, TWO, "*", [=](const Task& q, int r) {
                         const int top = r == 0 ? 10 : 12;
                         return left ? q.l == k0 && range(1, top)(q.r) : q.r == k0 && range(1, top)(q.l);
                     }});
    }
    for (int mode = 263; mode <= 282; ++mode) {
        // The same split for factors 1 to 10: left fixed up to mode 272, right fixed from mode
        // 273.
        const double k0 = mode <= 272 ? mode - 262 : mode - 272;
        const bool left = mode <= 272;
        t.push_back({mode, NO_BUTTONS, "*", [=](const Task& q, int) {
                         return left ? q.l == k0 && range(1, 10)(q.r) : q.r == k0 && range(1, 10)(q.l);
                     }});
    }
    // Products and quotients up to 50 or 100, the slot fixed per mode.
    for (int mode = 257; mode <= 262; ++mode) {
        const bool mul = mode <= 259;
        const Slots slot[] = {Slots::Result, Slots::Right, Slots::Left};
        t.push_back({mode, TWO, mul ? "*" : "/",
                     [=](const Task& k, int r) {
                         // The limit applies to the product, which in a division is the dividend.
                         // Mode 261 is 4 past 257, so it is a division and 4 % 3 = 1 hides the
                         // divisor.
                         const double product = mul ? k.res : k.l;
                         return whole(k.l) && whole(k.r) && whole(k.res) && in(product, 1, r == 0 ? 50 : 100);
                     },
                     slot[(mode - 257) % 3]});
    }
    // Three operands, the result always hidden.
    auto three = [](double lo, double hi) {
        return [=](const Task& k, int) {
            for (double v : {k.l, k.m, k.r})
                if (!whole(v) || !in(v, lo, hi)) return false;
            return true;
        };
    };
    t.push_back({17, NO_BUTTONS, "+", three(1, 10), Slots::Result});
    t.push_back({28, NO_BUTTONS, "+", three(1, 10), Slots::Result});
    t.push_back({67, NO_BUTTONS, "*", three(1, 9), Slots::Result});
    t.push_back({97, NO_BUTTONS, "*", three(1, 10), Slots::Result});
    for (int mode : {33, 51, 52}) {
        t.push_back({mode, FOUR, "+",
                     [=](const Task& k, int r) {
                         const int top = mode == 33 ? M({30, 50, 99}, r) : mode == 51 ? M({30, 50, 70, 99}, r)
                                                                                       : M({200, 300, 500, 999}, r);
                         return three(1, top)(k, r);
                     },
                     Slots::Result});
    }
    for (int mode : {88, 144}) {
        t.push_back({mode, TWO, "+",
                     [](const Task& k, int r) {
                         for (double v : {k.l, k.m, k.r})
                             if (whole(v) || !in(v, 0, 10) || placesOf(v) > (r == 0 ? 1 : 2)) return false;
                         return true;
                     },
                     Slots::Result});
    }
    for (int mode : {200, 201, 202}) {
        const char* ops[] = {"+", "-", "*"};
        t.push_back({mode, FOUR, ops[mode - 200],
                     [=](const Task& k, int r) {
                         // The lists are shorter than the indexes run, so products stay at 20 from
                         // the second button on, and sums and differences at 100 from the third.
                         const int n = mode == 202 ? M({10, 20}, r) : M({10, 20, 100}, r);
                         for (double v : {k.l, k.m, k.r})
                             if (!whole(v) || !in(std::fabs(v), 1, n)) return false;
                         return true;
                     },
                     Slots::Result});
    }
    // Related facts: every number from 1 to 10 (20 past the first range).
    for (int mode : {118, 23}) {
        t.push_back({mode, TWO, mode == 118 ? "+" : "-", [](const Task& k, int r) {
                         // All six numbers of both equations are checked; that the equations
                         // belong together is recompute's part.
                         for (double v : {k.l, k.r, k.res, k.fl, k.fr, k.fres})
                             if (!whole(v) || !in(v, 1, r == 0 ? 10 : 20)) return false;
                         return true;
                     }});
    }
    // Balance equations: four numbers from 1 to the range's bound, the minuends apart.
    const struct {
        int mode;
        const char* op;
        std::initializer_list<int> bounds;
    } balances[] = {{120, "-", {10, 20, 30, 50, 99}},
                    {121, "+", {30, 50, 70, 99}},
                    {119, "+", {200, 300, 500, 999}},
                    {123, "-", {30, 50, 70, 99}},
                    {59, "-", {100, 200, 500, 999}}};
    for (const auto& b : balances) {
        // Copied into a vector because the lambda outlives this function, while an
        // initializer_list only refers to an array that ends with balances.
        const std::vector<int> bounds(b.bounds);
        const bool minus = std::string(b.op) == "-";
        t.push_back({b.mode, {0, 1, 2, 3, 4, 5}, b.op,
                     [=](const Task& k, int r) {
                         const int top = bounds[std::min<size_t>(size_t(r), bounds.size() - 1)];
                         for (double v : {k.l, k.r, k.l2, k.r2})
                             if (!whole(v) || !in(v, 1, top)) return false;
                         // With equal minuends the equation forces equal subtrahends, so both
                         // sides would read the same, as in 9 - 4 = 9 - 4. Sums carry no such
                         // condition.
                         return !minus || k.l != k.l2;
                     },
                     Slots::FourNumbers});
    }
    return t;
}

// The text right after "key": at or after from (npos when it is not there). The
// lines are read by hand: a JSON library makes the sanitizer pass several times slower.
size_t after(const std::string& s, const char* key, size_t from = 0) {
    // The closing quote and the colon are part of the search, so "left" does not match "left2".
    // This also means the lines must have no space between key and colon.
    const std::string k = std::string("\"") + key + "\":";
    // The returned index is the first character of the value, which numberAt and stringAt inspect.
    const size_t p = s.find(k, from);
    return p == std::string::npos ? p : p + k.size();
}
// The number of {"value": ...} at p; false for null or a missing key.
bool numberAt(const std::string& s, size_t p, double& v) {
    // The null test must come first: searching on for "value" from a null slot would pick up the
    // number of the next slot. On false, v keeps its old content.
    if (p == std::string::npos || s.compare(p, 4, "null") == 0) return false;
    const size_t q = after(s, "value", p);
    if (q == std::string::npos) return false;
    // strtod stops at the first character that is not part of a number, so the closing brace needs
    // no handling.
    v = std::strtod(s.c_str() + q, nullptr);
    return true;
}
std::string stringAt(const std::string& s, size_t p) {
    if (p == std::string::npos || s[p] != '"') return "";
    // Takes everything up to the next quote; escapes are not handled, which suits plain operator
    // and slot names.
    return s.substr(p + 1, s.find('"', p + 1) - p - 1);
}

Task parse(const std::string& line) {
    Task t;
    // A related-facts line ends with its first equation; the task's own keys come before it.
    const size_t first = after(line, "first");
    // Cutting the line here keeps a key missing from the task itself from being found in the first
    // equation, which uses the same key names.
    const std::string own = first == std::string::npos ? line : line.substr(0, first);
    numberAt(own, after(own, "left"), t.l);
    t.hasRight = numberAt(own, after(own, "right"), t.r);
    // The presence of the key decides, not its value, and it also decides whether "result" is read
    // at all.
    t.balance = after(own, "left2") != std::string::npos;
    if (t.balance) {
        numberAt(own, after(own, "left2"), t.l2);
        numberAt(own, after(own, "right2"), t.r2);
    } else {
        numberAt(own, after(own, "result"), t.res);
    }
    // A null or missing middle number means an ordinary two-operand task.
    t.hasMiddle = numberAt(own, after(own, "middle"), t.m);
    t.hasFirst = first != std::string::npos;
    if (t.hasFirst) {
        // The search starts at the position of the first equation in the full line; from the
        // beginning it would find the task's own "left" again.
        numberAt(line, after(line, "left", first), t.fl);
        numberAt(line, after(line, "right", first), t.fr);
        numberAt(line, after(line, "result", first), t.fres);
        t.fop = stringAt(line, after(line, "operator", first));
    }
    t.op = stringAt(own, after(own, "operator"));
    t.hidden = stringAt(own, after(own, "hidden"));
    numberAt(own, after(own, "answer"), t.answer);
    const size_t places = after(own, "places");
    // "places" is a bare number and not an object with a "value" key, so it is read directly.
    if (places != std::string::npos) t.places = std::atoi(own.c_str() + places);
    return t;
}

// a op b in micro-units (a product or quotient rescaled); false when it does not exist.
bool apply(const std::string& op, Micro a, Micro b, Micro& out) {
    // Products carry the scale twice and are divided by it once: 2.5 * 4 is 2500000 * 4000000 /
    // 1000000 = 10000000. A dividend is scaled up first and must divide exactly, so 1 / 8 exists
    // as 0.125 and 1 / 3 does not.
    const Micro one = 1000000;
    if (op == "+") out = a + b;
    else if (op == "-") out = a - b;
    else if (op == "*") out = a * b / one;
    else if (op == "/" && b != 0 && (a * one) % b == 0) out = a * one / b;
    else return false;
    return true;
}

// The result worked out from the printed numbers; empty when it holds.
std::string recompute(const Task& t) {
    const Micro l = micro(t.l), r = micro(t.r), res = micro(t.res);
    // Two-operand products and quotients are compared multiplied out, l * r against res * one, so
    // no division can drop a digit.
    const Micro one = 1000000;
    bool ok = false;
    if (t.balance) {
        Micro left = 0, right = 0;
        // A balance prints no result, so each side is worked out on its own and the two are
        // compared.
        ok = apply(t.op, l, r, left) && apply(t.op, micro(t.l2), micro(t.r2), right) && left == right;
    } else if (t.hasMiddle) {
        Micro first = 0, all = 0;
        // Worked from left to right, which matters for subtraction: 9 - 3 - 2 is (9 - 3) - 2 = 4.
        ok = apply(t.op, l, micro(t.m), first) && apply(t.op, first, r, all) && all == res;
    } else if (t.op == "+") ok = l + r == res;
    else if (t.op == "-") ok = l - r == res;
    else if (t.op == "*") ok = l * r == res * one;
    else if (t.op == "/") ok = r != 0 && res * r == l * one;
    else if (t.op == "=" && t.places >= 0) {
        // Half up, on the exact decimal.
        Micro step = one;
        // step becomes one unit of the target place in micro-units: 1000000 for 0 places, 100000
        // for 1 place.
        for (int i = 0; i < t.places; ++i) step /= 10;
        // 3.45 to one place: (3450000 + 50000) / 100000 is 35, times 100000 is 3500000, which is
        // 3.5. Adding half a step before the integer division is what sends the 5 upwards.
        ok = res == (l + step / 2) / step * step;
    }
    if (ok && t.hasFirst) {
        // One fact family: the first equation holds, and the subtraction starts with the addition's total.
        Micro first = 0;
        const bool holds = apply(t.fop, micro(t.fl), micro(t.fr), first) && first == micro(t.fres);
        // Either equation may be the addition. For 3 + 4 = 7 with first 7 - 3 = 4, the total is
        // t.res and the minuend t.fl, both 7; for 7 - 3 = 4 with first 3 + 4 = 7, they are t.fres
        // and t.l.
        const double total = t.op == "+" ? t.res : t.fres;
        const double minuend = t.op == "+" ? t.fl : t.l;
        // Beside the shared total, only one part has to match, here the subtrahend with either
        // addend. The other part then follows, because both equations are already proven.
        const bool family = t.fop != t.op && total == minuend &&
                            (t.op == "+" ? (t.fr == t.l || t.fr == t.r) : (t.r == t.fl || t.r == t.fr));
        if (!holds || !family) return "the two equations are not one fact family";
    }
    return ok ? "" : "result does not follow from the operands";
}

struct Case {
    Row row;
    int range;
};

void checkRange(const Case& c) {
    // A fixed seed makes a failure repeatable. Range indexes run from 0 to 6 at most, so
    // multiplying the mode by 7 gives each mode and range a seed of its own.
    pf::seedRandom(1000 + c.row.mode * 7 + c.range);
    std::string text;
    // The output is gathered into one string before it is split, so it does not matter how the
    // generator cuts its pieces. If generate returns false, the assertion leaves this function at
    // once.
    ASSERT_TRUE(TaskLines::generate(c.row.mode, 3, c.range, TASKS, [&](std::string_view s) { text += s; }));
    std::istringstream in(text);
    std::string line;
    std::vector<Task> seen;
    std::map<std::string, int> slots;
    int failures = 0;
    // Five failures are enough to show a broken mode without flooding the log. Stopping early
    // leaves seen short, so the size assertion below ends the function before shares of a partial
    // run are judged.
    while (std::getline(in, line) && failures < 5) {
        const Task t = parse(line);
        // why keeps the first reason found; the later checks run only while it is empty, so bounds
        // are tested only on tasks whose arithmetic holds.
        std::string why = recompute(t);
        if (why.empty() && std::string(c.row.op).find(t.op) == std::string::npos) why = "operator";
        // Any name other than the four operand slots falls through to the result.
        const double slot = t.hidden == "left"     ? t.l
                            : t.hidden == "right"  ? t.r
                            : t.hidden == "left2"  ? t.l2
                            : t.hidden == "right2" ? t.r2
                                                   : t.res;
        // Compared in micro-units so that two doubles of the same decimal agree.
        if (why.empty() && micro(t.answer) != micro(slot)) why = "answer is not the hidden slot";
        if (why.empty() && !c.row.bounds(t, c.range)) why = "out of the mode's bounds";
        // None of the last three tasks comes back, whatever slot it hides.
        for (size_t back = 1; why.empty() && back <= 3 && back <= seen.size(); ++back) {
            const Task& p = seen[seen.size() - back];
            if (p.identity() == t.identity()) why = "repeats one of the last three tasks";
        }
        if (!why.empty()) {
            ADD_FAILURE() << "mode " << c.row.mode << " range " << c.range << ": " << why << "\n  " << line;
            ++failures;
        }
        ++slots[t.hidden];
        // Added after the comparison, or the task would match itself. Failing tasks are added too,
        // so the count stays in step with the lines read.
        seen.push_back(t);
    }
    ASSERT_EQ(seen.size(), size_t(TASKS));
    // The random task type: each slot about a third, or the mode's own draw.
    auto share = [&](const char* s) { return double(slots[s]) / TASKS; };
    switch (c.row.slots) {
        case Slots::Any:
            for (const char* s : {"left", "right", "result"})
                EXPECT_NEAR(share(s), 1.0 / 3, 0.06) << "mode " << c.row.mode << " slot " << s;
            break;
        case Slots::Operands:
            // With no result hidden, a left share near one half leaves the other half to the
            // remaining slot, so one comparison is enough.
            EXPECT_EQ(slots["result"], 0) << "mode " << c.row.mode;
            EXPECT_NEAR(share("left"), 0.5, 0.06) << "mode " << c.row.mode;
            break;
        // The modes with a fixed slot allow no tolerance: all tasks must hide it.
        case Slots::Result: EXPECT_EQ(slots["result"], TASKS) << "mode " << c.row.mode; break;
        case Slots::Left: EXPECT_EQ(slots["left"], TASKS) << "mode " << c.row.mode; break;
        case Slots::Right: EXPECT_EQ(slots["right"], TASKS) << "mode " << c.row.mode; break;
        case Slots::FourNumbers:
            for (const char* s : {"left", "right", "left2", "right2"})
                EXPECT_NEAR(share(s), 0.25, 0.05) << "mode " << c.row.mode << " slot " << s;
            break;
    }
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Row. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << "mode " << r.mode; }

class TaskRecomputeTest : public ::testing::TestWithParam<Row> {};

TEST_P(TaskRecomputeTest, EveryTaskFollowsFromItsPrintedOperands) {
    // All ranges of a mode run in one test. A fatal assertion inside checkRange returns only from
    // that call, so the next range is still tried.
    for (int range : GetParam().ranges) checkRange({GetParam(), range});
}

// GoogleTest requires unique names within the suite, so a second row for the same mode would be
// rejected.
INSTANTIATE_TEST_SUITE_P(Modes, TaskRecomputeTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return "mode" + std::to_string(info.param.mode); });

// Every mode of the whole-number families that write task lines has a row.
TEST(TaskRecomputeTable, CoversEveryWholeNumberModeWithAGenerator) {
    std::set<int> listed;
    for (const Row& r : rows()) listed.insert(r.mode);
    for (int mode : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 31, 32, 34, 35,
                     36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55, 56, 57, 58, 60, 61, 62,
                     63, 64, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 86, 87, 90, 91, 92,
                     93, 94, 95, 96, 122, 148, 149, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214}) {
        // Expectations instead of assertions, so one run reports all missing modes and not just
        // the first.
        EXPECT_TRUE(listed.count(mode)) << "mode " << mode << " has no row";
        EXPECT_TRUE(TaskLines::hasGenerator(mode)) << "mode " << mode;
    }
    for (int mode = 98; mode <= 117; ++mode) EXPECT_TRUE(listed.count(mode)) << "mode " << mode;
    // The generic, trainer, three-operand, related-facts and balance modes.
    std::vector<int> more = {17, 23, 28, 33, 51, 52, 59, 67, 88, 97, 118, 119, 120, 121, 123, 144};
    for (int mode = 0; mode <= 6; ++mode) more.push_back(mode);
    for (int mode = 125; mode <= 131; ++mode) more.push_back(mode);
    for (int mode : {142, 143, 150, 151, 152, 153, 154, 155, 156, 157, 180, 181, 182, 183, 184, 185}) more.push_back(mode);
    for (int mode = 196; mode <= 202; ++mode) more.push_back(mode);
    // This block covers the modes that rows() builds in loops, from the fixed-slot sums at 215 to
    // the fixed-factor tables at 282.
    for (int mode = 215; mode <= 282; ++mode) more.push_back(mode);
    for (int mode : more) {
        EXPECT_TRUE(listed.count(mode)) << "mode " << mode << " has no row";
        EXPECT_TRUE(TaskLines::hasGenerator(mode)) << "mode " << mode;
    }
}

}  // namespace
