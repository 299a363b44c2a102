#include "games/TaskLines.h"

#include <charconv>
#include <cmath>
#include <string>

#include "games/firstGrade/FirstGradeManager.h"
#include "games/fourthGrade/FourthGradeManager.h"
#include "games/generic/FractionsToNumbersManager.h"
#include "games/generic/FractionsWholeNumbersManager.h"
#include "games/generic/NumNumManager.h"
#include "games/generic/NumbersToFractionsManager.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/kindergarten/KindergartenManager.h"
#include "games/secondGrade/SecondGradeManager.h"
#include "games/thirdGrade/ThirdGradeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"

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

// A decimal or whole number; bracketed: shown in brackets when negative.
json value(double v, bool bracketed = false) {
    json j = "{\"value\":";
    appendNumber(j, v);
    if (bracketed && v < 0) j += ",\"brackets\":true";
    j += '}';
    return j;
}

struct Line {
    json left, right = "null", result;
    const char* op;
    const char* hidden;
    json answer;
    int wholePartBoard = -1;  // -1: the task has no fraction boards
    int places = -1;          // -1: not a rounding
    std::string dump() const {
        std::string s;
        s.reserve(256);
        s += "{\"left\":" + left + ",\"right\":" + right + ",\"result\":" + result + ",\"operator\":\"" + op +
             "\",\"hidden\":\"" + hidden + "\",\"answer\":" + answer;
        if (wholePartBoard >= 0) s += wholePartBoard ? ",\"wholePartBoard\":true" : ",\"wholePartBoard\":false";
        if (places >= 0) s += ",\"places\":" + std::to_string(places);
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

using Sink = std::function<void(std::string_view)>;

template <class Manager, class Describe>
void run(Manager& manager, int mode, int type, int range, long long count, const Sink& sink, Describe describe) {
    manager.startLevel(mode, type, range);
    std::string out;
    for (long long i = 0; i < count; ++i) {
        manager.step3GenerateTask();
        out += describe(manager).dump();
        out += '\n';
        if (out.size() > (1 << 16)) {
            sink(out);
            out.clear();
        }
    }
    if (!out.empty()) sink(out);
}

// A two-operand whole-number task as its row shows it.
template <class Manager>
bool runWholeNumbers(int m, int t, int r, long long count, const Sink& sink) {
    if (!Manager::servesMode(m)) return false;
    Manager manager(false);
    run(manager, m, t, r, count, sink, [](const Manager& mg) {
        return Line{value(mg.mNumOperand1), value(mg.mNumOperand2), value(mg.mNumResult), sign(mg.mOperatorSign),
                    slotName(mg.mTaskType), value(mg.slotValue())};
    });
    return true;
}

}  // namespace

namespace TaskLines {

bool generate(int m, int t, int r, long long count, const Sink& sink) {
    if (ThreeFractionsManager::servesMode(m)) {
        ThreeFractionsManager manager(false);
        run(manager, m, t, r, count, sink, [](const ThreeFractionsManager& mg) {
            return Line{fraction(mg.mLOperandFraction), fraction(mg.mROperandFraction), fraction(mg.mResultFraction),
                        sign(mg.mOperatorSign), slotName(mg.mTaskType), fraction(mg.slotFraction()),
                        mg.mWithLeftInput};
        });
    } else if (ThirdGradeFractionsManager::servesMode(m)) {
        ThirdGradeFractionsManager manager(false);
        run(manager, m, t, r, count, sink, [](const ThirdGradeFractionsManager& mg) {
            return Line{fraction(mg.mLOperandFraction), fraction(mg.mROperandFraction), fraction(mg.mResultFraction),
                        sign(mg.mOperatorSign), "result", fraction(mg.mResultFraction), mg.mWithLeftInput};
        });
    } else if (FractionsWholeNumbersManager::servesMode(m)) {
        FractionsWholeNumbersManager manager(false);
        run(manager, m, t, r, count, sink, [](const FractionsWholeNumbersManager& mg) {
            json f = fraction(mg.mLOperandFraction), k = value(mg.mNumOperand2);
            return Line{mg.mSwapOperatorsOrder ? k : f, mg.mSwapOperatorsOrder ? f : k, fraction(mg.mResultFraction),
                        sign(mg.mOperatorSign), "result", fraction(mg.mResultFraction), mg.mWithLeftInput};
        });
    } else if (NumbersToFractionsManager::servesMode(m)) {
        NumbersToFractionsManager manager(false);
        run(manager, m, t, r, count, sink, [](const NumbersToFractionsManager& mg) {
            return Line{value(mg.mNumOperand), "null", fraction(mg.mResultFraction), "=", "result",
                        fraction(mg.mResultFraction), mg.mWithLeftInput};
        });
    } else if (ThirdGradeSimpleFractionsManager::servesMode(m)) {
        ThirdGradeSimpleFractionsManager manager(false);
        run(manager, m, t, r, count, sink, [](const ThirdGradeSimpleFractionsManager& mg) {
            return Line{fraction(mg.mLeftFraction, false), "null", fraction(mg.mRightFraction, false), "=", "result",
                        fraction(mg.mRightFraction, false), false};
        });
    } else if (FractionsToNumbersManager::servesMode(m)) {
        FractionsToNumbersManager manager(false);
        run(manager, m, t, r, count, sink, [](const FractionsToNumbersManager& mg) {
            return Line{fraction(mg.mLOperandFraction), "null", value(mg.mNumResult), "=", "result",
                        value(mg.mNumResult)};
        });
    } else if (NumNumManager::servesMode(m)) {
        NumNumManager manager(false);
        run(manager, m, t, r, count, sink, [](const NumNumManager& mg) {
            Line line{value(mg.mNumOperand1), "null", value(mg.mNumResult), "=", "result", value(mg.mNumResult)};
            const int place = NumNumManager::placeOf(mg.mConfigTaskMode);
            line.places = place == 1 ? 0 : place == 10 ? 1 : 2;
            return line;
        });
    } else {
        return runWholeNumbers<KindergartenManager>(m, t, r, count, sink) ||
               runWholeNumbers<FirstGradeManager>(m, t, r, count, sink) ||
               runWholeNumbers<SecondGradeManager>(m, t, r, count, sink) ||
               runWholeNumbers<ThirdGradeManager>(m, t, r, count, sink) ||
               runWholeNumbers<FourthGradeManager>(m, t, r, count, sink);
    }
    return true;
}

bool hasGenerator(int m) {
    return ThreeFractionsManager::servesMode(m) || ThirdGradeFractionsManager::servesMode(m) ||
           FractionsWholeNumbersManager::servesMode(m) || NumbersToFractionsManager::servesMode(m) ||
           ThirdGradeSimpleFractionsManager::servesMode(m) || FractionsToNumbersManager::servesMode(m) ||
           NumNumManager::servesMode(m) || KindergartenManager::servesMode(m) || FirstGradeManager::servesMode(m) ||
           SecondGradeManager::servesMode(m) || ThirdGradeManager::servesMode(m) || FourthGradeManager::servesMode(m);
}

}  // namespace TaskLines
