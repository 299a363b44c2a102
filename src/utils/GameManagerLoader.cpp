/*
 * Picks the task manager and renderer for a game type and mode and installs them in the game view.
 * managerClassFor turns the pair into a class id, generatesMode refuses modes the class does not
 * serve, and familyFor builds the class on first use and keeps it in a slot shared by later calls.
 * A factory given to setFactory replaces the default construction as long as the slot is still
 * empty. When no family results, load leaves the view's installed pair alone. The HAVE_ macros,
 * set by which headers exist, decide which classes the switches know.
 */
#include "utils/GameManagerLoader.h"

#include <array>
#include <memory>
#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "games/ITaskManager.h"
#include "games/ITaskRenderer.h"
#include "utils/DebugTrace.h"
#include "utils/GameModes.h"
#include "views/GameView.h"

// Task families are written in several steps; the loader builds with the ones present.
#if __has_include("games/generic/SimleMathTaskManager.h")
#include "games/generic/SimleMathTaskManager.h"
// Each macro switches on the class's cases in createDefault, generatesMode and builtIn. A new
// family therefore needs its case in all three, besides a ManagerClass id, an entry in className
// and a return in managerClassFor.
#define HAVE_SimleMathTaskManager 1
#endif
#if __has_include("games/generic/ThreeNumbersManager.h")
#include "games/generic/ThreeNumbersManager.h"
#define HAVE_ThreeNumbersManager 1
#endif
#if __has_include("games/generic/NumNumManager.h")
#include "games/generic/NumNumManager.h"
#define HAVE_NumNumManager 1
#endif
#if __has_include("games/generic/ThreeFractionsManager.h")
#include "games/generic/ThreeFractionsManager.h"
#define HAVE_ThreeFractionsManager 1
#endif
#if __has_include("games/generic/FractionsWholeNumbersManager.h")
#include "games/generic/FractionsWholeNumbersManager.h"
#define HAVE_FractionsWholeNumbersManager 1
#endif
#if __has_include("games/generic/NumbersToFractionsManager.h")
#include "games/generic/NumbersToFractionsManager.h"
#define HAVE_NumbersToFractionsManager 1
#endif
#if __has_include("games/generic/FractionsToNumbersManager.h")
#include "games/generic/FractionsToNumbersManager.h"
#define HAVE_FractionsToNumbersManager 1
#endif
#if __has_include("games/kindergarten/KindergartenManager.h")
#include "games/kindergarten/KindergartenManager.h"
#define HAVE_KindergartenManager 1
#endif
#if __has_include("games/firstGrade/FirstGradeManager.h")
#include "games/firstGrade/FirstGradeManager.h"
#define HAVE_FirstGradeManager 1
#endif
#if __has_include("games/firstGrade/FirstGradeThreeOperandsManager.h")
#include "games/firstGrade/FirstGradeThreeOperandsManager.h"
#define HAVE_FirstGradeThreeOperandsManager 1
#endif
#if __has_include("games/firstGrade/FirstGradeRelationManager.h")
#include "games/firstGrade/FirstGradeRelationManager.h"
#define HAVE_FirstGradeRelationManager 1
#endif
#if __has_include("games/secondGrade/SecondGradeManager.h")
#include "games/secondGrade/SecondGradeManager.h"
#define HAVE_SecondGradeManager 1
#endif
#if __has_include("games/secondGrade/SecondGradeThreeOperandsManager.h")
#include "games/secondGrade/SecondGradeThreeOperandsManager.h"
#define HAVE_SecondGradeThreeOperandsManager 1
#endif
#if __has_include("games/secondGrade/SecondGradeBalanceEquationsManager.h")
#include "games/secondGrade/SecondGradeBalanceEquationsManager.h"
#define HAVE_SecondGradeBalanceEquationsManager 1
#endif
#if __has_include("games/thirdGrade/ThirdGradeManager.h")
#include "games/thirdGrade/ThirdGradeManager.h"
#define HAVE_ThirdGradeManager 1
#endif
#if __has_include("games/thirdGrade/ThirdGradeThreeOperandsManager.h")
#include "games/thirdGrade/ThirdGradeThreeOperandsManager.h"
#define HAVE_ThirdGradeThreeOperandsManager 1
#endif
#if __has_include("games/thirdGrade/ThirdGradeBalanceEquationsManager.h")
#include "games/thirdGrade/ThirdGradeBalanceEquationsManager.h"
#define HAVE_ThirdGradeBalanceEquationsManager 1
#endif
#if __has_include("games/thirdGrade/ThirdGradeFractionsManager.h")
#include "games/thirdGrade/ThirdGradeFractionsManager.h"
#define HAVE_ThirdGradeFractionsManager 1
#endif
#if __has_include("games/thirdGrade/ThirdGradeSimpleFractionsManager.h")
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#define HAVE_ThirdGradeSimpleFractionsManager 1
#endif
#if __has_include("games/fourthGrade/FourthGradeManager.h")
#include "games/fourthGrade/FourthGradeManager.h"
#define HAVE_FourthGradeManager 1
#endif
#if __has_include("games/fourthGrade/FourthGradeThreeOperandsManager.h")
#include "games/fourthGrade/FourthGradeThreeOperandsManager.h"
#define HAVE_FourthGradeThreeOperandsManager 1
#endif

namespace {

using Loader = GameManagerLoader;
using M = GameEngineModes;

// Builds a manager together with the renderer it holds. The family keeps the renderer as a plain
// pointer, so that pointer is of use only as long as the manager beside it lives.
template <class Manager>
Loader::Family make() {
    auto manager = std::make_unique<Manager>();
    // std::to_address takes raw and smart pointers alike, so a manager may hold the member either
    // way. It has to be read before the next line moves the manager away and leaves the local
    // pointer null.
    ITaskRenderer* renderer = std::to_address(manager->mNativeTaskRenderer);
    return {std::move(manager), renderer};
}

// One family per class id, built at first need and kept until resetForTests or the end of the
// program. Game types that map to the same class share one manager and whatever state it holds. As
// a function-local static, the array is constructed on first call and does not depend on the
// initialization order of other globals.
std::array<Loader::Family, Loader::NUM_MANAGER_CLASSES>& slots() {
    static std::array<Loader::Family, Loader::NUM_MANAGER_CLASSES> s;
    return s;
}

// An empty factory means no override; familyFor then falls back to createDefault.
std::array<Loader::Factory, Loader::NUM_MANAGER_CLASSES>& overrides() {
    static std::array<Loader::Factory, Loader::NUM_MANAGER_CLASSES> s;
    return s;
}

// Makes a new family on each call and stores nothing; familyFor is what puts the result into the
// slot.
Loader::Family createDefault(Loader::ManagerClass c) {
    switch (c) {
#ifdef HAVE_SimleMathTaskManager
        case Loader::SIMLE_MATH_TASK_MANAGER: return make<SimleMathTaskManager>();
#endif
#ifdef HAVE_ThreeNumbersManager
        case Loader::THREE_NUMBERS_MANAGER: return make<ThreeNumbersManager>();
#endif
#ifdef HAVE_NumNumManager
        case Loader::NUM_NUM_MANAGER: return make<NumNumManager>();
#endif
#ifdef HAVE_ThreeFractionsManager
        case Loader::THREE_FRACTIONS_MANAGER: return make<ThreeFractionsManager>();
#endif
#ifdef HAVE_FractionsWholeNumbersManager
        case Loader::FRACTIONS_WHOLE_NUMBERS_MANAGER: return make<FractionsWholeNumbersManager>();
#endif
#ifdef HAVE_NumbersToFractionsManager
        case Loader::NUMBERS_TO_FRACTIONS_MANAGER: return make<NumbersToFractionsManager>();
#endif
#ifdef HAVE_FractionsToNumbersManager
        case Loader::FRACTIONS_TO_NUMBERS_MANAGER: return make<FractionsToNumbersManager>();
#endif
#ifdef HAVE_KindergartenManager
        case Loader::KINDERGARTEN_MANAGER: return make<KindergartenManager>();
#endif
#ifdef HAVE_FirstGradeManager
        case Loader::FIRST_GRADE_MANAGER: return make<FirstGradeManager>();
#endif
#ifdef HAVE_FirstGradeThreeOperandsManager
        case Loader::FIRST_GRADE_THREE_OPERANDS_MANAGER: return make<FirstGradeThreeOperandsManager>();
#endif
#ifdef HAVE_FirstGradeRelationManager
        case Loader::FIRST_GRADE_RELATION_MANAGER: return make<FirstGradeRelationManager>();
#endif
#ifdef HAVE_SecondGradeManager
        case Loader::SECOND_GRADE_MANAGER: return make<SecondGradeManager>();
#endif
#ifdef HAVE_SecondGradeThreeOperandsManager
        case Loader::SECOND_GRADE_THREE_OPERANDS_MANAGER: return make<SecondGradeThreeOperandsManager>();
#endif
#ifdef HAVE_SecondGradeBalanceEquationsManager
        case Loader::SECOND_GRADE_BALANCE_EQUATIONS_MANAGER: return make<SecondGradeBalanceEquationsManager>();
#endif
#ifdef HAVE_ThirdGradeManager
        case Loader::THIRD_GRADE_MANAGER: return make<ThirdGradeManager>();
#endif
#ifdef HAVE_ThirdGradeThreeOperandsManager
        case Loader::THIRD_GRADE_THREE_OPERANDS_MANAGER: return make<ThirdGradeThreeOperandsManager>();
#endif
#ifdef HAVE_ThirdGradeBalanceEquationsManager
        case Loader::THIRD_GRADE_BALANCE_EQUATIONS_MANAGER: return make<ThirdGradeBalanceEquationsManager>();
#endif
#ifdef HAVE_ThirdGradeFractionsManager
        case Loader::THIRD_GRADE_FRACTIONS_MANAGER: return make<ThirdGradeFractionsManager>();
#endif
#ifdef HAVE_ThirdGradeSimpleFractionsManager
        case Loader::THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER: return make<ThirdGradeSimpleFractionsManager>();
#endif
#ifdef HAVE_FourthGradeManager
        case Loader::FOURTH_GRADE_MANAGER: return make<FourthGradeManager>();
#endif
#ifdef HAVE_FourthGradeThreeOperandsManager
        case Loader::FOURTH_GRADE_THREE_OPERANDS_MANAGER: return make<FourthGradeThreeOperandsManager>();
#endif
        // A class whose header was not found ends here. familyFor turns the empty family into
        // nullptr, so nothing is installed.
        default: return {};
    }
}

}  // namespace

// The game type selects a block, and m is compared with the modes that need a class other than the
// block's usual one. The last return of a block catches the remaining modes, including ids the
// type does not have, and generatesMode is left to refuse those. For type 18,
// MODE_018_ADD_3_NUMBERS gives the three-operand class, MODE_018_RELATE_ADDITION_AND_SUBTRACTION
// the relation class, and any other m FIRST_GRADE_MANAGER. The answer does not depend on which
// classes are compiled in.
std::optional<GameManagerLoader::ManagerClass> GameManagerLoader::managerClassFor(int gameType, int m) {
    switch (gameType) {
        // A lone return means that the mode plays no part in the choice; whether the class serves
        // it is settled in generatesMode.
        case 1: return SIMLE_MATH_TASK_MANAGER;
        case 17: return KINDERGARTEN_MANAGER;
        case 18:
            if (m == M::MODE_018_ADD_3_NUMBERS) return FIRST_GRADE_THREE_OPERANDS_MANAGER;
            if (m == M::MODE_018_RELATE_ADDITION_AND_SUBTRACTION) return FIRST_GRADE_RELATION_MANAGER;
            return FIRST_GRADE_MANAGER;
        case 19:
            // Type 19 shares the relation class with type 18 but has its own mode constant, so
            // each block must test its own.
            if (m == M::MODE_019_RELATE_ADDITION_AND_SUBTRACTION) return FIRST_GRADE_RELATION_MANAGER;
            return FIRST_GRADE_MANAGER;
        case 20:
            // Both three-number modes share one class, which has to tell them apart by the mode
            // id.
            if (m == M::MODE_020_ADD_3_1DIGIT_NUMBERS || m == M::MODE_020_ADD_3_NUMBERS_UP_TO_2DIGITS_EACH)
                return SECOND_GRADE_THREE_OPERANDS_MANAGER;
            return SECOND_GRADE_MANAGER;
        case 21:
            if (m == M::MODE_021_BALANCE_EQUATIONS_UP_TO_2DIGITS) return SECOND_GRADE_BALANCE_EQUATIONS_MANAGER;
            return SECOND_GRADE_MANAGER;
        case 22: return SECOND_GRADE_MANAGER;
        case 23:
            // Type 23 has two pairs of exceptions, each pair going to one class. Type 24 below
            // repeats only the balance pair, with its own constants.
            if (m == M::MODE_023_ADD_3_NUMBERS_UP_TO_2DIGITS || m == M::MODE_023_ADD_3_NUMBERS_UP_TO_3DIGITS)
                return THIRD_GRADE_THREE_OPERANDS_MANAGER;
            if (m == M::MODE_023_BALANCE_EQUATIONS_UP_TO_2DIGITS || m == M::MODE_023_BALANCE_EQUATIONS_UP_TO_3DIGITS)
                return THIRD_GRADE_BALANCE_EQUATIONS_MANAGER;
            return THIRD_GRADE_MANAGER;
        case 24:
            if (m == M::MODE_024_BALANCE_EQUATIONS_UP_TO_2DIGITS || m == M::MODE_024_BALANCE_EQUATIONS_UP_TO_3DIGITS)
                return THIRD_GRADE_BALANCE_EQUATIONS_MANAGER;
            return THIRD_GRADE_MANAGER;
        case 25:
            // The same class serves the three-number additions of type 23 and this multiplication,
            // so a change to it touches both.
            if (m == M::MODE_025_MULTIPLY_3_1DIGIT_NUMBERS) return THIRD_GRADE_THREE_OPERANDS_MANAGER;
            return THIRD_GRADE_MANAGER;
        case 26: return THIRD_GRADE_MANAGER;
        case 27:
            // Type 27 is the most divided block, with six classes: three operands, both directions
            // of decimal and fraction conversion, like-denominator fractions, lowest terms, and
            // THIRD_GRADE_MANAGER for the rest.
            if (m == M::MODE_027_ADD_3_DECIMAL_NUMBERS) return THIRD_GRADE_THREE_OPERANDS_MANAGER;
            if (m == M::MODE_027_CONVERT_DECIMALS_TO_FRACTIONS) return NUMBERS_TO_FRACTIONS_MANAGER;
            if (m == M::MODE_027_ADD_FRAC_WITH_LIKE_DENOMINATOR || m == M::MODE_027_SUBTRACT_FRAC_WITH_LIKE_DENOMINATOR)
                return THIRD_GRADE_FRACTIONS_MANAGER;
            if (m == M::MODE_027_WRITE_FRAC_IN_LOWEST_TERMS) return THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER;
            if (m == M::MODE_027_CONVERT_FRACTIONS_TO_DECIMALS) return FRACTIONS_TO_NUMBERS_MANAGER;
            return THIRD_GRADE_MANAGER;
        case 28:
            if (m == M::MODE_028_MUL_3_NUMBERS_UP_TO_10) return FOURTH_GRADE_THREE_OPERANDS_MANAGER;
            return FOURTH_GRADE_MANAGER;
        case 29:
        // Types 29 and 30 use the same manager object as the ordinary modes of 18 and 19, because
        // slots are kept per class and not per game type.
        case 30: return FIRST_GRADE_MANAGER;
        case 34: return THREE_NUMBERS_MANAGER;
        case 35:
            // Only the mode with a whole-number factor leaves the three-fraction class here; type
            // 39 sends four such modes the same way.
            if (m == M::MODE_035_MULTIPLY_FRAC_BY_1DIGIT_WHOLE_NUM) return FRACTIONS_WHOLE_NUMBERS_MANAGER;
            return THREE_FRACTIONS_MANAGER;
        case 36:
            // Types 23, 25, 27 and 36 all reach this three-operand class, each through its own
            // mode constants.
            if (m == M::MODE_036_ADD_3_DECIMALS) return THIRD_GRADE_THREE_OPERANDS_MANAGER;
            if (m == M::MODE_036_CONVERT_DECIMALS_TO_FRAC) return NUMBERS_TO_FRACTIONS_MANAGER;
            if (m == M::MODE_036_CONVERT_FRAC_TO_DECIMALS_DENOM_10_100 || m == M::MODE_036_CONVERT_FRAC_TO_DECIMALS)
                return FRACTIONS_TO_NUMBERS_MANAGER;
            // The three rounding modes are the only way to NUM_NUM_MANAGER in this mapping.
            if (m == M::MODE_036_ROUND_DECIMALS_TO_WHOLE_NUMBERS || m == M::MODE_036_ROUND_DECIMALS_TO_TENTH ||
                m == M::MODE_036_ROUND_DECIMALS_TO_HUNDREDTH)
                return NUM_NUM_MANAGER;
            return THREE_NUMBERS_MANAGER;
        case 37:
            if (m == M::MODE_037_CONVERT_FRAC_TO_DECIMALS) return FRACTIONS_TO_NUMBERS_MANAGER;
            if (m == M::MODE_037_CONVERT_DECIMALS_TO_FRAC) return NUMBERS_TO_FRACTIONS_MANAGER;
            return THREE_NUMBERS_MANAGER;
        case 38: return THREE_FRACTIONS_MANAGER;
        case 39:
            if (m == M::MODE_039_MULT_FRAC_BY_WHOLE_NUM || m == M::MODE_039_MULT_MIXED_NUM_BY_WHOLE_NUM ||
                m == M::MODE_039_DIVIDE_FRAC_BY_WHOLE_NUM || m == M::MODE_039_DIVIDE_WHOLE_NUM_BY_FRAC)
                return FRACTIONS_WHOLE_NUMBERS_MANAGER;
            return THREE_FRACTIONS_MANAGER;
        case 40: return THREE_NUMBERS_MANAGER;  // its decimal modes; the conversions 178 and 179 install nothing
        case 41:
            // Lowest-terms tasks go to the same class as in type 27.
            if (m == M::MODE_041_WRITE_FRAC_LOWEST_TERMS) return THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER;
            if (m == M::MODE_041_MULT_MIXED_NUM_BY_WHOLE_NUM || m == M::MODE_041_DIVIDE_MIXED_NUM_BY_WHOLE_NUM)
                return FRACTIONS_WHOLE_NUMBERS_MANAGER;
            if (m == M::MODE_041_CONVERT_FRAC_TO_DECINALS) return FRACTIONS_TO_NUMBERS_MANAGER;
            return THREE_FRACTIONS_MANAGER;
        case 42:
            // Here the four integer modes are the listed exceptions and the three-operand class
            // takes the rest, the reverse of type 28, where the three-operand mode is the
            // exception.
            if (m == M::MODE_042_ADD_INTEGERS || m == M::MODE_042_SUBTRACT_INTEGERS ||
                m == M::MODE_042_MULTIPLY_INTEGERS || m == M::MODE_042_DIVIDE_INTEGERS)
                return THREE_NUMBERS_MANAGER;
            return FOURTH_GRADE_THREE_OPERANDS_MANAGER;
        case 43: return THREE_NUMBERS_MANAGER;
        default: return std::nullopt;  // 3 and unknown game types keep the installed pair
    }
}

const char* GameManagerLoader::className(ManagerClass c) {
    // Indexed by the enum value, so the order must follow ManagerClass exactly. A new id without a
    // name here would still compile and leave a null pointer at the end, which the string building
    // in familyFor cannot take.
    static const char* const NAMES[NUM_MANAGER_CLASSES] = {
        "SimleMathTaskManager", "ThreeNumbersManager", "NumNumManager", "ThreeFractionsManager",
        "FractionsWholeNumbersManager", "NumbersToFractionsManager", "FractionsToNumbersManager",
        "KindergartenManager", "FirstGradeManager", "FirstGradeThreeOperandsManager", "FirstGradeRelationManager",
        "SecondGradeManager", "SecondGradeThreeOperandsManager", "SecondGradeBalanceEquationsManager",
        "ThirdGradeManager", "ThirdGradeThreeOperandsManager", "ThirdGradeBalanceEquationsManager",
        "ThirdGradeFractionsManager", "ThirdGradeSimpleFractionsManager", "FourthGradeManager",
        "FourthGradeThreeOperandsManager"};
    // An id outside the enum's range gives an empty string instead of a read past the array.
    return c >= 0 && c < NUM_MANAGER_CLASSES ? NAMES[c] : "";
}

// Looks without building: the result is null until familyFor has filled the slot. The slot keeps
// ownership, so the caller must not delete the manager.
ITaskManager* GameManagerLoader::slot(ManagerClass c) { return slots()[c].manager.get(); }

// The factory is consulted only while the slot is empty, so it must be set before the class is
// first loaded. Setting it later leaves the manager already built in place.
void GameManagerLoader::setFactory(ManagerClass c, Factory factory) { overrides()[c] = std::move(factory); }

// Destroys the managers, so pointers taken from slot() or installed in a view by load are no
// longer valid and the view has to be loaded again. Overrides are cleared as well, which means a
// test must call setFactory after this and not before.
void GameManagerLoader::resetForTests() {
    for (auto& s : slots()) s = {};
    for (auto& f : overrides()) f = nullptr;
}

namespace {

// A family given a mode id it has no generator for would never make a task: such
// a mode installs nothing.
bool generatesMode(Loader::ManagerClass c, int mode) {
    // Each class answers through its static servesMode, so no manager has to be built to ask. The
    // test also holds for a class with an override factory or a filled slot: an override can
    // replace how a manager is made but cannot widen the modes a compiled-in class accepts.
    switch (c) {
#ifdef HAVE_SimleMathTaskManager
        case Loader::SIMLE_MATH_TASK_MANAGER: return SimleMathTaskManager::servesMode(mode);
#endif
#ifdef HAVE_ThreeNumbersManager
        case Loader::THREE_NUMBERS_MANAGER: return ThreeNumbersManager::servesMode(mode);
#endif
#ifdef HAVE_FirstGradeThreeOperandsManager
        case Loader::FIRST_GRADE_THREE_OPERANDS_MANAGER: return FirstGradeThreeOperandsManager::servesMode(mode);
#endif
#ifdef HAVE_SecondGradeThreeOperandsManager
        case Loader::SECOND_GRADE_THREE_OPERANDS_MANAGER: return SecondGradeThreeOperandsManager::servesMode(mode);
#endif
#ifdef HAVE_ThirdGradeThreeOperandsManager
        case Loader::THIRD_GRADE_THREE_OPERANDS_MANAGER: return ThirdGradeThreeOperandsManager::servesMode(mode);
#endif
#ifdef HAVE_FourthGradeThreeOperandsManager
        case Loader::FOURTH_GRADE_THREE_OPERANDS_MANAGER: return FourthGradeThreeOperandsManager::servesMode(mode);
#endif
#ifdef HAVE_FirstGradeRelationManager
        case Loader::FIRST_GRADE_RELATION_MANAGER: return FirstGradeRelationManager::servesMode(mode);
#endif
#ifdef HAVE_SecondGradeBalanceEquationsManager
        case Loader::SECOND_GRADE_BALANCE_EQUATIONS_MANAGER: return SecondGradeBalanceEquationsManager::servesMode(mode);
#endif
#ifdef HAVE_ThirdGradeBalanceEquationsManager
        case Loader::THIRD_GRADE_BALANCE_EQUATIONS_MANAGER: return ThirdGradeBalanceEquationsManager::servesMode(mode);
#endif
#ifdef HAVE_ThreeFractionsManager
        case Loader::THREE_FRACTIONS_MANAGER: return ThreeFractionsManager::servesMode(mode);
#endif
#ifdef HAVE_FractionsWholeNumbersManager
        case Loader::FRACTIONS_WHOLE_NUMBERS_MANAGER: return FractionsWholeNumbersManager::servesMode(mode);
#endif
#ifdef HAVE_NumbersToFractionsManager
        case Loader::NUMBERS_TO_FRACTIONS_MANAGER: return NumbersToFractionsManager::servesMode(mode);
#endif
#ifdef HAVE_FractionsToNumbersManager
        case Loader::FRACTIONS_TO_NUMBERS_MANAGER: return FractionsToNumbersManager::servesMode(mode);
#endif
#ifdef HAVE_ThirdGradeFractionsManager
        case Loader::THIRD_GRADE_FRACTIONS_MANAGER: return ThirdGradeFractionsManager::servesMode(mode);
#endif
#ifdef HAVE_ThirdGradeSimpleFractionsManager
        case Loader::THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER: return ThirdGradeSimpleFractionsManager::servesMode(mode);
#endif
#ifdef HAVE_KindergartenManager
        case Loader::KINDERGARTEN_MANAGER: return KindergartenManager::servesMode(mode);
#endif
#ifdef HAVE_FirstGradeManager
        case Loader::FIRST_GRADE_MANAGER: return FirstGradeManager::servesMode(mode);
#endif
#ifdef HAVE_SecondGradeManager
        case Loader::SECOND_GRADE_MANAGER: return SecondGradeManager::servesMode(mode);
#endif
#ifdef HAVE_ThirdGradeManager
        case Loader::THIRD_GRADE_MANAGER: return ThirdGradeManager::servesMode(mode);
#endif
#ifdef HAVE_FourthGradeManager
        case Loader::FOURTH_GRADE_MANAGER: return FourthGradeManager::servesMode(mode);
#endif
#ifdef HAVE_NumNumManager
        case Loader::NUM_NUM_MANAGER: return NumNumManager::servesMode(mode);
#endif
        // A class that is not compiled in cannot be asked, so its modes pass here and the decision
        // falls to builtIn or createDefault. It also lets an override factory stand in for such a
        // class with any mode.
        default: return true;
    }
}


// Whether a class is part of this program.
bool builtIn(Loader::ManagerClass c) {
    // The cases must match those of createDefault. An id listed here but not there would make
    // canLoad promise a family that familyFor cannot build.
    switch (c) {
#ifdef HAVE_SimleMathTaskManager
        case Loader::SIMLE_MATH_TASK_MANAGER:
#endif
#ifdef HAVE_ThreeNumbersManager
        case Loader::THREE_NUMBERS_MANAGER:
#endif
#ifdef HAVE_NumNumManager
        case Loader::NUM_NUM_MANAGER:
#endif
#ifdef HAVE_ThreeFractionsManager
        case Loader::THREE_FRACTIONS_MANAGER:
#endif
#ifdef HAVE_FractionsWholeNumbersManager
        case Loader::FRACTIONS_WHOLE_NUMBERS_MANAGER:
#endif
#ifdef HAVE_NumbersToFractionsManager
        case Loader::NUMBERS_TO_FRACTIONS_MANAGER:
#endif
#ifdef HAVE_FractionsToNumbersManager
        case Loader::FRACTIONS_TO_NUMBERS_MANAGER:
#endif
#ifdef HAVE_KindergartenManager
        case Loader::KINDERGARTEN_MANAGER:
#endif
#ifdef HAVE_FirstGradeManager
        case Loader::FIRST_GRADE_MANAGER:
#endif
#ifdef HAVE_FirstGradeThreeOperandsManager
        case Loader::FIRST_GRADE_THREE_OPERANDS_MANAGER:
#endif
#ifdef HAVE_FirstGradeRelationManager
        case Loader::FIRST_GRADE_RELATION_MANAGER:
#endif
#ifdef HAVE_SecondGradeManager
        case Loader::SECOND_GRADE_MANAGER:
#endif
#ifdef HAVE_SecondGradeThreeOperandsManager
        case Loader::SECOND_GRADE_THREE_OPERANDS_MANAGER:
#endif
#ifdef HAVE_SecondGradeBalanceEquationsManager
        case Loader::SECOND_GRADE_BALANCE_EQUATIONS_MANAGER:
#endif
#ifdef HAVE_ThirdGradeManager
        case Loader::THIRD_GRADE_MANAGER:
#endif
#ifdef HAVE_ThirdGradeThreeOperandsManager
        case Loader::THIRD_GRADE_THREE_OPERANDS_MANAGER:
#endif
#ifdef HAVE_ThirdGradeBalanceEquationsManager
        case Loader::THIRD_GRADE_BALANCE_EQUATIONS_MANAGER:
#endif
#ifdef HAVE_ThirdGradeFractionsManager
        case Loader::THIRD_GRADE_FRACTIONS_MANAGER:
#endif
#ifdef HAVE_ThirdGradeSimpleFractionsManager
        case Loader::THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER:
#endif
#ifdef HAVE_FourthGradeManager
        case Loader::FOURTH_GRADE_MANAGER:
#endif
#ifdef HAVE_FourthGradeThreeOperandsManager
        case Loader::FOURTH_GRADE_THREE_OPERANDS_MANAGER:
#endif
            // The labels above all fall through to this one return, and each is there only if its
            // header was found.
            return true;
        default: return false;
    }
}

}  // namespace

// Tells whether load would find a family, without building or installing one. The tests follow the
// order in familyFor: class, mode, then a source for the manager. Type 3 fails at the first, as it
// maps to no class. With an override the answer rests on the factory: if that returns an empty
// family, familyFor still gives nullptr.
bool GameManagerLoader::canLoad(int gameType, int gameMode) {
    auto c = managerClassFor(gameType, gameMode);
    // c must be tested first, since reading an empty optional through *c is undefined.
    if (!c || !generatesMode(*c, gameMode)) return false;
    // One source is enough: a manager already built, an override factory, or a compiled-in class.
    return slots()[*c].manager || overrides()[*c] || builtIn(*c);
}

// Returns a pointer to the slot itself, so modes that share a class get the same family and the
// manager's state carries over between them. nullptr covers all three failures: no class for the
// type, a mode the class does not serve, and no manager from factory or default.
const GameManagerLoader::Family* GameManagerLoader::familyFor(int gameType, int gameMode) {
    auto c = managerClassFor(gameType, gameMode);
    if (!c) return nullptr;
    if (!generatesMode(*c, gameMode)) {
        // Only a refused mode is traced. A game type without a class returns silently above, and
        // so does a class that could not be built below.
        debugTrace(std::string("GameManagerLoader: ") + className(*c) + " has no task generator for mode " +
                   std::to_string(gameMode) + " of game type " + std::to_string(gameType) + "; nothing installed");
        return nullptr;
    }
    // Taken by reference so that the assignment below fills the stored slot and the next call
    // finds the manager there.
    auto& family = slots()[*c];
    // An override wins over createDefault, even if it returns no manager. An empty result leaves
    // the slot empty, so the next call tries again.
    if (!family.manager) family = overrides()[*c] ? overrides()[*c]() : createDefault(*c);
    return family.manager ? &family : nullptr;
}

// Chooses the manager by type and mode but does not hand the mode on to it. The view receives
// plain pointers while the slot keeps ownership, so loading another family does not destroy the
// former one.
void GameManagerLoader::load(int gameType, int gameMode, GameView& gameView) {
    // No line, or a family not built into this program: the installed pair stays.
    const Family* family = familyFor(gameType, gameMode);
    // Leaving before either assignment keeps manager and renderer a matching pair from one family.
    if (!family) return;
    gameView.mTaskManager = family->manager.get();
    gameView.mTaskRenderer = family->renderer;
}

// Takes type and mode from AppSettings, so both must be set before the call. Without an app or a
// game view it does nothing and does not retry, so it has to be called again once the view exists.
void GameManagerLoader::load() {
    if (AppSettings::mApp && AppSettings::mApp->mGameView)
        load(AppSettings::ACTIVE_GAME_TYPE, AppSettings::GAME_MODE, *AppSettings::mApp->mGameView);
}
