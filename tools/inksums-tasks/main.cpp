// Prints generated tasks as JSON lines, one task a line:
//   inksums-tasks --mode M --type T --range R --count N [--seed S]
// Every line holds left, right and result as the task shows them (a fraction as
// {"whole", "numerator", "denominator"}, the whole part only when it is not 0; a
// decimal or whole number as {"value"}; right is null for a conversion), the
// operator (+ - * /, or = for a conversion), the hidden slot (left, right or
// result), the answer in the same form, and for the tasks answered on the
// fraction boards whether the whole-part board is offered (wholePartBoard).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "games/generic/FractionsToNumbersManager.h"
#include "games/generic/FractionsWholeNumbersManager.h"
#include "games/generic/NumbersToFractionsManager.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "platform/Random.h"

namespace {

// One JSON value as text; written by hand, tens of thousands of lines a second.
using json = std::string;

void appendNumber(std::string& out, double v) {
    char buf[32];
    auto r = (v == std::trunc(v) && std::fabs(v) < 9e15)
                 ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v))
                 : std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A fraction as it is shown: the whole part only when it is not 0.
json fraction(const Fraction& f, bool withWhole = true) {
    json j = "{";
    if (withWhole && f.mValueLeft != 0) {
        j += "\"whole\":";
        appendNumber(j, f.mValueLeft);
        j += ',';
    }
    j += "\"numerator\":";
    appendNumber(j, f.mValueTop);
    j += ",\"denominator\":";
    appendNumber(j, f.mValueBottom);
    j += '}';
    return j;
}

json value(double v) {
    json j = "{\"value\":";
    appendNumber(j, v);
    j += '}';
    return j;
}

struct Line {
    json left, right = "null", result;
    const char* op;
    const char* hidden;
    json answer;
    int wholePartBoard = -1;  // -1: the task has no fraction boards
    std::string dump() const {
        std::string s;
        s.reserve(256);
        s += "{\"left\":" + left + ",\"right\":" + right + ",\"result\":" + result + ",\"operator\":\"" + op +
             "\",\"hidden\":\"" + hidden + "\",\"answer\":" + answer;
        if (wholePartBoard >= 0) s += wholePartBoard ? ",\"wholePartBoard\":true" : ",\"wholePartBoard\":false";
        s += '}';
        return s;
    }
};

const char* sign(int code) {
    switch (code) {
        case 11: return "+";
        case 12: return "-";
        case 13: return "*";
        case 14: return "/";
        default: return "=";
    }
}

const char* slotName(int taskType) {
    switch (taskType) {
        case 1: return "right";
        case 2: return "left";
        default: return "result";
    }
}

int usage(const char* why) {
    std::fprintf(stderr,
                 "inksums-tasks: %s\nusage: inksums-tasks --mode M --type T --range R --count N [--seed S]\n", why);
    return 2;
}

bool parseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

template <class Manager, class Describe>
void run(Manager& manager, int mode, int type, int range, long long count, Describe describe) {
    manager.startLevel(mode, type, range);
    std::string out;
    for (long long i = 0; i < count; ++i) {
        manager.step3GenerateTask();
        out += describe(manager).dump();
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    long long mode = -1, type = 0, range = 0, count = 1, seed = -1;
    bool haveMode = false;
    for (int i = 1; i < argc; ++i) {
        const char* opt = argv[i];
        if (i + 1 >= argc) return usage("missing value");
        long long v;
        if (!parseInt(argv[++i], v)) return usage("not a whole number");
        if (!std::strcmp(opt, "--mode")) mode = v, haveMode = true;
        else if (!std::strcmp(opt, "--type")) type = v;
        else if (!std::strcmp(opt, "--range")) range = v;
        else if (!std::strcmp(opt, "--count")) count = v;
        else if (!std::strcmp(opt, "--seed")) seed = v;
        else return usage("unknown option");
    }
    if (!haveMode) return usage("--mode is required");
    if (type < 0 || type > 3) return usage("--type must be 0 to 3");
    if (range < 0 || range > 5) return usage("--range must be 0 to 5");
    if (count < 0) return usage("--count must not be negative");
    if (seed >= 0) pf::seedRandom(static_cast<uint32_t>(seed));

    const int m = static_cast<int>(mode), t = static_cast<int>(type), r = static_cast<int>(range);
    if (ThreeFractionsManager::servesMode(m)) {
        ThreeFractionsManager manager(false);
        run(manager, m, t, r, count, [](const ThreeFractionsManager& mg) {
            return Line{fraction(mg.mLOperandFraction), fraction(mg.mROperandFraction), fraction(mg.mResultFraction),
                        sign(mg.mOperatorSign), slotName(mg.mTaskType), fraction(mg.slotFraction()),
                        mg.mWithLeftInput};
        });
    } else if (ThirdGradeFractionsManager::servesMode(m)) {
        ThirdGradeFractionsManager manager(false);
        run(manager, m, t, r, count, [](const ThirdGradeFractionsManager& mg) {
            return Line{fraction(mg.mLOperandFraction), fraction(mg.mROperandFraction), fraction(mg.mResultFraction),
                        sign(mg.mOperatorSign), "result", fraction(mg.mResultFraction), mg.mWithLeftInput};
        });
    } else if (FractionsWholeNumbersManager::servesMode(m)) {
        FractionsWholeNumbersManager manager(false);
        run(manager, m, t, r, count, [](const FractionsWholeNumbersManager& mg) {
            json f = fraction(mg.mLOperandFraction), k = value(mg.mNumOperand2);
            return Line{mg.mSwapOperatorsOrder ? k : f, mg.mSwapOperatorsOrder ? f : k, fraction(mg.mResultFraction),
                        sign(mg.mOperatorSign), "result", fraction(mg.mResultFraction), mg.mWithLeftInput};
        });
    } else if (NumbersToFractionsManager::servesMode(m)) {
        NumbersToFractionsManager manager(false);
        run(manager, m, t, r, count, [](const NumbersToFractionsManager& mg) {
            return Line{value(mg.mNumOperand), "null", fraction(mg.mResultFraction), "=", "result",
                        fraction(mg.mResultFraction), mg.mWithLeftInput};
        });
    } else if (ThirdGradeSimpleFractionsManager::servesMode(m)) {
        ThirdGradeSimpleFractionsManager manager(false);
        run(manager, m, t, r, count, [](const ThirdGradeSimpleFractionsManager& mg) {
            return Line{fraction(mg.mLeftFraction, false), "null", fraction(mg.mRightFraction, false), "=", "result",
                        fraction(mg.mRightFraction, false), false};
        });
    } else if (FractionsToNumbersManager::servesMode(m)) {
        FractionsToNumbersManager manager(false);
        run(manager, m, t, r, count, [](const FractionsToNumbersManager& mg) {
            return Line{fraction(mg.mLOperandFraction), "null", value(mg.mNumResult), "=", "result",
                        value(mg.mNumResult)};
        });
    } else {
        std::fprintf(stderr, "inksums-tasks: no fraction or decimal task generator for mode %lld\n", mode);
        return 1;
    }
    return 0;
}
