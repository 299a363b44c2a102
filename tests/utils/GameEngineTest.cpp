/*
 * Runs GameEngine against real store files in a private temporary directory and checks the values
 * it reports, the JSON that reaches disk and the number of writes. The fixture points LocalStore
 * at an empty directory, sets AppSettings and builds a bare Main. A test may seed files with
 * writeFile(), then calls start() to act as an application launch and chooseTopic() to pick the
 * suffix of the keys in use. fileOf() reads the result back from disk. Write counts belong to the
 * store of the current launch, so they begin again at zero after start(). AppSettings is static
 * and shared by the tests, so SetUp must run before an engine is made.
 */
#include "utils/GameEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Random.h"
#include "platform/Store.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class GameEngineTest : public ::testing::Test {
protected:
    fs::path dir;
    // Engines take this as a raw pointer. It lives in the fixture, so it outlasts the engines that
    // a test body holds.
    std::shared_ptr<Main> app;

    void SetUp() override {
        // The process id and the test name keep the directories of parallel runs apart. A reused
        // process id could still meet old files, hence the removal before the directory is
        // created.
        dir = fs::temp_directory_path() /
              ("inksums-engine-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        pf::LocalStore::setDirectory(dir.string());
        // Stores cached under another directory must not be handed out again once the directory
        // has changed.
        pf::LocalStore::resetCache();
        AppSettings::SHARED_OBJECT_NAME = "appData";
        AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "_49";
        // This number shows up as the fourth value of record 14 in new progress data, so the
        // expected 32s below depend on it.
        AppSettings::NUMBER_OF_STARS_TO_UNLOCK_STAR_BUTTON = 32;
        AppSettings::BUNDLE_MODE = true;
        AppSettings::GAME_STORAGE_SUFFIX = 0;
        AppSettings::setRanges(true, true, true, true, true, true);
        app = Main::createBare();
    }
    void TearDown() override {
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "";
        AppSettings::GAME_STORAGE_SUFFIX = 0;
        AppSettings::setRanges(true, true, true, true, true, true);
        // The overload with an error code does not throw, so a failed cleanup cannot fail a test
        // that has passed.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A new run: stores are read back from their files.
    std::unique_ptr<GameEngine> start() {
        pf::LocalStore::resetCache();
        return std::make_unique<GameEngine>(app.get());
    }
    // Parses the file itself and not the store's data, so a change that is still only in memory
    // does not show. A missing or empty file makes the parse throw, which fails the test.
    json fileOf(const std::string& store) {
        std::ifstream in(pf::LocalStore::getLocal(store)->filePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str());
    }
    // Replaces the whole content of a store before an engine exists. The flush made here counts on
    // a store object that the last reset drops, so it is not part of the counts seen after
    // start(). A failed ASSERT_TRUE leaves just this helper, and the calling test runs on with the
    // failure recorded.
    void writeFile(const std::string& store, const json& data) {
        pf::LocalStore::resetCache();
        auto s = pf::LocalStore::getLocal(store);
        s->data = data;
        ASSERT_TRUE(s->flush());
        pf::LocalStore::resetCache();
    }
    // The suffix has to be set first, because inializeForBundle() takes no argument and works with
    // the static setting.
    void chooseTopic(GameEngine& e, int suffix) {
        AppSettings::GAME_STORAGE_SUFFIX = suffix;
        e.inializeForBundle();
    }
};

TEST_F(GameEngineTest, FirstStartCreatesEachStoreInOneWriteAndASecondStartWritesNothing) {
    // Set before start() because new settings take their notation from the app; both values come
    // back as 2 in the settings file below.
    app->mMathLocalization = 2;
    app->mDecimalLocalization = 2;
    auto e = start();
    EXPECT_EQ(e->progressStore()->name(), "appData_49");
    EXPECT_EQ(e->settingsStore()->name(), "appConfig_49");
    EXPECT_EQ(e->progressStore()->flushCount(), 1);
    EXPECT_EQ(e->settingsStore()->flushCount(), 1);

    json progress = fileOf("appData_49");
    ASSERT_EQ(progress.size(), 2u);
    ASSERT_TRUE(GameEngine::isValidGameProgress(progress["gameProgress"]));
    // Progress is indexed by range (6), task type (4) and level (15). A record holds the level
    // type, whether it is unlocked, its stars and the stars needed to unlock it. Only level 0
    // starts open, and level 14 is the star level, with type 1 and 32 stars needed.
    for (int r = 0; r < 6; ++r)
        for (int t = 0; t < 4; ++t) {
            const json& row = progress["gameProgress"][r][t];
            EXPECT_EQ(row[0], json::array({0, true, 0, 0}));
            for (int l = 1; l <= 13; ++l) EXPECT_EQ(row[l], json::array({0, false, 0, 0}));
            EXPECT_EQ(row[14], json::array({1, false, 0, 32}));
            EXPECT_EQ(progress["totalNumberOfStars"][r][t], 0);
        }

    json settings = fileOf("appConfig_49");
    // The whole object is compared, so an unexpected extra key fails as well as a wrong value.
    EXPECT_EQ(settings, (json{{"selectedApp", 1},
                              {"mathLocalization", 2},
                              {"decimalLocalization", 2},
                              {"firstBirdLaunched", false},
                              {"firstGravityCompleted", false},
                              {"firstTrickShotCompleted", false}}));

    // Taken before the second launch. Unchanged times show that the files were left alone,
    // independently of what the flush counter says.
    auto progressTime = fs::last_write_time(e->progressStore()->filePath());
    auto settingsTime = fs::last_write_time(e->settingsStore()->filePath());
    auto again = start();
    EXPECT_EQ(again->progressStore()->flushCount(), 0);
    EXPECT_EQ(again->settingsStore()->flushCount(), 0);
    EXPECT_EQ(fs::last_write_time(again->progressStore()->filePath()), progressTime);
    EXPECT_EQ(fs::last_write_time(again->settingsStore()->filePath()), settingsTime);
}

TEST_F(GameEngineTest, StoredNotationOverridesTheLanguageDefault) {
    // Just two of the six settings are stored, and both differ from the app's values below, so the
    // test can tell which side wins.
    writeFile("appConfig_49", {{"mathLocalization", 1}, {"decimalLocalization", 2}});
    app->mMathLocalization = 2;  // a German system
    app->mDecimalLocalization = 1;
    auto e = start();
    EXPECT_EQ(app->mMathLocalization, 1);
    EXPECT_EQ(app->mDecimalLocalization, 2);
    // The four missing keys were created in one write.
    EXPECT_EQ(e->settingsStore()->flushCount(), 1);

    // One call changes the app, the stored value and the file, and raises the count from 1 to 2.
    e->setMathLocalization(2);
    EXPECT_EQ(app->mMathLocalization, 2);
    EXPECT_EQ(fileOf("appConfig_49")["mathLocalization"], 2);
    EXPECT_EQ(e->settingsStore()->flushCount(), 2);
}

// Suffix 0 stands for the plain key, so the result is "gameProgress" and not "gameProgress0";
// suffix 5 gives "gameProgress5".
TEST_F(GameEngineTest, KeyNamesCarryTheSuffixUnlessItIsZero) {
    EXPECT_EQ(GameEngine::keyName("gameProgress", 0), "gameProgress");
    EXPECT_EQ(GameEngine::keyName("gameProgress", 5), "gameProgress5");
    EXPECT_EQ(GameEngine::keyName("gameTaskRange", 112), "gameTaskRange112");
}

TEST_F(GameEngineTest, ChoosingATopicCreatesItsFourKeysInOneWriteAndNothingTheSecondTime) {
    auto e = start();
    // Counts are compared with this value because creating the store has already cost a write.
    int before = e->progressStore()->flushCount();
    chooseTopic(*e, 5);
    EXPECT_EQ(e->progressStore()->flushCount(), before + 1);
    json file = fileOf("appData_49");
    for (const char* key : {"gameProgress5", "totalNumberOfStars5", "gameTaskRange5", "gameTaskType5"})
        EXPECT_TRUE(file.contains(key)) << key;
    EXPECT_EQ(file["gameTaskRange5"], 0);
    EXPECT_EQ(file["gameTaskType5"], 0);

    // All four keys now exist with valid values, so choosing the topic again has nothing to store.
    chooseTopic(*e, 5);
    EXPECT_EQ(e->progressStore()->flushCount(), before + 1);

    // Suffix 0 uses the unsuffixed keys, present since the store was opened, plus range and type.
    chooseTopic(*e, 0);
    file = fileOf("appData_49");
    EXPECT_TRUE(file.contains("gameTaskRange"));
    EXPECT_FALSE(file.contains("gameProgress0"));
}

// A topic without a stored range starts at the first range on offer: 0 if the first button is
// shown, 1 if just the second is, and 2 if neither is.
TEST_F(GameEngineTest, FirstRangeFollowsTheOfferedRangeButtons) {
    struct Case {
        bool r1, r2;
        int expected;
    } cases[] = {{true, true, 0}, {true, false, 0}, {false, true, 1}, {false, false, 2}};
    auto e = start();
    // A stored range would win over the buttons, so the four cases use fresh suffixes, 31 to 34.
    int suffix = 30;
    for (const Case& c : cases) {
        // Clears what the previous case set. The last case makes no setRanges() call and relies on
        // the state this leaves.
        AppSettings::initTaskTypesAndRanges();
        if (c.r1 || c.r2) AppSettings::setRanges(c.r1, c.r2, true, true);
        chooseTopic(*e, ++suffix);
        EXPECT_EQ(e->getGameTaskRange(), c.expected) << c.r1 << c.r2;
        EXPECT_EQ(fileOf("appData_49")["gameTaskRange" + std::to_string(suffix)], c.expected);
    }
    // A stored range stands whatever the buttons say.
    AppSettings::setRanges(true, true);
    // The suffix is still 34, where the last case stored range 2. Both first buttons are offered
    // now, yet 2 must remain.
    chooseTopic(*e, suffix);
    EXPECT_EQ(e->getGameTaskRange(), 2);
}

// The two setters write separately, so the count grows by two. A second launch then has to find
// both values under the same suffix.
TEST_F(GameEngineTest, RangeAndTaskTypeAreStoredAtOnceUnderTheSuffix) {
    auto e = start();
    chooseTopic(*e, 9);
    int before = e->progressStore()->flushCount();
    e->setGameTaskRange(3);
    e->setGameTaskType(2);
    EXPECT_EQ(e->progressStore()->flushCount(), before + 2);
    json file = fileOf("appData_49");
    EXPECT_EQ(file["gameTaskRange9"], 3);
    EXPECT_EQ(file["gameTaskType9"], 2);

    auto again = start();
    AppSettings::GAME_STORAGE_SUFFIX = 9;
    again->inializeForBundle();
    EXPECT_EQ(again->getGameTaskRange(), 3);
    EXPECT_EQ(again->getGameTaskType(), 2);
}

// Regular levels hold three stars and the star level holds one. Completing a level that is already
// full still writes, so four calls for level 4 and two for level 14 make six writes.
TEST_F(GameEngineTest, LevelCompletedAddsStarsUpToTheirLimitAndWritesEachTime) {
    auto e = start();
    chooseTopic(*e, 1);
    e->setGameTaskRange(2);
    e->setGameTaskType(1);
    int writes = e->progressStore()->flushCount();
    const int expectedStars[] = {1, 2, 3, 3};
    for (int stars : expectedStars) {
        e->levelCompleted(4);
        EXPECT_EQ(e->getLevelNumberOfStars(4), stars);
    }
    // The fourth completion of level 4 added no star, so the total is 3; the star level brings it
    // to 4.
    EXPECT_EQ(e->getTotalNumberOfStars(), 3);
    e->levelCompleted(14);
    e->levelCompleted(14);
    EXPECT_EQ(e->getLevelNumberOfStars(14), 1);
    EXPECT_EQ(e->getTotalNumberOfStars(), 4);
    EXPECT_EQ(e->progressStore()->flushCount(), writes + 6);

    json file = fileOf("appData_49");
    // The indexes are range 2, task type 1 and level 4. The second value is still false:
    // completing a level gives stars but does not unlock it.
    EXPECT_EQ(file["gameProgress1"][2][1][4], json::array({0, false, 3, 0}));
    EXPECT_EQ(file["totalNumberOfStars1"][2][1], 4);
    EXPECT_EQ(file["totalNumberOfStars1"][0][0], 0);
    // The bundle total is looked up by suffix, whatever topic is current. A suffix without stored
    // totals gives 0.
    EXPECT_EQ(e->getTotalNumberOfStarsBundle(1), 4);
    EXPECT_EQ(e->getTotalNumberOfStarsBundle(77), 0);
}

TEST_F(GameEngineTest, StarLevelOpensOnlyWithItsPredecessorStarredAndEnoughStars) {
    auto e = start();
    chooseTopic(*e, 2);
    EXPECT_EQ(e->getLevelNumberOfStartToUnlock(14), 32);
    EXPECT_EQ(e->getLevelType(14), GameEngine::LEVEL_TYPE_BIGSTAR);
    // Level 12 is the last regular level in bundle mode.
    e->levelCompleted(12);
    for (int l = 0; l < 10; ++l)
        for (int k = 0; k < 3; ++k) e->levelCompleted(l);
    EXPECT_EQ(e->getTotalNumberOfStars(), 31);
    EXPECT_FALSE(e->shouldUnlockLevel(14));
    e->levelCompleted(10);
    EXPECT_EQ(e->getTotalNumberOfStars(), 32);
    EXPECT_TRUE(e->shouldUnlockLevel(14));

    // Regular levels open behind a starred predecessor; level 0 is always open.
    EXPECT_TRUE(e->shouldUnlockLevel(0));
    // Level 10 has a star, so 11 may open. Level 11 has none, so 12 may not, although 12 itself is
    // starred; that star in turn lets 13 open.
    EXPECT_TRUE(e->shouldUnlockLevel(11));
    EXPECT_FALSE(e->shouldUnlockLevel(12));
    EXPECT_TRUE(e->shouldUnlockLevel(13));

    // Without bundle mode the star level follows level 13.
    AppSettings::BUNDLE_MODE = false;
    // The total is still 32, but the predecessor is now level 13, which has no star.
    EXPECT_FALSE(e->shouldUnlockLevel(14));
    // Put back here because TearDown does not restore this flag.
    AppSettings::BUNDLE_MODE = true;
}

TEST_F(GameEngineTest, AnOpenedLevelReachesTheDeviceWithTheNextWrite) {
    auto e = start();
    chooseTopic(*e, 3);
    // Changes memory without a write. The file still says false until another setter flushes the
    // store, which carries the open level along.
    e->unlockLevel(5);
    EXPECT_EQ(e->isLevelUnlocked(5), 1);
    EXPECT_EQ(fileOf("appData_49")["gameProgress3"][0][0][5][1], false);
    e->setGameTaskType(1);
    // The record is read at task type 0, where level 5 was opened, although the engine has since
    // moved to type 1.
    EXPECT_EQ(fileOf("appData_49")["gameProgress3"][0][0][5][1], true);
}

// Puts a star under suffix 6 and then works under suffix 7, so a reset that reached too far would
// show in the bundle total of 6.
TEST_F(GameEngineTest, ResetTouchesOnlyTheCurrentSuffix) {
    auto e = start();
    chooseTopic(*e, 6);
    e->levelCompleted(0);
    chooseTopic(*e, 7);
    e->setGameTaskRange(1);
    e->setGameTaskType(3);
    e->levelCompleted(0);
    e->unlockLevel(1);
    EXPECT_TRUE(e->hasGameProgress());
    int writes = e->progressStore()->flushCount();
    // Called without an argument, this writes once. Stars and opened levels go back to their
    // defaults, which leave level 0 open, while the chosen range and task type stay.
    e->resetGameProgress();
    EXPECT_EQ(e->progressStore()->flushCount(), writes + 1);
    EXPECT_FALSE(e->hasGameProgress());
    EXPECT_EQ(e->getTotalNumberOfStars(), 0);
    EXPECT_EQ(e->isLevelUnlocked(0), 1);
    EXPECT_EQ(e->isLevelUnlocked(1), 0);
    EXPECT_EQ(e->getGameTaskRange(), 1);
    EXPECT_EQ(e->getGameTaskType(), 3);
    EXPECT_EQ(e->getTotalNumberOfStarsBundle(6), 1);

    // With false the reset is not written, so the count stays where the first reset left it.
    e->resetGameProgress(false);
    EXPECT_EQ(e->progressStore()->flushCount(), writes + 1);
}

TEST_F(GameEngineTest, RandomProgressFillsTheRowWithoutWriting) {
    auto e = start();
    chooseTopic(*e, 8);
    int writes = e->progressStore()->flushCount();
    e->generateRandomGameProgress();
    EXPECT_EQ(e->progressStore()->flushCount(), writes);
    int sum = 0;
    for (int l = 0; l <= 14; ++l) {
        EXPECT_EQ(e->isLevelUnlocked(l), 1);
        int s = e->getLevelNumberOfStars(l);
        // The stars thin out along the row: levels 0 to 2 have three, 3 to 8 two or three, 9 to 13
        // one to three, and the star level one.
        if (l <= 2) EXPECT_EQ(s, 3);
        else if (l <= 8) EXPECT_TRUE(s == 2 || s == 3) << l;
        else if (l <= 13) EXPECT_TRUE(s >= 1 && s <= 3) << l;
        else EXPECT_EQ(s, 1);
        // The star of level 14 is left out of this total, unlike the one earned through
        // levelCompleted(). The sum therefore lies between 9 + 12 + 5 = 26 and 9 + 18 + 15 = 42.
        if (l < 14) sum += s;
    }
    EXPECT_EQ(e->getTotalNumberOfStars(), sum);

    // The platform's seed replays the same stars.
    auto starsAfterSeed = [&](uint32_t seed) {
        pf::seedRandom(seed);
        e->generateRandomGameProgress();
        std::vector<int> stars;
        for (int l = 0; l <= 14; ++l) stars.push_back(e->getLevelNumberOfStars(l));
        return stars;
    };
    EXPECT_EQ(starsAfterSeed(5), starsAfterSeed(5));
}

TEST_F(GameEngineTest, FirstTimeFlagsAndSelectedAppAreWrittenAtOnce) {
    auto e = start();
    e->firstBirdLaunched();
    e->firstGravityCompleted();
    e->setSelectedApp(3);
    // One write created the settings and the three calls above added one each.
    EXPECT_EQ(e->settingsStore()->flushCount(), 4);
    auto again = start();
    EXPECT_TRUE(again->mFirstBirdLaunched);
    EXPECT_TRUE(again->mFirstGravityCompleted);
    EXPECT_FALSE(again->mFirstTrickShotCompleted);
    EXPECT_EQ(again->getSelectedApp(), 3);
}

TEST_F(GameEngineTest, DamagedStoredValuesAreReplacedByTheirDefaultsAndWritten) {
    // Mixes damaged and valid values in both stores. Damaged ones must fall back to their defaults
    // while the valid decimal notation and gravity flag survive.
    json progress = GameEngine::defaultGameProgress(32);
    progress[1][2][3][2] = 4;  // more stars than a level holds
    json totals = GameEngine::defaultTotalNumberOfStars();
    // The records of this row hold no stars, so a total of 5 cannot stand.
    totals[0][0] = 5;
    json shortRow = GameEngine::defaultGameProgress(32);
    shortRow[0][0].erase(14);  // a row of 14 records
    // Suffix 4 has a range above 5, a task type that is text, a row without its star level and
    // totals of the wrong shape.
    writeFile("appData_49", {{"gameProgress", progress},
                             {"totalNumberOfStars", totals},
                             {"gameTaskRange4", 9},
                             {"gameTaskType4", "x"},
                             {"gameProgress4", shortRow},
                             {"totalNumberOfStars4", json::array({1, 2})}});
    writeFile("appConfig_49", {{"selectedApp", 0},
                               {"mathLocalization", 3},
                               {"decimalLocalization", 2},
                               {"firstBirdLaunched", 1},
                               {"firstGravityCompleted", true},
                               {"firstTrickShotCompleted", false}});
    // A stored math notation of 3 is refused, and the replacement is the app's value, so it must
    // be set before start().
    app->mMathLocalization = 2;
    auto e = start();
    // However many values were damaged, opening costs one write per store.
    EXPECT_EQ(e->progressStore()->flushCount(), 1);
    EXPECT_EQ(e->settingsStore()->flushCount(), 1);
    json file = fileOf("appData_49");
    EXPECT_EQ(file["gameProgress"], GameEngine::defaultGameProgress(32));
    // New records come with zero totals, not the old ones.
    EXPECT_EQ(file["totalNumberOfStars"], GameEngine::defaultTotalNumberOfStars());
    json settings = fileOf("appConfig_49");
    EXPECT_EQ(settings["selectedApp"], 1);
    EXPECT_EQ(settings["mathLocalization"], 2);
    EXPECT_EQ(settings["decimalLocalization"], 2);
    EXPECT_EQ(settings["firstBirdLaunched"], false);
    EXPECT_TRUE(e->mFirstGravityCompleted);

    EXPECT_EQ(e->getTotalNumberOfStarsBundle(4), 0);  // damaged totals count as none
    chooseTopic(*e, 4);
    // The second write comes with choosing the topic, after which its range and type are 0.
    EXPECT_EQ(e->progressStore()->flushCount(), 2);
    file = fileOf("appData_49");
    EXPECT_EQ(file["gameTaskRange4"], 0);
    EXPECT_EQ(file["gameTaskType4"], 0);
    EXPECT_EQ(file["gameProgress4"], GameEngine::defaultGameProgress(32));
    EXPECT_EQ(file["totalNumberOfStars4"], GameEngine::defaultTotalNumberOfStars());
    // Shows that the mended records are usable: the level earns its first star as in a new topic.
    e->levelCompleted(0);
    EXPECT_EQ(e->getLevelNumberOfStars(0), 1);
}

TEST_F(GameEngineTest, DamagedTotalsAreCountedAgainFromTheRecords) {
    json progress = GameEngine::defaultGameProgress(32);
    // Two levels in one row hold 3 + 2 = 5 stars and one star level in another row holds 1, so the
    // topic has 6. The stored totals say 0 for both rows, and one whole range of totals is text.
    progress[2][1][0][2] = 3;
    progress[2][1][1][1] = true;
    progress[2][1][1][2] = 2;
    progress[0][3][14][2] = 1;
    json totals = GameEngine::defaultTotalNumberOfStars();
    totals[4] = "lost";
    writeFile("appData_49", {{"gameProgress", GameEngine::defaultGameProgress(32)},
                             {"totalNumberOfStars", GameEngine::defaultTotalNumberOfStars()},
                             {"gameProgress3", progress},
                             {"totalNumberOfStars3", totals}});
    // Mended when the store opens, before the topic line is chosen: its line shows the true sum.
    ::testing::internal::CaptureStderr();
    auto e = start();
    ::testing::internal::GetCapturedStderr();
    // Mending the totals takes the one write at opening; choosing the topic adds the second.
    EXPECT_EQ(e->progressStore()->flushCount(), 1);
    EXPECT_EQ(e->getTotalNumberOfStarsBundle(3), 6);
    chooseTopic(*e, 3);
    EXPECT_EQ(e->progressStore()->flushCount(), 2);  // range and type
    json file = fileOf("appData_49");
    EXPECT_EQ(file["totalNumberOfStars3"][2][1], 5);
    EXPECT_EQ(file["totalNumberOfStars3"][0][3], 1);
    // The range that was text is an array again, with zeros because its records have no stars.
    EXPECT_EQ(file["totalNumberOfStars3"][4][0], 0);
    // The records were valid and must come through the repair unchanged.
    EXPECT_EQ(file["gameProgress3"], progress);
}

// A damaged record takes its default alone; the stars of the others stay, the totals
// follow the records, and the whole repair is told in one line and written once.
TEST_F(GameEngineTest, OnlyTheDamagedRecordIsReplaced) {
    // The stars sit away from the places damaged below: 2 + 3 = 5 in range 1, type 2, and 1 in
    // range 4, type 0.
    json earned = GameEngine::defaultGameProgress(32);
    earned[1][2][0] = json::array({0, true, 2, 0});
    earned[1][2][1] = json::array({0, true, 3, 0});
    earned[4][0][5] = json::array({0, true, 1, 0});
    // The damage hits records that still have their default value, or adds surplus ones. A correct
    // repair therefore gives back exactly the earned data, and one comparison serves for all
    // cases.
    const std::vector<std::pair<std::string, std::function<void(json&)>>> damages = {
        {"too many stars", [](json& p) { p[1][2][3][2] = 4; }},
        {"star level with two stars", [](json& p) { p[1][2][14][2] = 2; }},
        {"star level type on a regular level", [](json& p) { p[1][2][3][0] = 1; }},
        {"unlocked not a Boolean", [](json& p) { p[1][2][3][1] = 1; }},
        {"huge number", [](json& p) { p[1][2][3][2] = 1e300; }},
        {"record of three values", [](json& p) { p[1][2][3] = json::array({0, false, 0}); }},
        {"row of 14 records", [](json& p) { p[1][2].erase(14); }},
        {"row of 16 records", [](json& p) { p[1][2].push_back(p[1][2][3]); }},
        {"a range that is a number", [](json& p) { p[3] = 7; }},
        {"seven ranges", [](json& p) { p.push_back(p[0]); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        json progress = earned;
        damage(progress);
        json totals = GameEngine::defaultTotalNumberOfStars();
        // The recount must give 5 here, even in the cases where the damage lies in another range.
        totals[1][2] = 40;  // disagrees with its records
        writeFile("appData_49", {{"gameProgress", progress}, {"totalNumberOfStars", totals}});
        ::testing::internal::CaptureStderr();
        auto e = start();
        std::string err = ::testing::internal::GetCapturedStderr();
        // Counting line ends proves that the repair is told in one line, however many records it
        // replaced.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("appData_49"), std::string::npos) << err;
        EXPECT_EQ(e->progressStore()->flushCount(), 1);
        json file = fileOf("appData_49");
        EXPECT_EQ(file["gameProgress"], earned);
        EXPECT_EQ(file["totalNumberOfStars"][1][2], 5);
        EXPECT_EQ(file["totalNumberOfStars"][4][0], 1);
        // The file is checked above; this checks the records that the engine works with in memory.
        EXPECT_TRUE(GameEngine::isValidGameProgress(*e->mGameProgress));
    }
}

TEST_F(GameEngineTest, ShapeChecksAcceptWhatTheGameWritesAndRejectTheRest) {
    // The number of stars needed is 35 here and not the configured 32, so the check must not
    // insist on the current setting.
    json good = GameEngine::defaultGameProgress(35);
    EXPECT_TRUE(GameEngine::isValidGameProgress(good));
    json p = good;
    p[0][0][14][2] = 2;  // the star level holds at most one star
    EXPECT_FALSE(GameEngine::isValidGameProgress(p));
    p = good;
    p[5][3][7] = json::array({0, false, 0});  // a record of three values
    EXPECT_FALSE(GameEngine::isValidGameProgress(p));
    p = good;
    p[0][0][1][1] = 1;  // unlocked must be a Boolean
    EXPECT_FALSE(GameEngine::isValidGameProgress(p));
    p = good;
    p.push_back(p[0]);  // seven ranges
    EXPECT_FALSE(GameEngine::isValidGameProgress(p));
    EXPECT_FALSE(GameEngine::isValidGameProgress(json::object()));

    EXPECT_TRUE(GameEngine::isValidTotalNumberOfStars(GameEngine::defaultTotalNumberOfStars()));
    json t = GameEngine::defaultTotalNumberOfStars();
    // Totals must be whole numbers of at least zero, so -1 and 2.5 are both refused.
    t[2][1] = -1;
    EXPECT_FALSE(GameEngine::isValidTotalNumberOfStars(t));
    t[2][1] = 2.5;
    EXPECT_FALSE(GameEngine::isValidTotalNumberOfStars(t));
}

// Ranges run from 0 to 5, task types from 0 to 3 and levels from 0 to 14. Setters ignore anything
// else without a write, and the level getters answer 0.
TEST_F(GameEngineTest, ValuesOutsideTheStoredShapesChangeNothing) {
    auto e = start();
    chooseTopic(*e, 12);
    int writes = e->progressStore()->flushCount();
    e->setGameTaskRange(6);
    e->setGameTaskType(-1);
    e->setMathLocalization(3);
    e->levelCompleted(15);
    e->unlockLevel(-1);
    EXPECT_EQ(e->getLevelNumberOfStars(15), 0);
    EXPECT_EQ(e->isLevelUnlocked(99), 0);
    EXPECT_EQ(e->getGameTaskRange(), 0);
    EXPECT_EQ(e->getGameTaskType(), 0);
    EXPECT_EQ(app->mMathLocalization, 1);
    EXPECT_EQ(e->progressStore()->flushCount(), writes);
    // Indexing a JSON array past its end through a non-const reference would enlarge it with
    // nulls, so the shape in memory is checked too.
    EXPECT_TRUE(GameEngine::isValidGameProgress(e->progressStore()->data["gameProgress12"]));
}

TEST_F(GameEngineTest, AFailedWriteIsReportedAndTheValuesStayInMemory) {
    auto e = start();
    chooseTopic(*e, 11);
    // Make the store's folder unusable: a plain file where the folder was.
    fs::remove_all(dir);
    { std::ofstream(dir.string()) << "not a folder"; }
    int writes = e->progressStore()->flushCount();
    ::testing::internal::CaptureStderr();
    e->levelCompleted(0);
    std::string err = ::testing::internal::GetCapturedStderr();
    // A failed flush is not counted, so the counter stands still although a write was tried.
    EXPECT_EQ(e->progressStore()->flushCount(), writes);
    EXPECT_NE(err.find("was not written"), std::string::npos) << err;
    EXPECT_EQ(e->getLevelNumberOfStars(0), 1);
    // The plain file has to go first, since a directory cannot be created under a name that a file
    // holds.
    fs::remove(dir);
    fs::create_directories(dir);
}

}  // namespace
