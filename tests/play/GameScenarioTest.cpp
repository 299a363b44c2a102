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
#include "views/GameView.h"

namespace fs = std::filesystem;

namespace {

// Outcome of one script. The code is 0 when it ran through, 1 when an expectation failed and 2
// when a command was unknown or refused.
struct Result {
    int code;
    std::string out, err;
};

// Plays a script, one command per line, in a new runner and collects its exit code and both
// streams. The flag chooses between the real game and the demo scene, which knows fewer commands.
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
        // The process id keeps test programs running at the same time out of each other's folders.
        work = fs::temp_directory_path() / ("inksums-scenario-" + std::to_string(::getpid()));
        fs::remove_all(work);
        // The tests run one level down, in inner. Its parent is outside the working folder but
        // still belongs to the test, so an escape can be tried without touching foreign files.
        fs::create_directories(work / "inner");
        fs::current_path(work / "inner");
    }
    void TearDown() override {
        // Leaves the folder before deleting it. The error code form keeps a failed removal from
        // throwing during teardown.
        fs::current_path(old);
        std::error_code ec;
        fs::remove_all(work, ec);
    }
};

}  // namespace

TEST_F(FreshStore, EmptiesOnlyFoldersBelowTheWorkingFolder) {
    // A nested folder with a file in it, so that emptying has to go below the first level while
    // keeping stores/a itself.
    fs::create_directories("stores/a/deep");
    std::ofstream("stores/a/deep/appData_49") << "{}";
    std::ofstream(work / "outside.txt") << "keep";
    std::string error;
    EXPECT_TRUE(play::freshStoreFolder("stores/a", error)) << error;
    EXPECT_TRUE(fs::is_directory("stores/a"));
    EXPECT_TRUE(fs::is_empty("stores/a"));
    EXPECT_TRUE(play::freshStoreFolder("new/folder", error)) << error;
    EXPECT_TRUE(fs::is_directory("new/folder"));

    // The link lies inside the working folder but leads to its parent, so judging by the path text
    // alone would accept it.
    fs::create_directory_symlink(work, "link");
    // The first three name the working folder itself, which may not be emptied either.
    // "stores/../.." starts inside but ends at the parent.
    const std::vector<std::string> refused{"",     ".",    "./", "..", "../inner", "stores/../..",
                                           (work / "outside.txt").string(), "/tmp", "link"};
    for (const std::string& bad : refused) {
        SCOPED_TRACE(bad);
        // Cleared each time, or the text from the previous path would satisfy the check below.
        error.clear();
        EXPECT_FALSE(play::freshStoreFolder(bad, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(fs::exists(work / "outside.txt"));
    EXPECT_TRUE(fs::exists("stores"));

    // The same refusal seen from a script: the runner adds the line number and the command name
    // and ends with 2.
    Result r = runScript("fresh-store ../elsewhere\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 1: 'fresh-store': '../elsewhere' is not inside the working folder"), std::string::npos)
        << r.err;
}

TEST(GameScenarioRunner, ListPlacesAndCommandsTheDemoDoesNotKnow) {
    Result r = runScript("start\nreply-right\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2: unknown command 'reply-right'"), std::string::npos) << r.err;
    // The screen value is a list of two, so place 2 is past its end. That reads as nothing and
    // counts as a failed expectation, code 1, not as a faulty script.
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

// reply-right answers as a child would whatever the screen holds: the notepad open,
// a stroke still being read, a wrong or unreadable part on a board the answer does not use.
TEST_F(FreshStore, ReplyRightAnswersWhateverTheBoardsHold) {
    // Each entry pairs a label for the failure message with the commands that put the boards into
    // that state before reply-right is called.
    const std::vector<std::pair<std::string, std::string>> preludes = {
        {"notepad open", "tap @mBtnShowNotepad\n"},
        {"stroke outstanding on another board", "tap @mBtnFracInputBottom\nstroke 500 300 510 360 520 420\n"},
        {"wrong whole part", "tap @mBtnFracInputLeft\nreply 0 9 -1 -1 -1 -1 -1 0 -1\ntap @mBtnCloseFracBoard\n"},
        {"unreadable whole part", "tap @mBtnFracInputLeft\nreply 10 10 -1 -1 -1 -1 -1 -1 -1\n"},
        {"wrong numerator, board open", "tap @mBtnFracInputTop\nreply 0 9 9 9 -1 -1 -1 0 -1\n"},
    };
    for (const auto& [what, prelude] : preludes) {
        // The prelude goes in after the practice screen has opened and before the answer. Every
        // case empties the store and uses the same seed, so none depends on the one before it.
        Result r = runScript("seed 4\nfresh-store store\nstart\ntap @mBtn3\ntap @mBtn0Trainer\ntap @mBtn_1\n" + prelude +
                                 "reply-right\nexpect accepted true\n",
                             true);
        EXPECT_EQ(r.code, 0) << what << ": " << r.err;
    }
}

TEST_F(FreshStore, RepliesOutsideTheAnswerArraysRangesAreRefused) {
    // A reply has nine elements, numbered from 0, and the ranges differ by place: element 1 must
    // be at least 0, while element 2 may also be -1. The value 99999999999 does not fit a 32-bit
    // int, so it is reported as out of range without any bounds.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0 1 -1 -1 -1 -1 -1 0 -2147483648", "element 8 is -2147483648, outside -1 to 6"},
        {"0 1 -1 -1 -1 -1 -1 0 7", "element 8 is 7, outside -1 to 6"},
        {"0 -2147483648 -1 -1 -1 -1 -1 0 -1", "element 1 is -2147483648, outside 0 to 10"},
        {"0 1 11 -1 -1 -1 -1 0 -1", "element 2 is 11, outside -1 to 10"},
        {"0 1 -1 -1 -1 -1 -1 2 -1", "element 7 is 2, outside -1 to 1"},
        {"11 1 -1 -1 -1 -1 -1 0 -1", "element 0 is 11, outside 0 to 10"},
        {"0 99999999999 -1 -1 -1 -1 -1 0 -1", "element 1 is out of range: '99999999999'"},
        {"0 1.5 -1 -1 -1 -1 -1 0 -1", "not a whole number: '1.5'"},
    };
    for (const auto& [reply, message] : cases) {
        Result r = runScript("fresh-store store\nstart\ntap @mBtn3\ntap @mBtn0Trainer\ntap @mBtn_1\n"
                             "tap @mBtnFracInputLeft\nreply " + reply + "\n",
                             true);
        EXPECT_EQ(r.code, 2) << reply;
        // The reply is the seventh line of the script, and the message names the element that was
        // refused.
        EXPECT_NE(r.err.find("line 7: 'reply': " + message), std::string::npos) << r.err;
    }
}

TEST(GameScenarioRunner, FractionPartsAreWrittenInAFormThatFitsTheBoards) {
    using P = std::vector<play::PartToWrite>;
    // Compares two plans place by place, so the order in which the boards are written counts as
    // well.
    auto same = [](const P& a, const P& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].board != b[i].board || a[i].value != b[i].value) return false;
        return true;
    };
    const unsigned L = GameView::FRAC_BOARD_LEFT, T = GameView::FRAC_BOARD_TOP, B = GameView::FRAC_BOARD_BOTTOM;
    // 2 1/3 becomes 7/3, since 2 * 3 + 1 = 7. The last argument says whether a board for the whole
    // part is offered; here it is, yet the improper form is preferred because it fits.
    EXPECT_TRUE(same(play::fractionPlan(2, 1, 3, true), P{{T, 7}, {B, 3}}));
    // The sign covers the whole mixed number: -(2 * 3 + 1) = -7, not -2 * 3 + 1 = -5.
    EXPECT_TRUE(same(play::fractionPlan(-2, 1, 3, true), P{{T, -7}, {B, 3}}));
    // A seven-digit improper numerator: the whole part goes on its own board.
    EXPECT_TRUE(same(play::fractionPlan(5000, 3, 400, true), P{{L, 5000}, {T, 3}, {B, 400}}));
    // With a numerator of zero, the whole part alone is the answer and the fraction boards stay
    // unused.
    EXPECT_TRUE(same(play::fractionPlan(5000, 0, 400, true), P{{L, 5000}}));
    // Without that board: lowest terms when they fit, else nothing a child could write.
    EXPECT_TRUE(same(play::fractionPlan(0, 2000000, 4000, false), P{{T, 500}, {B, 1}}));
    // 5000 * 400 + 3 = 2000003, which has seven digits and shares no factor with 400, so reducing
    // does not help and the plan is empty.
    EXPECT_TRUE(play::fractionPlan(5000, 3, 400, false).empty());
    // A numerator too large to write and a denominator of zero both give an empty plan, even with
    // the whole board offered.
    EXPECT_TRUE(play::fractionPlan(0, 1e300, 7, true).empty());
    EXPECT_TRUE(play::fractionPlan(1, 1, 0, true).empty());
}

TEST_F(FreshStore, ASecondStartInOneProcessPlaysOnItsOwnScreen) {
    // Both runs share one process but use a new runner and a new game, so anything the first
    // leaves behind in globals would show in the second.
    for (int run = 0; run < 2; ++run) {
        Result r = runScript(
            "fresh-store store\nstart\ntap @mBtn1\ntap @mBtn0Trainer\ntap @mBtn_1\nreply-right\nexpect accepted true\n",
            true);
        EXPECT_EQ(r.code, 0) << "run " << run << ": " << r.err;
    }
}

TEST_F(FreshStore, ReplyRightNeedsThePracticeScreen) {
    // Without the three taps used elsewhere, the game has not reached the practice screen, so
    // there is no task to answer.
    Result r = runScript("fresh-store store\nstart\nreply-right\n", true);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 3: 'reply-right': the practice screen is not open"), std::string::npos) << r.err;
}

TEST(GameScenarioRunner, RepliesOfNumbers) {
    // Digits start at element 1 and unused places hold -1. Element 7 is the sign, 1 for a negative
    // number.
    EXPECT_EQ(play::digitsReply(7), (std::vector<int>{0, 7, -1, -1, -1, -1, -1, 0, -1}));
    EXPECT_EQ(play::digitsReply(105), (std::vector<int>{0, 1, 0, 5, -1, -1, -1, 0, -1}));
    EXPECT_EQ(play::digitsReply(-42), (std::vector<int>{0, 4, 2, -1, -1, -1, -1, 1, -1}));
    EXPECT_EQ(play::numberReply(12), (std::vector<int>{0, 1, 2, -1, -1, -1, -1, 0, -1}));
    // Element 8 tells how many digits stand before the decimal point, or -1 when there is none.
    // For 0.25 the digits are 0, 2, 5 with one before the point; -3.5 gives 3, 5, also with one,
    // and the sign set.
    EXPECT_EQ(play::numberReply(0.25), (std::vector<int>{0, 0, 2, 5, -1, -1, -1, 0, 1}));
    EXPECT_EQ(play::numberReply(-3.5), (std::vector<int>{0, 3, 5, -1, -1, -1, -1, 1, 1}));
}
