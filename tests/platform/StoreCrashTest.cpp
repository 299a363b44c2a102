// Kills a process that records completed levels at every step of a store write and
// at random instants, starts it again on the same folder, and checks that every level
// it reported completed is still recorded and that every store file reads.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "AppSettings.h"
#include "platform/Store.h"
#include "platform/System.h"
#include "utils/GameEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kSuffix = 7;
constexpr int kLevelsInSequence = 6 * 4 * 14 * 3;  // every regular level of every row to three stars

int gKillAtStep = 0, gStepsSoFar = 0;
void killAtStep(const char*) {
    if (++gStepsSoFar == gKillAtStep) ::kill(::getpid(), SIGKILL);
}

// The child: completes the sequence's levels from where the store stands, telling the
// parent after each completed one; killAtStep > 0 kills it at that step of its writes.
[[noreturn]] void recordLevels(const fs::path& dir, int killAt, int reportFd) {
    pf::LocalStore::setDirectory(dir.string());
    pf::LocalStore::resetCache();
    gKillAtStep = killAt;
    gStepsSoFar = 0;
    pf::sys::setWriteStepHook(killAt > 0 ? killAtStep : nullptr);
    AppSettings::GAME_STORAGE_SUFFIX = kSuffix;
    GameEngine engine(nullptr);
    engine.inializeForBundle();
    for (int i = engine.getTotalNumberOfStarsBundle(kSuffix); i < kLevelsInSequence; ++i) {
        const int row = i / 42, level = (i % 42) / 3;
        if (engine.getGameTaskRange() != row / 4) engine.setGameTaskRange(row / 4);
        if (engine.getGameTaskType() != row % 4) engine.setGameTaskType(row % 4);
        engine.levelCompleted(level);
        const int32_t done = i + 1;
        if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(3);
    }
    ::_exit(0);
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StoreCrashTest : public ::testing::Test {
protected:
    fs::path dir;
    int reported = 0;  // levels the children said were completed
    int recorded = 0;  // stars found at the last check, where the next child starts

    void SetUp() override {
        dir = fs::temp_directory_path() / ("inksums-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppSettings::SHARED_OBJECT_NAME = "appData";
        AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "_49";
        AppSettings::setRanges(true, true, true, true, true, true);
    }
    void TearDown() override {
        AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "";
        AppSettings::GAME_STORAGE_SUFFIX = 0;
        pf::LocalStore::setDirectory("");
        pf::LocalStore::resetCache();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts a child; kills it after `after` unless it is killed at a step first.
    void runChild(int killAt, std::chrono::microseconds after) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            recordLevels(dir, killAt, fds[1]);
        }
        ::close(fds[1]);
        if (after.count() > 0) {
            std::this_thread::sleep_for(after);
            ::kill(child, SIGKILL);
        }
        int32_t done;
        while (::read(fds[0], &done, sizeof done) == sizeof done) reported = std::max(reported, int(done));
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    }

    // Every store file and previous generation parses, and the stars recorded are the
    // levels reported completed, or one more than the child found when the kill came
    // between a write and its report.
    void checkFolder() {
        int stars = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            ASSERT_EQ(name.find(".damaged-"), std::string::npos) << name;
            if (name.find(".tmp-") != std::string::npos) continue;  // the next start removes it
            json j = json::parse(readAll(e.path()), nullptr, false);
            ASSERT_TRUE(j.is_object()) << name;
            if (name != "appData_49.json") continue;
            const std::string key = GameEngine::keyName("gameProgress", kSuffix);
            if (!j.contains(key)) continue;
            ASSERT_TRUE(GameEngine::isValidGameProgress(j[key]));
            EXPECT_EQ(j[GameEngine::keyName("totalNumberOfStars", kSuffix)], GameEngine::totalsOf(j[key]));
            for (const auto& range : j[key])
                for (const auto& row : range)
                    for (const auto& level : row) stars += level[GameEngine::NUMBER_OF_STARS].get<int>();
        }
        EXPECT_GE(stars, reported);
        EXPECT_LE(stars, std::max(reported, recorded) + 1);
        recorded = stars;
    }
};

TEST_F(StoreCrashTest, NoCompletedLevelIsLostWhateverStepTheProcessIsKilledAt) {
    // Every step of the first writes of a start: creating the stores, the topic's keys,
    // a range choice and completed levels, each later one replacing a previous generation.
    for (int step = 1; step <= 60; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        runChild(step, std::chrono::microseconds(0));
        checkFolder();
        if (HasFatalFailure()) return;
    }
    // Random instants, the process writing all the time.
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> micros(0, 30000);
    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE("random kill " + std::to_string(kill));
        runChild(0, std::chrono::microseconds(micros(rng)));
        checkFolder();
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(reported, 0);
    // A clean start on the folder: nothing is set aside and the killed writers' temporaries go.
    pf::LocalStore::setDirectory(dir.string());
    pf::LocalStore::resetCache();
    testing::internal::CaptureStderr();
    AppSettings::GAME_STORAGE_SUFFIX = kSuffix;
    GameEngine engine(nullptr);
    engine.inializeForBundle();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GE(engine.getTotalNumberOfStarsBundle(kSuffix), reported);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
