/*
 * Keeps progress and settings in two JSON stores and answers the rules built on them: stars per
 * level, totals per row and which levels open. Opening a store first mends damaged values and
 * creates absent ones, so the accessors can read fixed shapes without checking again.
 * mGameProgress and mTotalNumberOfStars point into the progress store's own data, so a change made
 * through them is what the next flush saves, and they must be set again when the store or the
 * storage suffix changes. The chosen range and task type select the one row of 15 levels that the
 * level methods work on.
 */
#include "utils/GameEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Store.h"

#include "platform/Random.h"

#include "views/MainView.h"

using nlohmann::json;

namespace {

// The first four keys belong to the progress store and take a storage suffix through keyName.
// Changing a string here would leave values already saved under the old name unread.
const char* const KEY_GAME_PROGRESS = "gameProgress";
const char* const KEY_TOTAL_STARS = "totalNumberOfStars";
const char* const KEY_TASK_RANGE = "gameTaskRange";
const char* const KEY_TASK_TYPE = "gameTaskType";
// From here on the keys belong to the settings store and are used without a suffix.
const char* const KEY_SELECTED_APP = "selectedApp";
const char* const KEY_MATH_LOCALIZATION = "mathLocalization";
const char* const KEY_DECIMAL_LOCALIZATION = "decimalLocalization";
const char* const KEY_FIRST_BIRD = "firstBirdLaunched";
const char* const KEY_FIRST_GRAVITY = "firstGravityCompleted";
const char* const KEY_FIRST_TRICK_SHOT = "firstTrickShotCompleted";

constexpr int LEVELS = 15;
// Zero-based, so the star level is the last of the 15 records in a row.
constexpr int STAR_LEVEL = 14;
// 14 regular levels of 3 stars and the star level's one.
constexpr int MAX_ROW_TOTAL = 14 * 3 + 1;

// Takes integers and reals alike, both ends of the range included: 3 and 3.0 pass, 3.5 and true do
// not. A value that passes converts exactly with get<int>() later.
bool isWholeNumber(const json& v, long long lo, long long hi) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::floor(d) == d && d >= double(lo) && d <= double(hi);
}

// A record as the game writes it for its place in the row: only the last is the star level.
bool isValidRecord(const json& r, size_t level) {
    // The size comes first because indexing a const JSON array past its end is undefined.
    if (!r.is_array() || r.size() != 4) return false;
    if (r[0] != json(level == size_t(STAR_LEVEL) ? GameEngine::LEVEL_TYPE_BIGSTAR : GameEngine::LEVEL_TYPE_REGULAR))
        return false;
    // r[0] is known to be a number before get<int>() below, which throws on other types.
    if (!isWholeNumber(r[0], 0, 1) || !r[1].is_boolean() || !isWholeNumber(r[3], 0, 1000)) return false;
    int maxStars = r[0].get<int>() == GameEngine::LEVEL_TYPE_BIGSTAR ? 1 : 3;
    return isWholeNumber(r[2], 0, maxStars);
}

// What opening a store mended, told in one line once the opening is done.
struct Repairs {
    // openProgressStore and inializeForBundle also read this list after repairing: if it is not
    // empty, the data has changed and must be flushed.
    std::vector<std::string> notes;
    void add(std::string note) { notes.push_back(std::move(note)); }
    void report(const std::string& storeName) const {
        if (notes.empty()) return;
        std::string line;
        for (const std::string& n : notes) line += (line.empty() ? "" : "; ") + n;
        std::fprintf(stderr, "InkSums: store \"%s\" was damaged and is mended: %s\n", storeName.c_str(),
                     line.c_str());
    }
};

// A stored value that is absent or damaged is (re)created with its default;
// a damaged one is noted, since only something outside the game writes such values.
bool ensureValue(json& data, const std::string& key, bool (*valid)(const json&), const json& fallback,
                 Repairs& repairs) {
    auto it = data.find(key);
    // The result says whether data was changed, so callers can OR the results together and flush
    // once at the end.
    if (it != data.end() && valid(*it)) return false;
    if (it != data.end()) repairs.add("\"" + key + "\" took its default");
    data[key] = fallback;
    return true;
}

// The storage suffixes that have a key of this base in the store ("base", "base5", ...).
std::vector<int> suffixesOf(const json& data, const std::string& base) {
    // Suffix 0 stands for the bare key, as in keyName. The list follows the key order of the
    // object, which is not numeric order.
    std::vector<int> out;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (!key.starts_with(base)) continue;
        const std::string digits = key.substr(base.size());
        if (digits.empty()) {
            out.push_back(0);
            continue;
        }
        // A leading zero is refused because keyName never writes one: "gameProgress05" could not
        // be reached through suffix 5. At most nine digits keeps the number at 999999999 or below,
        // which fits a 32-bit int, so stoi cannot throw.
        if (digits.size() > 9 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        out.push_back(std::stoi(digits));
    }
    return out;
}

// These bounds must follow NUMBER_OF_RANGES and NUMBER_OF_TYPES, since both values index the
// record arrays directly.
bool validRange(const json& v) { return isWholeNumber(v, 0, 5); }
bool validType(const json& v) { return isWholeNumber(v, 0, 3); }
bool validNotation(const json& v) { return isWholeNumber(v, 1, 2); }
bool validSelectedApp(const json& v) { return isWholeNumber(v, 1, 21); }
bool validFlag(const json& v) { return v.is_boolean(); }

// Expects a value that passed isValidTotalNumberOfStars, as get<int>() throws on anything but a
// number. The largest sum is 6 * 4 * 43 = 1032.
int sumOfTotals(const json& totals) {
    int sum = 0;
    for (const json& range : totals)
        for (const json& t : range) sum += t.get<int>();
    return sum;
}

}  // namespace

// ------------------------------------------------------------ shapes

std::string GameEngine::keyName(const std::string& base, int storageSuffix) {
    // suffixesOf reads these names back, so both must agree on the form: suffix 5 gives
    // "gameProgress5".
    return storageSuffix == 0 ? base : base + std::to_string(storageSuffix);
}

// Builds the tree as [range][type][level], 6 * 4 * 15 = 360 records, each holding type, unlocked
// flag, stars and stars needed in the order of the index constants.
json GameEngine::defaultGameProgress(int starsToUnlockStarLevel) {
    json ranges = json::array();
    for (int r = 0; r < NUMBER_OF_RANGES; ++r) {
        json types = json::array();
        for (int t = 0; t < NUMBER_OF_TYPES; ++t) {
            json levels = json::array();
            for (int l = 0; l < LEVELS; ++l) {
                // Level 0 starts unlocked because no earlier level could open it.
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
    // The four zeros stand for NUMBER_OF_TYPES and must change with it, or
    // isValidTotalNumberOfStars would refuse this default.
    for (int r = 0; r < NUMBER_OF_RANGES; ++r) ranges.push_back(json::array({0, 0, 0, 0}));
    return ranges;
}

json GameEngine::totalsOf(const json& progress) {
    json totals = defaultTotalNumberOfStars();
    // Records of another shape count as no stars, because the loops below index without checking.
    if (!isValidGameProgress(progress)) return totals;
    for (size_t r = 0; r < NUMBER_OF_RANGES; ++r)
        for (size_t t = 0; t < NUMBER_OF_TYPES; ++t) {
            int sum = 0;
            for (const json& level : progress[r][t]) sum += level[NUMBER_OF_STARS].get<int>();
            totals[r][t] = sum;
        }
    return totals;
}

// Checks the size at each depth before going deeper. A true result is what lets record() index and
// the accessors convert without tests of their own.
bool GameEngine::isValidGameProgress(const json& v) {
    if (!v.is_array() || v.size() != NUMBER_OF_RANGES) return false;
    for (const json& types : v) {
        if (!types.is_array() || types.size() != NUMBER_OF_TYPES) return false;
        for (const json& levels : types) {
            if (!levels.is_array() || levels.size() != LEVELS) return false;
            // The position is passed along because a star level record is valid only at index 14.
            for (size_t l = 0; l < levels.size(); ++l)
                if (!isValidRecord(levels[l], l)) return false;
        }
    }
    return true;
}

// Checks only shape and bounds, each total from 0 to 43. Whether a total agrees with its records
// is compared in repairSuffix.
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
    // This leaves the engine on the bare keys of suffix 0; inializeForBundle later moves it to the
    // topic's suffix.
    openProgressStore();

    mMultiAppSO = pf::LocalStore::getLocal("appConfig" + AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX);
    json& data = mMultiAppSO->data;
    Repairs repairs;
    bool created = false;
    // With |= each ensureValue runs even when created is already true. That matters because the
    // keys are read without a check further down.
    created |= ensureValue(data, KEY_SELECTED_APP, validSelectedApp, 1, repairs);
    // A stored notation overrides the system-language default; a missing one stores it.
    created |= ensureValue(data, KEY_MATH_LOCALIZATION, validNotation, mApp ? mApp->mMathLocalization : 1, repairs);
    created |=
        ensureValue(data, KEY_DECIMAL_LOCALIZATION, validNotation, mApp ? mApp->mDecimalLocalization : 1, repairs);
    // Runs after both notation keys are ensured, so the app takes over the stored value, or gets
    // back the default it supplied itself.
    if (mApp) {
        mApp->mMathLocalization = data[KEY_MATH_LOCALIZATION].get<int>();
        mApp->mDecimalLocalization = data[KEY_DECIMAL_LOCALIZATION].get<int>();
    }
    created |= ensureValue(data, KEY_FIRST_BIRD, validFlag, false, repairs);
    created |= ensureValue(data, KEY_FIRST_GRAVITY, validFlag, false, repairs);
    created |= ensureValue(data, KEY_FIRST_TRICK_SHOT, validFlag, false, repairs);
    mFirstBirdLaunched = data[KEY_FIRST_BIRD].get<bool>();
    mFirstGravityCompleted = data[KEY_FIRST_GRAVITY].get<bool>();
    mFirstTrickShotCompleted = data[KEY_FIRST_TRICK_SHOT].get<bool>();
    repairs.report(mMultiAppSO->name());
    if (created) flushSettings("creating its settings");
}

GameEngine::~GameEngine() = default;

// Mends record by record, so one damaged record costs only its own stars. A row cut to 14 records
// gets a default star level and the result is 1; a value that is no array at all loses everything
// and the result is 360.
int GameEngine::repairGameProgress(json& progress, int starsToUnlockStarLevel) {
    const json defaults = defaultGameProgress(starsToUnlockStarLevel);
    if (isValidGameProgress(progress)) return 0;
    // Starting from the full default tree gives the right shape whatever progress held.
    json repaired = defaults;
    int replaced = 0;
    for (size_t r = 0; r < NUMBER_OF_RANGES; ++r)
        for (size_t t = 0; t < NUMBER_OF_TYPES; ++t)
            for (size_t l = 0; l < LEVELS; ++l) {
                // progress may be any kind of JSON, so each depth is tested before it is indexed.
                // kept stays null where the path breaks off.
                const json* kept = nullptr;
                if (progress.is_array() && r < progress.size() && progress[r].is_array() && t < progress[r].size() &&
                    progress[r][t].is_array() && l < progress[r][t].size())
                    kept = &progress[r][t][l];
                if (kept && isValidRecord(*kept, l))
                    repaired[r][t][l] = *kept;
                else
                    ++replaced;
            }
    progress = std::move(repaired);
    // A row with a valid 16th entry shows why: the extra entry is dropped and no record replaced,
    // yet the caller must learn that the data changed.
    return std::max(replaced, 1);  // extra values past the shape count as one repair
}

// Mends the stored values of one storage suffix in place, noting each repair.
static void repairSuffix(json& data, int s, Repairs& repairs) {
    using E = GameEngine;
    const std::string progressKey = E::keyName(KEY_GAME_PROGRESS, s);
    const std::string totalsKey = E::keyName(KEY_TOTAL_STARS, s);
    auto progress = data.find(progressKey);
    // An absent key stays absent here; creating it is left to ensureValue in the callers.
    if (progress != data.end()) {
        if (int n = E::repairGameProgress(*progress, AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON))
            repairs.add(std::to_string(n) + " damaged record" + (n == 1 ? "" : "s") + " of \"" + progressKey +
                        "\" took their defaults");
        // A total is the sum of its row's stars: one that disagrees is counted again.
        auto totals = data.find(totalsKey);
        // This has to follow the mending above, because the recount reads the records. The
        // comparison also catches totals of the wrong shape, since they cannot equal the counted
        // ones.
        if (totals != data.end()) {
            const json counted = E::totalsOf(*progress);
            if (*totals != counted) {
                repairs.add("the star totals of \"" + totalsKey + "\" were counted again from the records");
                *totals = counted;
            }
        }
    }
    for (const auto& [base, valid] : {std::pair{KEY_TASK_RANGE, &validRange}, std::pair{KEY_TASK_TYPE, &validType}}) {
        auto it = data.find(E::keyName(base, s));
        if (it != data.end() && !valid(*it)) {
            repairs.add("\"" + E::keyName(base, s) + "\" was damaged and is chosen again");
            data.erase(it);  // created again with its default when the topic line is chosen
        }
    }
}

// Mends each suffix present in the store, then ensures the records and totals of suffix 0 and
// points at them. The chosen range and type are not loaded here; inializeForBundle does that.
void GameEngine::openProgressStore() {
    mSO = pf::LocalStore::getLocal(AppSettings::SHARED_OBJECT_NAME + AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX);
    mSharedObjectInitialized = true;
    json& data = mSO->data;
    Repairs repairs;
    // Suffixes are gathered from all four keys, since a store may hold totals or a chosen range
    // for a suffix that has no records.
    std::vector<int> suffixes = suffixesOf(data, KEY_GAME_PROGRESS);
    for (const char* base : {KEY_TOTAL_STARS, KEY_TASK_RANGE, KEY_TASK_TYPE})
        for (int s : suffixesOf(data, base)) suffixes.push_back(s);
    std::sort(suffixes.begin(), suffixes.end());
    // unique drops only neighbouring repeats, so the sort must come first: 5, 0, 5 becomes 0, 5, 5
    // and then 0, 5.
    suffixes.erase(std::unique(suffixes.begin(), suffixes.end()), suffixes.end());
    for (int s : suffixes) repairSuffix(data, s, repairs);
    bool created = !repairs.notes.empty();
    if (ensureValue(data, KEY_GAME_PROGRESS, isValidGameProgress,
                    defaultGameProgress(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON), repairs)) {
        // New records start with no stars; stale totals would open the star level early.
        data[KEY_TOTAL_STARS] = defaultTotalNumberOfStars();
        created = true;
    }
    // The records are valid by now, so absent totals are counted from them instead of starting at
    // zero.
    created |= ensureValue(data, KEY_TOTAL_STARS, isValidTotalNumberOfStars, totalsOf(data[KEY_GAME_PROGRESS]),
                           repairs);
    // The JSON object keeps its values in a std::map, so these addresses stay good while other
    // keys are added. They do not carry over to another store, which is why they are set at each
    // opening.
    mGameProgress = &data[KEY_GAME_PROGRESS];
    mTotalNumberOfStars = &data[KEY_TOTAL_STARS];
    repairs.report(mSO->name());
    if (created) flushProgress("creating its records");
}

// Moves the engine to AppSettings::GAME_STORAGE_SUFFIX, which must be set beforehand. Until this
// has run after a change of suffix, record() still works on the former records while
// setGameTaskRange already writes under the new name.
void GameEngine::inializeForBundle() {
    const int s = AppSettings::GAME_STORAGE_SUFFIX;
    json& data = mSO->data;
    Repairs repairs;
    // Done before the ensureValue calls so that a damaged record is replaced singly; ensureValue
    // alone would reset the whole tree.
    repairSuffix(data, s, repairs);
    bool created = !repairs.notes.empty();

    // The default is the first range in use: 0 with USE_RANGE_1, else 1 with USE_RANGE_2, else 2.
    int d = 0;
    if (!AppSettings::USE_RANGE_1) d = AppSettings::USE_RANGE_2 ? 1 : 2;
    created |= ensureValue(data, keyName(KEY_TASK_RANGE, s), validRange, d, repairs);
    mGameTaskRange = data[keyName(KEY_TASK_RANGE, s)].get<int>();
    mGameTaskType = 0;
    created |= ensureValue(data, keyName(KEY_TASK_TYPE, s), validType, 0, repairs);
    mGameTaskType = data[keyName(KEY_TASK_TYPE, s)].get<int>();

    const std::string progressKey = keyName(KEY_GAME_PROGRESS, s);
    const std::string totalsKey = keyName(KEY_TOTAL_STARS, s);
    // After repairSuffix a present tree is valid, so this creates records only for a suffix that
    // has none yet.
    if (ensureValue(data, progressKey, isValidGameProgress,
                    defaultGameProgress(AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON), repairs)) {
        data[totalsKey] = defaultTotalNumberOfStars();
        created = true;
    }
    created |= ensureValue(data, totalsKey, isValidTotalNumberOfStars, totalsOf(data[progressKey]), repairs);
    mGameProgress = &data[progressKey];
    mTotalNumberOfStars = &data[totalsKey];
    repairs.report(mSO->name());
    if (created) flushProgress("creating the topic's records");
}

// The old store is written before openProgressStore replaces mSO. Afterwards the engine is on
// suffix 0, so a topic with another suffix needs inializeForBundle again.
void GameEngine::switchSharedObject() {
    if (mSharedObjectInitialized) flushProgress("switching apps");
    openProgressStore();
}

// ------------------------------------------------------------ writes

void GameEngine::flushProgress(const char* why) {
    // A failed write is reported but not passed on, so callers carry on with the values in memory.
    // The why text serves the message only.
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
    // Member and stored key change together: record() uses the member, while inializeForBundle
    // reads the key back.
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
    // Returns a reference into the store's data, so assigning through it edits what is saved. The
    // const covers only the engine's own members, not the tree behind the pointer.
    return (*mGameProgress)[size_t(mGameTaskRange)][size_t(mGameTaskType)][size_t(level)];
}

// The total of the current row alone; getTotalNumberOfStarsBundle adds up all 24 rows of a suffix.
json& GameEngine::currentTotal() const { return (*mTotalNumberOfStars)[size_t(mGameTaskRange)][size_t(mGameTaskType)]; }

// Gives a regular level one more star up to three, and the star level its single star. The row
// total rises with each star given, which keeps it equal to the sum repairSuffix compares on
// opening: a level going from 2 to 3 takes a total of 20 to 21, and completing it again changes
// neither.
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
    // The counts are already updated here, so the view can read the new values.
    if (mApp && mApp->mMainView) mApp->mMainView->updateGameButtons();
    // This runs even when no star was added, so it also saves an unlock made since the last write.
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

// Reports the stored flag; shouldUnlockLevel works out from the stars whether a level may open.
int GameEngine::isLevelUnlocked(int level) const {
    return isLevel(level) && record(level)[UNLOCKED].get<bool>() ? 1 : 0;
}

// Changes the flag in memory only. It is written with the next flush of the progress store, such
// as the one in levelCompleted.
void GameEngine::unlockLevel(int level) {
    if (isLevel(level)) record(level)[UNLOCKED] = true;
}

bool GameEngine::shouldUnlockLevel(int level) const {
    // Level 0 is answered before anything reads level - 1, and negative levels give false.
    if (level <= 0) return level == 0;
    if (level >= LEVELS) return false;
    if (level != mStarButtonIndex) return getLevelNumberOfStars(level - 1) >= 1;
    const int preceding = AppSettings::BUNDLE_MODE ? 12 : 13;
    // Both conditions must hold: if the record asks for 30 stars, a row total of 29 keeps the star
    // level shut even with three stars on the preceding level.
    return getLevelNumberOfStars(preceding) >= 1 && getTotalNumberOfStars() >= getLevelNumberOfStartToUnlock(level);
}

int GameEngine::getTotalNumberOfStars() const { return currentTotal().get<int>(); }

int GameEngine::getTotalNumberOfStarsBundle(int storageSuffix) const {
    // find is used because operator[] would create the key for a suffix that was never played.
    auto it = mSO->data.find(keyName(KEY_TOTAL_STARS, storageSuffix));
    if (it == mSO->data.end() || !isValidTotalNumberOfStars(*it)) return 0;
    return sumOfTotals(*it);
}

// Looking at level 0 is enough, since by the rule in shouldUnlockLevel no later level opens before
// it has a star.
bool GameEngine::hasGameProgress() const {
    for (int r : mTaskRanges)
        for (int t : mTaskTypes)
            if ((*mGameProgress)[size_t(r)][size_t(t)][0][NUMBER_OF_STARS].get<int>() >= 1) return true;
    return false;
}

// Resets the current suffix only, and leaves the chosen range and type as they are. With flush
// false the reset stays in memory until the next write.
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
        // Early levels come out better than late ones. For a random x from 0 to below 1, 2 +
        // int(2x) gives 2 or 3 and 1 + int(3x) gives 1 to 3; x = 0.4 gives 2 in both.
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
    // The same bounds as validNotation, so a value stored here is kept at the next opening.
    if (value != 1 && value != 2) return;
    // The running app reads its own field, while the stored value is picked up when an engine is
    // next constructed.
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

// Once set, the flag is not cleared by any method of the engine, and resetGameProgress leaves it
// alone because it lives in the settings store.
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

// The constructor has ensured this key, so the lookup finds a number.
int GameEngine::getSelectedApp() const { return mMultiAppSO->data[KEY_SELECTED_APP].get<int>(); }

void GameEngine::setSelectedApp(int selectedApp) {
    mMultiAppSO->data[KEY_SELECTED_APP] = selectedApp;
    flushSettings("app selected");
}
