#pragma once
// Picks the task manager for the current game type and mode id, creates it on
// first use, keeps it for the whole run and installs it on the practice screen.
#include <functional>
#include <memory>
#include <optional>

class GameView;
class ITaskManager;
class ITaskRenderer;

class GameManagerLoader {
public:
    // The 21 manager classes, one slot each.
    enum ManagerClass {
        SIMLE_MATH_TASK_MANAGER,
        THREE_NUMBERS_MANAGER,
        NUM_NUM_MANAGER,
        THREE_FRACTIONS_MANAGER,
        FRACTIONS_WHOLE_NUMBERS_MANAGER,
        NUMBERS_TO_FRACTIONS_MANAGER,
        FRACTIONS_TO_NUMBERS_MANAGER,
        KINDERGARTEN_MANAGER,
        FIRST_GRADE_MANAGER,
        FIRST_GRADE_THREE_OPERANDS_MANAGER,
        FIRST_GRADE_RELATION_MANAGER,
        SECOND_GRADE_MANAGER,
        SECOND_GRADE_THREE_OPERANDS_MANAGER,
        SECOND_GRADE_BALANCE_EQUATIONS_MANAGER,
        THIRD_GRADE_MANAGER,
        THIRD_GRADE_THREE_OPERANDS_MANAGER,
        THIRD_GRADE_BALANCE_EQUATIONS_MANAGER,
        THIRD_GRADE_FRACTIONS_MANAGER,
        THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER,
        FOURTH_GRADE_MANAGER,
        FOURTH_GRADE_THREE_OPERANDS_MANAGER,
        NUM_MANAGER_CLASSES
    };

    // A created manager with its renderer; the loader owns the manager, the
    // manager owns its renderer.
    struct Family {
        std::unique_ptr<ITaskManager> manager;
        ITaskRenderer* renderer = nullptr;
    };
    using Factory = std::function<Family()>;

    // Installs the manager of ACTIVE_GAME_TYPE and GAME_MODE on the root's practice screen.
    static void load();
    // The same for a given game type, mode id and practice screen.
    static void load(int gameType, int gameMode, GameView& gameView);

    // The manager class of a game type and mode id; none for game types without a line.
    static std::optional<ManagerClass> managerClassFor(int gameType, int gameMode);
    static const char* className(ManagerClass c);

    // The family of a game type and mode id, created on first use; null when
    // the game type has no line or its family is not part of this program.
    static const Family* familyFor(int gameType, int gameMode);
    // Whether familyFor would give a family, without creating one: the class is
    // part of this program (or replaced) and generates the mode.
    static bool canLoad(int gameType, int gameMode);
    // The slot's manager, or null while it was never needed.
    static ITaskManager* slot(ManagerClass c);
    // Replaces how a class is created (tests, and families not built yet). Takes
    // effect only while the slot is empty.
    static void setFactory(ManagerClass c, Factory factory);
    // Empties every slot and forgets replaced factories (tests only).
    static void resetForTests();
};
