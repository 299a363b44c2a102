// The six topic lines of this build, opened from the topic list on the real root
// in the trainer and played from the first task to the won panel on the fraction
// boards, with the star recorded in the line's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "utils/GameEngine.h"
#include "platform/Random.h"
#include "utils/physics/UI/YouWon.h"
#include "views/GameTypeSelectionDialog.h"
#include "views/GameView.h"
#include "views/MainView.h"
#include "views/SelectionView.h"

namespace fs = std::filesystem;

namespace {

// Lays a number out as a recogniser's reply: digits from place 1 on, -1 for unused places. 12
// becomes {0, 1, 2, -1, -1, -1, -1, 0, -1}. The number must not be negative, since a minus sign
// would be stored as a digit, and digits past the sixth are dropped.
AnswerArray digits(long long n) {
    const std::string s = std::to_string(n);
    AnswerArray a{0, -1, -1, -1, -1, -1, -1, 0, -1};
    for (size_t i = 0; i < s.size() && i < 6; ++i) a[i + 1] = s[i] - '0';
    return a;
}

// Drives a whole root in virtual time with a store directory of its own. Answers are handed to the
// game view as finished replies, so no ink and no recogniser are needed.
class FractionTopicLinesOnRoot : public ::testing::Test {
protected:
    fs::path dir;
    std::shared_ptr<Main> app;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("inksums-fraction-topic-lines-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pf::LocalStore::setDirectory(dir.string());
        pf::LocalStore::resetCache();
        pf::Clock::instance().useVirtual(true);
        // Seeded before the root is built, so that the random draws repeat from run to run.
        pf::seedRandom(7);
        app = std::make_shared<Main>();
    }
    void TearDown() override {
        app.reset();
        pf::Clock::instance().useVirtual(false);
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    GameView& game() { return *app->mGameView; }
    // Moving the clock fires nothing by itself; the timers that came due are run in the second
    // step.
    void advance(double ms) {
        pf::Clock::instance().advance(ms);
        pf::Clock::instance().runDueTimers();
    }
    void check() {
        pf::Event e("click");
        game().onCloseFractionInputClick(e);
    }
    // Enters one part of the fraction. Another open board is closed through the check button
    // first, while a board that is already open simply gets the reply.
    void write(unsigned board, long long value) {
        if (game().mCurrentFracBoard != board) {
            if (game().mCurrentFracBoard != GameView::FRAC_BOARD_NONE) check();
            game().onFracInputClick(board);
        }
        game().onRecognitionReply(digits(value));
    }
    // Writes the value of the hidden fraction as numerator and denominator (improper).
    void writeValue(const Fraction& x) {
        // The whole part goes into the numerator: one and a half is written as 3 over 2.
        write(GameView::FRAC_BOARD_TOP, static_cast<long long>(x.improperNumerator()));
        write(GameView::FRAC_BOARD_BOTTOM, static_cast<long long>(x.mValueBottom));
    }
};

TEST_F(FractionTopicLinesOnRoot, EveryLinePlaysToTheWonPanelInTheTrainer) {
    const int modes[] = {160, 164, 187, 188, 138, 186};
    for (int line = 1; line <= 6; ++line) {
        SCOPED_TRACE(testing::Message() << "topic line " << line);
        app->mSelectionView->activate();
        app->mSelectionView->showGameTypeSelectionDialog(line);
        app->mSelectionView->mGameTypeSelectionDialog->onModeClick(1);  // the trainer
        ASSERT_TRUE(AppSettings::USE_MATH_TRAINER);
        ASSERT_TRUE(AppSettings::USE_MULTI_BOARD_INPUT);
        ASSERT_EQ(AppSettings::GAME_MODE, modes[line - 1]);
        ASSERT_EQ(AppSettings::GAME_STORAGE_SUFFIX, 4 * line - 3);
        // A debugger build fills the row with random stars: one more is the completion.
        const int starsBefore = app->mGameEngine->getLevelNumberOfStars(0);
        app->mMainView->launch(0);
        ASSERT_EQ(app->mCurrentView, Main::VIEW_GAME);
        int tasks = 0;
        // The limit of 100 tasks ends the loop should the won panel fail to appear.
        while (!game().youWonPanel()->visible && tasks < 100) {
            // The installed manager's type decides where the expected answer is read: the fraction
            // in the slot, or the right-hand fraction.
            if (auto* m = dynamic_cast<ThreeFractionsManager*>(game().mTaskManager)) {
                writeValue(m->slotFraction());
            } else if (auto* s = dynamic_cast<ThirdGradeSimpleFractionsManager*>(game().mTaskManager)) {
                write(GameView::FRAC_BOARD_TOP, static_cast<long long>(s->mRightFraction.mValueTop));
                write(GameView::FRAC_BOARD_BOTTOM, static_cast<long long>(s->mRightFraction.mValueBottom));
            } else {
                FAIL() << "no fraction manager installed";
            }
            ASSERT_TRUE(game().currentTaskCorrectlyAnswered()) << "task " << tasks;
            ++tasks;
            // After 2000 ms the next task is up or, after the last one, the won panel.
            advance(2000);
        }
        EXPECT_TRUE(game().youWonPanel()->visible);
        EXPECT_EQ(tasks, app->mGameEngine->mNumberOfQuestions);
        // A row already at three stars stays there: 1 becomes 2, and 3 remains 3.
        EXPECT_EQ(app->mGameEngine->getLevelNumberOfStars(0), std::min(starsBefore + 1, 3));
        // Back through both menus, so that the next line opens from the topic list again.
        game().goBackToMainMenu();
        app->mMainView->onBtnBackToSelectionClick();
    }
}

}  // namespace
