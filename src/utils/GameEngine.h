#pragma once
// The progress store: level records, star totals and the chosen range and task
// type per storage suffix (progress store "appData" + suffix), and the notation
// settings, first-time flags and selected app (settings store "appConfig" +
// suffix). Both stores reach the device only on the listed writes.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "utils/GameModes.h"

class Main;
namespace pf {
class LocalStore;
}

class GameEngine : public GameEngineModes {
public:
    // Level record indexes and level types.
    static constexpr int TYPE = 0;
    static constexpr int UNLOCKED = 1;
    static constexpr int NUMBER_OF_STARS = 2;
    static constexpr int NUMBER_OF_STARS_TO_UNLOCK = 3;
    static constexpr int LEVEL_TYPE_REGULAR = 0;
    static constexpr int LEVEL_TYPE_BIGSTAR = 1;

    static constexpr int MAX_NUM_OF_QUESTIONS = 30;
    static constexpr int TASK_TYPE_1 = 0, TASK_TYPE_2 = 1, TASK_TYPE_3 = 2, TASK_TYPE_4 = 3;
    static constexpr int GAME_TASK_RANGE_1 = 0, GAME_TASK_RANGE_2 = 1, GAME_TASK_RANGE_3 = 2,
                         GAME_TASK_RANGE_4 = 3, GAME_TASK_RANGE_5 = 4, GAME_TASK_RANGE_6 = 5;
    static constexpr int NUMBER_OF_RANGES = 6;
    static constexpr int NUMBER_OF_TYPES = 4;

    explicit GameEngine(Main* app);
    ~GameEngine();

    // The records and totals of the current storage suffix: the progress store's own values.
    nlohmann::json* mGameProgress = nullptr;
    nlohmann::json* mTotalNumberOfStars = nullptr;
    int mTotalNumberOfButtons = 15;
    int mStarButtonIndex = 14;
    const int mTaskRanges[6] = {0, 1, 2, 3, 4, 5};
    const int mTaskTypes[4] = {0, 1, 2, 3};
    bool mFirstBirdLaunched = false;
    bool mFirstGravityCompleted = false;
    bool mFirstTrickShotCompleted = false;
    int mNumberOfQuestions = 10;

    void inializeForBundle();
    int getGameTaskRange() const { return mGameTaskRange; }
    void setGameTaskRange(int taskRange);
    int getGameTaskType() const { return mGameTaskType; }
    void setGameTaskType(int taskType);

    void levelCompleted(int level);
    int getLevelType(int level) const;
    int getLevelNumberOfStars(int level) const;
    int getLevelNumberOfStartToUnlock(int level) const;
    int isLevelUnlocked(int level) const;
    void unlockLevel(int level);
    // The level buttons' rule for the current row: level 0 is open; a regular level n
    // opens once level n - 1 has a star; the star level once its preceding level (12 in
    // bundle mode, else 13) has a star and the row's total reaches its stars needed.
    bool shouldUnlockLevel(int level) const;
    int getTotalNumberOfStars() const;
    int getTotalNumberOfStarsBundle(int storageSuffix) const;
    bool hasGameProgress() const;
    void resetGameProgress(bool flush = true);
    void generateRandomGameProgress();

    void setMathLocalization(int value);
    void setDecimalLocalization(int value);
    void firstBirdLaunched();
    void firstGravityCompleted();
    void firstTrickShotCompleted();
    int getSelectedApp() const;
    void setSelectedApp(int selectedApp);
    void switchSharedObject();

    // --- names and shapes, for tests and tools
    // base followed by the suffix in decimal, the base alone for 0.
    static std::string keyName(const std::string& base, int storageSuffix);
    static nlohmann::json defaultGameProgress(int starsToUnlockStarLevel);
    static nlohmann::json defaultTotalNumberOfStars();
    // The star totals of a row of records: the sum of their stars.
    static nlohmann::json totalsOf(const nlohmann::json& progress);
    static bool isValidGameProgress(const nlohmann::json& v);
    static bool isValidTotalNumberOfStars(const nlohmann::json& v);
    // Keeps every record that reads and gives each damaged or missing one its default;
    // the number replaced (0 when the records were whole).
    static int repairGameProgress(nlohmann::json& progress, int starsToUnlockStarLevel);
    std::shared_ptr<pf::LocalStore> progressStore() const { return mSO; }
    std::shared_ptr<pf::LocalStore> settingsStore() const { return mMultiAppSO; }

private:
    Main* mApp;
    std::shared_ptr<pf::LocalStore> mSO;
    std::shared_ptr<pf::LocalStore> mMultiAppSO;
    bool mSharedObjectInitialized = false;
    int mGameTaskRange = 0;
    int mGameTaskType = 0;

    void openProgressStore();
    void flushProgress(const char* why);
    void flushSettings(const char* why);
    nlohmann::json& record(int level) const;
    nlohmann::json& currentTotal() const;
};
