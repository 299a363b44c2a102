/*
 * Turns a mode id into JSON task lines by finding the manager that serves the mode, letting it
 * draw tasks, and printing its public members after each draw. generate tests the fraction and
 * rounding managers itself, then tries the run... helpers, each of which returns false before
 * drawing if the mode is not its own. They share one loop, run, which starts the level once, draws
 * a task, has a describe callback copy it into a Line, and passes the dumped text on in batches.
 * The values inside a Line are finished JSON text, so nothing is parsed or escaped afterwards.
 */
#include "games/TaskLines.h"

#include <charconv>
#include <cmath>
#include <string>

#include "games/BalanceEquationsManager.h"
#include "games/ThreeOperandsManager.h"
#include "games/firstGrade/FirstGradeManager.h"
#include "games/firstGrade/FirstGradeRelationManager.h"
#include "games/generic/SimleMathTaskManager.h"
#include "games/generic/ThreeNumbersManager.h"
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
    // The longest shortest-form double takes 24 characters and a long long at most 20, so 32 bytes
    // hold either. to_chars writes no terminating zero, which is why the append below stops at
    // r.ptr.
    char buf[32];
    // Whole values go through long long because the shortest form of a double may be scientific:
    // 100000 would come out as 1e+05. The bound 9e15 lies below 2^53, so the cast is exact.
    auto r = (v == std::trunc(v) && std::fabs(v) < 9e15)
                 ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v))
                 : std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A fraction as it is shown: the whole part only when it is not 0.
json fraction(const Fraction& f, bool withWhole = true) {
    json j = "{";
    // One and two thirds gives {"whole":1,"numerator":2,"denominator":3}; with a whole part of 0,
    // or with withWhole false, the object starts at the numerator.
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
    // The member is left out rather than written as false, so a reader must take its absence as
    // "no brackets". Zero and positive values never get it.
    if (bracketed && v < 0) j += ",\"brackets\":true";
    j += '}';
    return j;
}

// One task ready for printing. Callers fill it by position (left, right, result, op, hidden,
// answer, then wholePartBoard), so reordering the members would silently swap texts of the same
// type. op and hidden are not owned and must point to string literals or other storage that
// outlives the Line.
struct Line {
    json left, right = "null", result;
    const char* op;
    const char* hidden;
    json answer;
    int wholePartBoard = -1;  // -1: the task has no fraction boards
    int places = -1;          // -1: not a rounding
    std::string extra = {};   // further members, each with its leading comma
    std::string dump() const {
        std::string s;
        s.reserve(256);
        s += "{\"left\":" + left + ",\"right\":" + right + ",\"result\":" + result + ",\"operator\":\"" + op +
             "\",\"hidden\":\"" + hidden + "\",\"answer\":" + answer;
        // Three states: -1 omits the member, 0 prints false and a positive value prints true, so a
        // flag passed as a bool always shows up in the line.
        if (wholePartBoard >= 0) s += wholePartBoard ? ",\"wholePartBoard\":true" : ",\"wholePartBoard\":false";
        if (places >= 0) s += ",\"places\":" + std::to_string(places);
        // extra is pasted in unchanged just before the closing brace, which is why its text has to
        // begin with a comma and be complete JSON.
        s += extra;
        s += '}';
        return s;
    }
};

// Maps the managers' operator codes 11 to 14 to the printed sign; any other code falls through to
// the equals sign.
const char* sign(int code) {
    switch (code) {
        case 11: return "+";
        case 12: return "-";
        case 13: return "*";
        case 14: return "/";
        default: return "=";
    }
}

// Slot numbering shared by the managers with a hidden operand: 1 is the right one, 2 the left one,
// and 0 or anything else the result. The balance tasks number their slots differently and do not
// use this.
const char* slotName(int taskType) {
    switch (taskType) {
        case 1: return "right";
        case 2: return "left";
        default: return "result";
    }
}

using Sink = std::function<void(std::string_view)>;

// The manager keeps the current task in its members, so describe has to run after
// step3GenerateTask and before the next draw overwrites them. The sink gets a view into out, which
// is cleared right after the call; a sink that needs the text longer must copy it.
template <class Manager, class Describe>
void run(Manager& manager, int mode, int type, int range, long long count, const Sink& sink, Describe describe) {
    // Started once for the whole run, not per task: a level start empties the don't-repeat ring,
    // and doing so between draws would let the same task come up twice in a row.
    manager.startLevel(mode, type, range);
    std::string out;
    // A count of 0 or less draws nothing and never calls the sink, yet the callers still report
    // true because the mode was served.
    for (long long i = 0; i < count; ++i) {
        manager.step3GenerateTask();
        out += describe(manager).dump();
        out += '\n';
        // Tested after a complete line has been added, so a batch may run slightly past 65536
        // bytes but never ends in the middle of a line.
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
    // Refusing before a manager is built and before any output is what lets generate chain these
    // helpers with ||.
    if (!Manager::servesMode(m)) return false;
    Manager manager(false);
    run(manager, m, t, r, count, sink, [](const Manager& mg) {
        return Line{value(mg.mNumOperand1), value(mg.mNumOperand2), value(mg.mNumResult), sign(mg.mOperatorSign),
                    slotName(mg.mTaskType), value(mg.slotValue())};
    });
    return true;
}

// The signed and decimal two-operand tasks: a negative right operand in brackets.
bool runGeneric(int m, int t, int r, long long count, const Sink& sink) {
    if (!ThreeNumbersManager::servesMode(m)) return false;
    ThreeNumbersManager manager(false);
    run(manager, m, t, r, count, sink, [](const ThreeNumbersManager& mg) {
        // Brackets belong to the right operand's position, so the answer may carry them only when
        // that operand is the hidden one (task type 1). For 5 - (-3) with the right side hidden,
        // both right and answer are {"value":-3,"brackets":true}; a negative left operand or
        // result stays plain.
        return Line{value(mg.mNumOperand1), value(mg.mNumOperand2, true), value(mg.mNumResult),
                    sign(mg.mOperatorSign), slotName(mg.mTaskType), value(mg.slotValue(), mg.mTaskType == 1)};
    });
    return true;
}

bool runTrainer(int m, int t, int r, long long count, const Sink& sink) {
    if (!SimleMathTaskManager::servesMode(m)) return false;
    SimleMathTaskManager manager(false);
    run(manager, m, t, r, count, sink, [](const SimleMathTaskManager& mg) {
        // This manager's operator is derived from the task mode through signCode instead of being
        // read from a stored sign.
        return Line{value(mg.mMathOperand1), value(mg.mMathOperand2), value(mg.mMathResult),
                    sign(SimleMathTaskManager::signCode(mg.mTaskMode)), slotName(mg.mTaskType),
                    value(mg.hiddenValue())};
    });
    return true;
}

// a op b op c = r: the three operands as left, middle and right, the result hidden.
bool runThreeOperands(int m, int t, int r, long long count, const Sink& sink) {
    ThreeOperandsManager::Grade grade;
    // gradeOf both answers whether the mode is served and fills grade, which is uninitialised
    // until then and may be read only after it returns true.
    if (!ThreeOperandsManager::gradeOf(m, grade)) return false;
    ThreeOperandsManager manager(grade, false);
    const bool brackets = grade == ThreeOperandsManager::Grade::Fourth;
    run(manager, m, t, r, count, sink, [brackets](const ThreeOperandsManager& mg) {
        // Operand 3 goes into right and operand 2 into middle, so that left and right remain the
        // outer ends. For 2 + 3 + 4 = 9 the line has left 2, middle 3, right 4 and result 9. The
        // single operator stands for both signs.
        Line line{value(mg.mNumOperand1), value(mg.mNumOperand3, brackets), value(mg.mNumResult),
                  sign(mg.mOperatorSign), "result", value(mg.mNumResult)};
        line.extra = ",\"middle\":" + value(mg.mNumOperand2, brackets);
        return line;
    });
    return true;
}

// The second equation as left, right and result with its hidden slot; the
// complete first one under "first".
bool runRelation(int m, int t, int r, long long count, const Sink& sink) {
    if (!FirstGradeRelationManager::servesMode(m)) return false;
    FirstGradeRelationManager manager(false);
    run(manager, m, t, r, count, sink, [](const FirstGradeRelationManager& mg) {
        // mOperatorSign belongs to the second equation and the first one always gets the opposite
        // sign: code 11 prints + for the second and - under first, code 12 the other way round.
        const bool additionBelow = mg.mOperatorSign != 12;
        Line line{value(mg.mNumTask2Operand1), value(mg.mNumTask2Operand2), value(mg.mNumTask2Result),
                  additionBelow ? "+" : "-", slotName(mg.mTaskType), value(mg.hiddenValue())};
        line.extra = ",\"first\":{\"left\":" + value(mg.mNumTask1Operand1) + ",\"right\":" +
                     value(mg.mNumTask1Operand2) + ",\"result\":" + value(mg.mNumTask1Result) +
                     ",\"operator\":\"" + (additionBelow ? "-" : "+") + "\"}";
        return line;
    });
    return true;
}

// L1 op L2 = R1 op R2: left and right are L1 and L2, left2 and right2 are R1 and
// R2, result is null; hidden names one of the four.
bool runBalance(int m, int t, int r, long long count, const Sink& sink) {
    // The flag selects the set of modes and is also handed to the constructor, so the manager is
    // built for the same set that accepted the mode. If both sets accepted it, the third-grade one
    // would win.
    const bool third = BalanceEquationsManager::servesMode(true, m);
    if (!third && !BalanceEquationsManager::servesMode(false, m)) return false;
    BalanceEquationsManager manager(third, false);
    run(manager, m, t, r, count, sink, [](const BalanceEquationsManager& mg) {
        // Here 0 means left, unlike in slotName, where 0 means the result. The mask below keeps
        // the index within the four names whatever the type is: 5 & 3 is 1, which gives right.
        static const char* const NAMES[] = {"left", "right", "left2", "right2"};
        Line line{value(mg.mNumLeftOperand1), value(mg.mNumLeftOperand2), "null", sign(mg.mOperatorSign),
                  NAMES[mg.mTaskType & 3], value(mg.hiddenValue())};
        line.extra = ",\"left2\":" + value(mg.mNumRightOperand1) + ",\"right2\":" + value(mg.mNumRightOperand2);
        return line;
    });
    return true;
}

}  // namespace

namespace TaskLines {

// The first manager that accepts the mode wins, so the order of the branches matters if two of
// them ever serve the same id. A branch that matches ends in the common return true; the last one
// returns whatever its helpers report.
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
            // The fraction and the number are stored in fixed members whichever comes first on
            // screen; mSwapOperatorsOrder decides the printed order. For 3 * 2/5 the flag is set,
            // left is {"value":3} and right is the fraction.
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
            // The whole part is suppressed even if it is not 0, and wholePartBoard is an explicit
            // false here, not an omitted member.
            return Line{fraction(mg.mLeftFraction, false), "null", fraction(mg.mRightFraction, false), "=", "result",
                        fraction(mg.mRightFraction, false), false};
        });
    } else if (FractionsToNumbersManager::servesMode(m)) {
        FractionsToNumbersManager manager(false);
        run(manager, m, t, r, count, sink, [](const FractionsToNumbersManager& mg) {
            // The answer is a plain number, so the fraction-board flag keeps its default of -1 and
            // is left out of the line.
            return Line{fraction(mg.mLOperandFraction), "null", value(mg.mNumResult), "=", "result",
                        value(mg.mNumResult)};
        });
    } else if (NumNumManager::servesMode(m)) {
        NumNumManager manager(false);
        run(manager, m, t, r, count, sink, [](const NumNumManager& mg) {
            Line line{value(mg.mNumOperand1), "null", value(mg.mNumResult), "=", "result", value(mg.mNumResult)};
            const int place = NumNumManager::placeOf(mg.mConfigTaskMode);
            // Turns the rounding place into a count of decimals: 1 gives 0, 10 gives 1 and any
            // other place gives 2.
            line.places = place == 1 ? 0 : place == 10 ? 1 : 2;
            return line;
        });
    } else {
        // Evaluation stops at the first helper that returns true, so at most one of them writes
        // lines. If all decline, the false reaches the caller with the sink untouched.
        return runGeneric(m, t, r, count, sink) || runTrainer(m, t, r, count, sink) ||
               runThreeOperands(m, t, r, count, sink) || runRelation(m, t, r, count, sink) ||
               runBalance(m, t, r, count, sink) || runWholeNumbers<KindergartenManager>(m, t, r, count, sink) ||
               runWholeNumbers<FirstGradeManager>(m, t, r, count, sink) ||
               runWholeNumbers<SecondGradeManager>(m, t, r, count, sink) ||
               runWholeNumbers<ThirdGradeManager>(m, t, r, count, sink) ||
               runWholeNumbers<FourthGradeManager>(m, t, r, count, sink);
    }
    return true;
}

// Has to name the same managers as generate and its helpers; one added in only one place would
// make the two functions disagree about a mode. The order is free here, because nothing is built
// or run. grade only receives gradeOf's output and is not used.
bool hasGenerator(int m) {
    ThreeOperandsManager::Grade grade;
    return ThreeFractionsManager::servesMode(m) || ThirdGradeFractionsManager::servesMode(m) ||
           FractionsWholeNumbersManager::servesMode(m) || NumbersToFractionsManager::servesMode(m) ||
           ThirdGradeSimpleFractionsManager::servesMode(m) || FractionsToNumbersManager::servesMode(m) ||
           NumNumManager::servesMode(m) || KindergartenManager::servesMode(m) || FirstGradeManager::servesMode(m) ||
           SecondGradeManager::servesMode(m) || ThirdGradeManager::servesMode(m) || FourthGradeManager::servesMode(m) ||
           ThreeNumbersManager::servesMode(m) || SimleMathTaskManager::servesMode(m) ||
           ThreeOperandsManager::gradeOf(m, grade) || FirstGradeRelationManager::servesMode(m) ||
           BalanceEquationsManager::servesMode(true, m) || BalanceEquationsManager::servesMode(false, m);
}

}  // namespace TaskLines
