// The runner's store folders and list places in `expect`, and the game's own
// commands on the real root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "play/DemoScene.h"
#include "play/GameCommands.h"
#include "play/InkSumsGame.h"
#include "play/ScenarioRunner.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result runScript(const std::string& script, bool game = false) {
    std::ostringstream out, err;
    play::ScenarioRunner r(out, err);
    if (game)
        r.setGameFactory([] { return std::make_unique<play::InkSumsGame>(); });
    else
        r.setGameFactory([] { return std::make_unique<play::DemoScene>(); });
    std::istringstream in(script);
    int code = r.run(in);
    return {code, out.str(), err.str()};
}

// A working folder of the test's own, left as it was afterwards.
class FreshStore : public ::testing::Test {
protected:
    fs::path old, work;
    void SetUp() override {
        old = fs::current_path();
        work = fs::temp_directory_path() / ("inksums-scenario-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "inner");
        fs::current_path(work / "inner");
    }
    void TearDown() override {
        fs::current_path(old);
        std::error_code ec;
        fs::remove_all(work, ec);
    }
};

}  // namespace

TEST_F(FreshStore, EmptiesOnlyFoldersBelowTheWorkingFolder) {
    fs::create_directories("stores/a/deep");
    std::ofstream("stores/a/deep/appData_49") << "{}";
    std::ofstream(work / "outside.txt") << "keep";
    std::string error;
    EXPECT_TRUE(play::freshStoreFolder("stores/a", error)) << error;
    EXPECT_TRUE(fs::is_directory("stores/a"));
    EXPECT_TRUE(fs::is_empty("stores/a"));
    EXPECT_TRUE(play::freshStoreFolder("new/folder", error)) << error;
    EXPECT_TRUE(fs::is_directory("new/folder"));

    fs::create_directory_symlink(work, "link");
    const std::vector<std::string> refused{"",     ".",    "./", "..", "../inner", "stores/../..",
                                           (work / "outside.txt").string(), "/tmp", "link"};
    for (const std::string& bad : refused) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(play::freshStoreFolder(bad, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(fs::exists(work / "outside.txt"));
    EXPECT_TRUE(fs::exists("stores"));

    Result r = runScript("fresh-store ../elsewhere\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 1: 'fresh-store': '../elsewhere' is not inside the working folder"), std::string::npos)
        << r.err;
}

TEST(GameScenarioRunner, ListPlacesAndCommandsTheDemoDoesNotKnow) {
    Result r = runScript("start\nreply-right\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2: unknown command 'reply-right'"), std::string::npos) << r.err;
    r = runScript("start\nexpect screen.0 1280\nexpect screen.1 800\nexpect screen.2 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 4: expect screen.2: wanted 1, got nothing"), std::string::npos) << r.err;
}

TEST_F(FreshStore, ReplyRightAnswersLowestTermsOnTheBoards) {
    Result r = runScript(
        "seed 3\nfresh-store store\nstart\ntap @mBtn6\ntap @mBtn0Trainer\ntap @mBtn_1\n"
        "expect accepted false\nreply-right\nexpect accepted true\nwait 2100\n"
        "expect accepted false\nreply-right\nexpect accepted true\nreply-right\n",
        true);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 14: 'reply-right': the task on the screen is answered already"), std::string::npos)
        << r.err;
}

TEST_F(FreshStore, ReplyRightAnswersAMixedNumberOnTheBoards) {
    // Like denominators, whole part offered: the improper numerator over the denominator is right too.
    Result r = runScript(
        "seed 4\nfresh-store store\nstart\ntap @mBtn3\ntap @mBtn0Trainer\ntap @mBtn_1\n"
        "expect visible [\"mBtnBackToMenu\",\"mBtnShowNotepad\",\"mBtnFracInputLeft\",\"mBtnFracInputTop\","
        "\"mBtnFracInputBottom\"]\nreply-right\nexpect accepted true\nexpect visible [\"mBtnBackToMenu\"]\n",
        true);
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(FreshStore, ASecondStartInOneProcessPlaysOnItsOwnScreen) {
    for (int run = 0; run < 2; ++run) {
        Result r = runScript(
            "fresh-store store\nstart\ntap @mBtn1\ntap @mBtn0Trainer\ntap @mBtn_1\nreply-right\nexpect accepted true\n",
            true);
        EXPECT_EQ(r.code, 0) << "run " << run << ": " << r.err;
    }
}

TEST_F(FreshStore, ReplyRightNeedsThePracticeScreen) {
    Result r = runScript("fresh-store store\nstart\nreply-right\n", true);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 3: 'reply-right': the practice screen is not open"), std::string::npos) << r.err;
}

TEST(GameScenarioRunner, RepliesOfNumbers) {
    EXPECT_EQ(play::digitsReply(7), (std::vector<int>{0, 7, -1, -1, -1, -1, -1, 0, -1}));
    EXPECT_EQ(play::digitsReply(105), (std::vector<int>{0, 1, 0, 5, -1, -1, -1, 0, -1}));
    EXPECT_EQ(play::digitsReply(-42), (std::vector<int>{0, 4, 2, -1, -1, -1, -1, 1, -1}));
    EXPECT_EQ(play::numberReply(12), (std::vector<int>{0, 1, 2, -1, -1, -1, -1, 0, -1}));
    EXPECT_EQ(play::numberReply(0.25), (std::vector<int>{0, 0, 2, 5, -1, -1, -1, 0, 1}));
    EXPECT_EQ(play::numberReply(-3.5), (std::vector<int>{0, 3, 5, -1, -1, -1, -1, 1, 1}));
}
