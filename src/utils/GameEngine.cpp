#include "utils/GameEngine.h"

#include <cmath>
#include <cstdio>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Store.h"

#include "platform/Random.h"

#include "views/MainView.h"

using nlohmann::json;

namespace {

const char* const KEY_GAME_PROGRESS = "gameProgress";
const char* const KEY_TOTAL_STARS = "totalNumberOfStars";
const char* const KEY_TASK_RANGE = "gameTaskRange";
const char* const KEY_TASK_TYPE = "gameTaskType";
const char* const KEY_SELECTED_APP = "selectedApp";
const char* const KEY_MATH_LOCALIZATION = "mathLocalization";
const char* const KEY_DECIMAL_LOCALIZATION = "decimalLocalization";
const char* const KEY_FIRST_BIRD = "firstBirdLaunched";
const char* const KEY_FIRST_GRAVITY = "firstGravityCompleted";
const char* const KEY_FIRST_TRICK_SHOT = "firstTrickShotCompleted";

constexpr int LEVELS = 15;
constexpr int STAR_LEVEL = 14;
// 14 regular levels of 3 stars and the star level's one.
constexpr int MAX_ROW_TOTAL = 14 * 3 + 1;

bool isWholeNumber(const json& v, long long lo, long long hi) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::floor(d) == d && d >= double(lo) && d <= double(hi);
}

bool isValidRecord(const json& r) {
    if (!r.is_array() || r.size() != 4) return false;
    if (!isWholeNumber(r[0], 0, 1) || !r[1].is_boolean() || !isWholeNumber(r[3], 0, 1000)) return false;
    int maxStars = r[0].get<int>() == GameEngine::LEVEL_TYPE_BIGSTAR ? 1 : 3;
    return isWholeNumber(r[2], 0, maxStars);
}

// A stored value that is absent or damaged is (re)created with its default;
// a damaged one is reported, since only something outside the game writes such values.
bool ensureValue(json& data, const std::string& key, bool (*valid)(const json&), const json& fallback,
                 const std::string& storeName) {
    auto it = data.find(key);
    if (it != data.end() && valid(*it)) return false;
    if (it != data.end())
        std::fprintf(stderr, "InkSums: stored \"%s\" of \"%s\" is damaged; using its default\n", key.c_str(),
                     storeName.c_str());
    data[key] = fallback;
    return true;
}

bool validRange(const json& v) { return isWholeNumber(v, 0, 5); }
bool validType(const json& v) { return isWholeNumber(v, 0, 3); }
bool validNotation(const json& v) { return isWholeNumber(v, 1, 2); }
bool validSelectedApp(const json& v) { return isWholeNumber(v, 1, 21); }
bool validFlag(const json& v) { return v.is_boolean(); }

int sumOfTotals(const json& totals) {
    int sum = 0;
    for (const json& range : totals)
        for (const json& t : range) sum += t.get<int>();
    return sum;
}

}  // namespace

// ------------------------------------------------------------ shapes

std::string GameEngine::keyName(const std::string& base, int storageSuffix) {
    return storageSuffix == 0 ? base : base + std::to_string(storageSuffix);
}

json GameEngine::defaultGameProgress(int starsToUnlockStarLevel) {
    json ranges = json::array();
    for (int r = 0; r < NUMBER_OF_RANGES; ++r) {
        json types = json::array();
        for (int t = 0; t < NUMBER_OF_TYPES; ++t) {
            json levels = json::array();
            for (int l = 0; l < LEVELS; ++l) {
                if (l == 0)
                    levels.push_back(json::array({LEVEL_TYPE_REGULAR, true, 0, 0}));
                else if (l == STAR_LEVEL)
                    levels.push_back(json::array({LEVEL_TYPE_BIGSTAR, false, 0, starsToUnlockStarLevel}));
                else
                    levels.push_back(json::array({LEVEL_TYPE_REGULAR, false, 0, 0}));
            }
            types.push_back(std::move(levels));
        }
        ranges.push_back(std::move(types));
    }
    return ranges;
}

json GameEngine::defaultTotalNumberOfStars() {
    json ranges = json::array();
    for (int r = 0; r < NUMBER_OF_RANGES; ++r) ranges.push_back(json::array({0, 0, 0, 0}));
    return ranges;
}

json GameEngine::totalsOf(const json& progress) {
    json totals = defaultTotalNumberOfStars();
    if (!isValidGameProgress(progress)) return totals;
    for (size_t r = 0; r < NUMBER_OF_RANGES; ++r)
        for (size_t t = 0; t < NUMBER_OF_TYPES; ++t) {
            int sum = 0;
            for (const json& level : progress[r][t]) sum += level[NUMBER_OF_STARS].get<int>();
            totals[r][t] = sum;
        }
    return totals;
}

bool GameEngine::isValidGameProgress(const json& v) {
    if (!v.is_array() || v.size() != NUMBER_OF_RANGES) return false;
    for (const json& types : v) {
        if (!types.is_array() || types.size() != NUMBER_OF_TYPES) return false;
        for (const json& levels : types) {
            if (!levels.is_array() || levels.size() != LEVELS) return false;
            for (const json& r : levels)
                if (!isValidRecord(r)) return false;
        }
    }
    return true;
}

bool GameEngine::isValidTotalNumberOfStars(const json& v) {
    if (!v.is_array() || v.size() != NUMBER_OF_RANGES) return false;
    for (const json& types : v) {
        if (!types.is_array() || types.size() != NUMBER_OF_TYPES) return false;
        for (const json& t : types)
            if (!isWholeNumber(t, 0, MAX_ROW_TOTAL)) return false;
    }
    return true;
}

// ------------------------------------------------------------ opening

GameEngine::GameEngine(Main* app) : mApp(app) {
    openProgressStore();

    mMultiAppSO = pf::LocalStore::getLocal("appConfig" + AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX);
    json& data = mMultiAppSO->data;
    const std::string& name = mMultiAppSO->name();
    bool created = false;
    created |= ensureValue(data, KEY_SELECTED_APP, validSelectedApp, 1, name);
    // A stored notation overrides the system-language default; a missing one stores it.
    created |= ensureValue(data, KEY_MATH_LOCALIZATION, validNotation, mApp ? mApp->mMathLocalization : 1, name);
    created |= ensureValue(data, KEY_DECIMAL_LOCALIZATION, validNotation, mApp ? mApp->mDecimalLocalization : 1, name);
    if (mApp) {
        mApp->mMathLocalization = data[KEY_MATH_LOCALIZATION].get<int>();
        mApp->mDecimalLocalization = data[KEY_DECIMAL_LOCALIZATION].get<int>();
    }
    created |= ensureValue(data, KEY_FIRST_BIRD, validFlag, false, name);
    created |= ensureValue(data, KEY_FIRST_GRAVITY, validFlag, false, name);
    created |= ensureValue(data, KEY_FIRST_TRICK_SHOT, validFlag, false, name);
    mFirstBirdLaunched = data[KEY_FIRST_BIRD].get<bool>();
    mFirstGravityCompleted = data[KEY_FIRST_GRAVITY].get<bool>();
    mFirstTrickShotCompleted = data[KEY_FIRST_TRICK_SHOT].get<bool>();
    if (created) flushSettings("creating its settings");
}

GameEngine::~GameEngine() = default;

void GameEngine::openProgressStore() {
    mSO = pf::LocalStore::getLocal(AppSettings::SHARED_OBJECT_NAME + AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX);
    mSharedObjectInitialized = true;
    json& data = mSO->data;
    bool created = false;
    if (ensureValue(data, KEY_GAME_PROGRESS, isValidGameProgress,
                    defaultGameProgress(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON), mSO->name())) {
        // New records start with no stars; stale totals would open the star level early.
        data[KEY_TOTAL_STARS] = defaultTotalNumberOfStars();
        created = true;
    }
    // Damaged totals are counted again from the records they sum up.
    created |= ensureValue(data, KEY_TOTAL_STARS, isValidTotalNumberOfStars, totalsOf(data[KEY_GAME_PROGRESS]),
                           mSO->name());
    mGameProgress = &data[KEY_GAME_PROGRESS];
    mTotalNumberOfStars = &data[KEY_TOTAL_STARS];
    if (created) flushProgress("creating its records");
}

void GameEngine::inializeForBundle() {
    const int s = AppSettings::GAME_STORAGE_SUFFIX;
    json& data = mSO->data;
    const std::string& name = mSO->name();
    bool created = false;

    int d = 0;
    if (!AppSettings::USE_RANGE_1) d = AppSettings::USE_RANGE_2 ? 1 : 2;
    created |= ensureValue(data, keyName(KEY_TASK_RANGE, s), validRange, d, name);
    mGameTaskRange = data[keyName(KEY_TASK_RANGE, s)].get<int>();
    mGameTaskType = 0;
    created |= ensureValue(data, keyName(KEY_TASK_TYPE, s), validType, 0, name);
    mGameTaskType = data[keyName(KEY_TASK_TYPE, s)].get<int>();

    const std::string progressKey = keyName(KEY_GAME_PROGRESS, s);
    const std::string totalsKey = keyName(KEY_TOTAL_STARS, s);
    if (ensureValue(data, progressKey, isValidGameProgress,
                    defaultGameProgress(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON), name)) {
        data[totalsKey] = defaultTotalNumberOfStars();
        created = true;
    }
    created |= ensureValue(data, totalsKey, isValidTotalNumberOfStars, totalsOf(data[progressKey]), name);
    mGameProgress = &data[progressKey];
    mTotalNumberOfStars = &data[totalsKey];
    if (created) flushProgress("creating the topic's records");
}

void GameEngine::switchSharedObject() {
    if (mSharedObjectInitialized) flushProgress("switching apps");
    openProgressStore();
}

// ------------------------------------------------------------ writes

void GameEngine::flushProgress(const char* why) {
    if (!mSO->flush())
        std::fprintf(stderr, "InkSums: progress store \"%s\" was not written (%s); progress stays in memory\n",
                     mSO->name().c_str(), why);
}

void GameEngine::flushSettings(const char* why) {
    if (!mMultiAppSO->flush())
        std::fprintf(stderr, "InkSums: settings store \"%s\" was not written (%s); settings stay in memory\n",
                     mMultiAppSO->name().c_str(), why);
}

// ------------------------------------------------------------ range and task type

void GameEngine::setGameTaskRange(int taskRange) {
    if (taskRange < 0 || taskRange >= NUMBER_OF_RANGES) return;  // no row to show for it
    mGameTaskRange = taskRange;
    mSO->data[keyName(KEY_TASK_RANGE, AppSettings::GAME_STORAGE_SUFFIX)] = taskRange;
    flushProgress("range chosen");
}

void GameEngine::setGameTaskType(int taskType) {
    if (taskType < 0 || taskType >= NUMBER_OF_TYPES) return;
    mGameTaskType = taskType;
    mSO->data[keyName(KEY_TASK_TYPE, AppSettings::GAME_STORAGE_SUFFIX)] = taskType;
    flushProgress("task type chosen");
}

// ------------------------------------------------------------ levels

json& GameEngine::record(int level) const {
    return (*mGameProgress)[size_t(mGameTaskRange)][size_t(mGameTaskType)][size_t(level)];
}

json& GameEngine::currentTotal() const { return (*mTotalNumberOfStars)[size_t(mGameTaskRange)][size_t(mGameTaskType)]; }

void GameEngine::levelCompleted(int level) {
    if (level < 0 || level >= LEVELS) return;
    json& r = record(level);
    json& total = currentTotal();
    int stars = r[NUMBER_OF_STARS].get<int>();
    if (r[TYPE].get<int>() == LEVEL_TYPE_REGULAR) {
        if (stars < 3) {
            r[NUMBER_OF_STARS] = stars + 1;
            total = total.get<int>() + 1;
        }
    } else if (stars != 1) {
        r[NUMBER_OF_STARS] = 1;
        total = total.get<int>() + 1;
    }
    if (mApp && mApp->mMainView) mApp->mMainView->updateGameButtons();
    flushProgress("level completed");
}

// Indexing a stored array past its end would grow it: levels outside 0..14 read as
// an empty locked level and change nothing.
static bool isLevel(int level) { return level >= 0 && level < LEVELS; }

int GameEngine::getLevelType(int level) const { return isLevel(level) ? record(level)[TYPE].get<int>() : 0; }

int GameEngine::getLevelNumberOfStars(int level) const {
    return isLevel(level) ? record(level)[NUMBER_OF_STARS].get<int>() : 0;
}

int GameEngine::getLevelNumberOfStartToUnlock(int level) const {
    return isLevel(level) ? record(level)[NUMBER_OF_STARS_TO_UNLOCK].get<int>() : 0;
}

int GameEngine::isLevelUnlocked(int level) const {
    return isLevel(level) && record(level)[UNLOCKED].get<bool>() ? 1 : 0;
}

void GameEngine::unlockLevel(int level) {
    if (isLevel(level)) record(level)[UNLOCKED] = true;
}

bool GameEngine::shouldUnlockLevel(int level) const {
    if (level <= 0) return level == 0;
    if (level >= LEVELS) return false;
    if (level != mStarButtonIndex) return getLevelNumberOfStars(level - 1) >= 1;
    const int preceding = AppSettings::BUNDLE_MODE ? 12 : 13;
    return getLevelNumberOfStars(preceding) >= 1 && getTotalNumberOfStars() >= getLevelNumberOfStartToUnlock(level);
}

int GameEngine::getTotalNumberOfStars() const { return currentTotal().get<int>(); }

int GameEngine::getTotalNumberOfStarsBundle(int storageSuffix) const {
    auto it = mSO->data.find(keyName(KEY_TOTAL_STARS, storageSuffix));
    if (it == mSO->data.end() || !isValidTotalNumberOfStars(*it)) return 0;
    return sumOfTotals(*it);
}

bool GameEngine::hasGameProgress() const {
    for (int r : mTaskRanges)
        for (int t : mTaskTypes)
            if ((*mGameProgress)[size_t(r)][size_t(t)][0][NUMBER_OF_STARS].get<int>() >= 1) return true;
    return false;
}

void GameEngine::resetGameProgress(bool flush) {
    const int s = AppSettings::GAME_STORAGE_SUFFIX;
    json& data = mSO->data;
    data[keyName(KEY_GAME_PROGRESS, s)] = defaultGameProgress(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON);
    data[keyName(KEY_TOTAL_STARS, s)] = defaultTotalNumberOfStars();
    mGameProgress = &data[keyName(KEY_GAME_PROGRESS, s)];
    mTotalNumberOfStars = &data[keyName(KEY_TOTAL_STARS, s)];
    if (flush) flushProgress("progress reset");
}

void GameEngine::generateRandomGameProgress() {
    json& total = currentTotal();
    int sum = 0;
    for (int l = 0; l < LEVELS; ++l) record(l)[UNLOCKED] = true;
    record(STAR_LEVEL)[NUMBER_OF_STARS] = 1;
    for (int l = 0; l < STAR_LEVEL; ++l) {
        int stars;
        if (l <= 2)
            stars = 3;
        else if (l <= 8)
            stars = 2 + int(pf::random() * 2);
        else
            stars = 1 + int(pf::random() * 3);
        record(l)[NUMBER_OF_STARS] = stars;
        sum += stars;
    }
    total = sum;
}

// ------------------------------------------------------------ settings

void GameEngine::setMathLocalization(int value) {
    if (value != 1 && value != 2) return;
    if (mApp) mApp->mMathLocalization = value;
    mMultiAppSO->data[KEY_MATH_LOCALIZATION] = value;
    flushSettings("notation changed");
}

void GameEngine::setDecimalLocalization(int value) {
    if (value != 1 && value != 2) return;
    if (mApp) mApp->mDecimalLocalization = value;
    mMultiAppSO->data[KEY_DECIMAL_LOCALIZATION] = value;
    flushSettings("decimal sign changed");
}

void GameEngine::firstBirdLaunched() {
    mFirstBirdLaunched = true;
    mMultiAppSO->data[KEY_FIRST_BIRD] = true;
    flushSettings("first-time flag");
}

void GameEngine::firstGravityCompleted() {
    mFirstGravityCompleted = true;
    mMultiAppSO->data[KEY_FIRST_GRAVITY] = true;
    flushSettings("first-time flag");
}

void GameEngine::firstTrickShotCompleted() {
    mFirstTrickShotCompleted = true;
    mMultiAppSO->data[KEY_FIRST_TRICK_SHOT] = true;
    flushSettings("first-time flag");
}

int GameEngine::getSelectedApp() const { return mMultiAppSO->data[KEY_SELECTED_APP].get<int>(); }

void GameEngine::setSelectedApp(int selectedApp) {
    mMultiAppSO->data[KEY_SELECTED_APP] = selectedApp;
    flushSettings("app selected");
}
