// Every generated task of every mode, read back from its printed line and worked
// out again as a reader would: the result from the operands, the answer from the
// hidden slot, and the mode's own bounds. A mode is one row of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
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
    double l = 0, r = 0, res = 0, answer = 0;
    bool hasRight = true;
    std::string op, hidden;
    int places = -1;
};

// Micro-units: the printed decimals (at most six places) as exact integers.
using Micro = __int128;
Micro micro(double v) { return static_cast<Micro>(std::llround(v * 1e6)); }

bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }
bool whole(double v) { return v == std::floor(v); }
bool multipleOf(double v, int k) { return whole(v) && static_cast<long long>(v) % k == 0; }
// Decimal places of a printed number (0 to 6).
int placesOf(double v) {
    const long long m = std::llabs(std::llround(v * 1e6));
    int p = 6;
    for (long long d = 10; p > 0 && m % d == 0; d *= 10) --p;
    return p;
}
// One of the two operands passes a, the other b.
bool eitherWay(const Task& t, const std::function<bool(double)>& a, const std::function<bool(double)>& b) {
    return (a(t.l) && b(t.r)) || (a(t.r) && b(t.l));
}
std::function<bool(double)> range(double lo, double hi) {
    return [=](double v) { return whole(v) && in(v, lo, hi); };
}
std::function<bool(double)> oneOf(std::set<double> values) {
    return [=](double v) { return values.count(v) > 0; };
}

// Which slots a mode hides when the random task type is asked for.
enum class Slots { Any, Operands, Result };

struct Row {
    int mode;
    std::vector<int> ranges;  // range indexes to run, one past the last button included
    const char* op;           // the operator every task shows
    std::function<bool(const Task&, int range)> bounds;
    Slots slots = Slots::Any;
};

// The bound M of a range index, the last one serving any higher index.
int M(std::initializer_list<int> list, int range) {
    return list.begin()[std::min<size_t>(size_t(range), list.size() - 1)];
}

const std::vector<int> NO_BUTTONS = {0, 2};
const std::vector<int> TWO = {0, 1, 2};
const std::vector<int> THREE = {0, 1, 2, 3};
const std::vector<int> FOUR = {0, 1, 2, 3, 4};

std::vector<Row> rows() {
    std::vector<Row> t;
    auto sumUpTo = [](int top) {
        return [=](const Task& k, int) { return in(k.res, 2, top) && k.l >= 1 && k.r >= 1; };
    };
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
    t.push_back({21, NO_BUTTONS, "-", [](const Task& k, int) {
                     return multipleOf(k.l, 10) && in(k.l, 20, 100) && multipleOf(k.r, 10) && k.r >= 10 && k.res >= 10;
                 }});
    t.push_back({22, TWO, "-", [](const Task& k, int r) {
                     return multipleOf(k.l, 10) && in(k.l, r == 0 ? 10 : 20, 100) && range(1, r == 0 ? 10 : 20)(k.r) &&
                            k.res >= 0;
                 }});
    t.push_back({24, NO_BUTTONS, "-", [](const Task& k, int) { return range(10, 99)(k.l) && range(1, 9)(k.r); }});
    t.push_back({25, THREE, "-", [](const Task& k, int r) {
                     return range(11, M({30, 50, 99}, r))(k.l) && range(10, k.l - 1)(k.r);
                 }});
    for (int mode = 98; mode <= 107; ++mode) {
        const int k = mode - 97;
        const int x0 = mode <= 105 ? 10 + k : 20, x1 = mode <= 105 ? 20 : 30;
        t.push_back({mode, TWO, "-", [=](const Task& q, int r) {
                         return q.r == k && range(k + 1, r == 0 ? x0 : x1)(q.l) && q.res >= 1;
                     }});
    }
    for (int mode = 108; mode <= 117; ++mode) {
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
                     return range(M({1002, 1002, 10002, 10002}, r), M({5000, 9999, 50000, 99999}, r))(k.l) &&
                            range(1, k.l - 1)(k.r);
                 }});
    t.push_back({60, NO_BUTTONS, "*",
                 [](const Task& k, int) { return eitherWay(k, oneOf({2, 3, 4, 5, 10}), range(1, 10)); }});
    t.push_back({61, NO_BUTTONS, "*", [](const Task& k, int) { return eitherWay(k, oneOf({6, 7, 8, 9}), range(1, 10)); }});
    t.push_back({62, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 10)(k.l) && range(1, 10)(k.r); }});
    t.push_back({63, NO_BUTTONS, "*", [](const Task& k, int) { return range(1, 12)(k.l) && range(1, 12)(k.r); }});
    t.push_back({64, NO_BUTTONS, "*", [](const Task& k, int) {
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
        const double k = mode == 213 ? 1 : mode == 214 ? 10 : mode - 202;
        t.push_back({mode, NO_BUTTONS, "*", [=](const Task& q, int) { return eitherWay(q, oneOf({k}), range(1, 10)); }});
    }
    t.push_back({69, NO_BUTTONS, "/", [](const Task& k, int) { return oneOf({2, 3, 4, 5, 10})(k.r) && range(1, 10)(k.res); }});
    t.push_back({70, NO_BUTTONS, "/", [](const Task& k, int) { return oneOf({6, 7, 8, 9})(k.r) && range(1, 10)(k.res); }});
    t.push_back({71, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 10)(k.r) && range(1, 10)(k.res); }});
    t.push_back({72, NO_BUTTONS, "/", [](const Task& k, int) { return range(1, 12)(k.r) && range(1, 12)(k.res); }});
    t.push_back({73, NO_BUTTONS, "/", [](const Task& k, int) {
                     const bool q = (multipleOf(k.res, 10) && in(k.res / 10, 1, 12)) ||
                                    (multipleOf(k.res, 100) && in(k.res / 100, 1, 12));
                     return range(1, 12)(k.r) && q;
                 }});
    for (int mode : {212, 74, 75, 76, 77, 78, 79, 80, 81, 82}) {
        const double k = mode == 212 ? 1 : mode - 72;
        t.push_back({mode, NO_BUTTONS, "/", [=](const Task& q, int) { return q.r == k && range(1, 12)(q.res); }});
    }
    for (int mode : {86, 87}) {
        t.push_back({mode, THREE, mode == 86 ? "+" : "-", [=](const Task& k, int r) {
                         const int p = std::min(r, 2) + 1;  // places of the range's denominator
                         auto operand = [&](double v) { return in(v, 0, 10) && !whole(v) && placesOf(v) <= p; };
                         if (!operand(k.l) || !operand(k.r)) return false;
                         if (mode == 86) return true;
                         // No borrowing: the subtrahend's whole part and decimals are both smaller.
                         const double fl = k.l - std::floor(k.l), fr = k.r - std::floor(k.r);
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
    t.push_back({149, NO_BUTTONS, "=",
                 [](const Task& k, int) {
                     const int p = placesOf(k.l);
                     return in(k.l, 0, 100) && (p == 2 || p == 3) && k.places == 1;
                 },
                 Slots::Result});
    t.push_back({203, NO_BUTTONS, "=",
                 [](const Task& k, int) { return in(k.l, 0, 100) && placesOf(k.l) == 3 && k.places == 2; },
                 Slots::Result});
    return t;
}

Task parse(const std::string& line) {
    const auto j = nlohmann::json::parse(line);
    Task t;
    t.l = j["left"]["value"].get<double>();
    t.hasRight = !j["right"].is_null();
    if (t.hasRight) t.r = j["right"]["value"].get<double>();
    t.res = j["result"]["value"].get<double>();
    t.op = j["operator"].get<std::string>();
    t.hidden = j["hidden"].get<std::string>();
    t.answer = j["answer"]["value"].get<double>();
    if (j.contains("places")) t.places = j["places"].get<int>();
    return t;
}

// The result worked out from the printed numbers; empty when it holds.
std::string recompute(const Task& t) {
    const Micro l = micro(t.l), r = micro(t.r), res = micro(t.res);
    const Micro one = 1000000;
    bool ok = false;
    if (t.op == "+") ok = l + r == res;
    else if (t.op == "-") ok = l - r == res;
    else if (t.op == "*") ok = l * r == res * one;
    else if (t.op == "/") ok = r != 0 && res * r == l * one;
    else if (t.op == "=" && t.places >= 0) {
        // Half up, on the exact decimal.
        Micro step = one;
        for (int i = 0; i < t.places; ++i) step /= 10;
        ok = res == (l + step / 2) / step * step;
    }
    return ok ? "" : "result does not follow from the operands";
}

struct Case {
    Row row;
    int range;
};

void checkRange(const Case& c) {
    pf::seedRandom(1000 + c.row.mode * 7 + c.range);
    std::string text;
    ASSERT_TRUE(TaskLines::generate(c.row.mode, 3, c.range, TASKS, [&](std::string_view s) { text += s; }));
    std::istringstream in(text);
    std::string line;
    std::vector<Task> seen;
    std::map<std::string, int> slots;
    int failures = 0;
    while (std::getline(in, line) && failures < 5) {
        const Task t = parse(line);
        std::string why = recompute(t);
        if (why.empty() && t.op != c.row.op) why = "operator";
        const double slot = t.hidden == "left" ? t.l : t.hidden == "right" ? t.r : t.res;
        if (why.empty() && micro(t.answer) != micro(slot)) why = "answer is not the hidden slot";
        if (why.empty() && !c.row.bounds(t, c.range)) why = "out of the mode's bounds";
        // None of the last three tasks comes back, whatever slot it hides.
        for (size_t back = 1; why.empty() && back <= 3 && back <= seen.size(); ++back) {
            const Task& p = seen[seen.size() - back];
            if (p.l == t.l && p.r == t.r && p.res == t.res) why = "repeats one of the last three tasks";
        }
        if (!why.empty()) {
            ADD_FAILURE() << "mode " << c.row.mode << " range " << c.range << ": " << why << "\n  " << line;
            ++failures;
        }
        ++slots[t.hidden];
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
            EXPECT_EQ(slots["result"], 0) << "mode " << c.row.mode;
            EXPECT_NEAR(share("left"), 0.5, 0.06) << "mode " << c.row.mode;
            break;
        case Slots::Result: EXPECT_EQ(slots["result"], TASKS) << "mode " << c.row.mode; break;
    }
}

void PrintTo(const Row& r, std::ostream* os) { *os << "mode " << r.mode; }

class TaskRecomputeTest : public ::testing::TestWithParam<Row> {};

TEST_P(TaskRecomputeTest, EveryTaskFollowsFromItsPrintedOperands) {
    for (int range : GetParam().ranges) checkRange({GetParam(), range});
}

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
        EXPECT_TRUE(listed.count(mode)) << "mode " << mode << " has no row";
        EXPECT_TRUE(TaskLines::hasGenerator(mode)) << "mode " << mode;
    }
    for (int mode = 98; mode <= 117; ++mode) EXPECT_TRUE(listed.count(mode)) << "mode " << mode;
}

}  // namespace
