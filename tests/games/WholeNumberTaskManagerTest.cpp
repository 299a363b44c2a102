// The whole-number frame: the judge of a written number, the rounding rule, the
// don't-repeat ring, modes without a case, range indexes past the buttons, and a
// real task on the single board with the row moving as the ink grows.
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <filesystem>

#include "AppSettings.h"
#include "Main.h"
#include "games/FractionRendererBase.h"
#include "games/ThreeOperandsManager.h"
#include "games/WholeNumberTaskManager.h"
#include "games/generic/ThreeNumbersManager.h"
#include "games/firstGrade/FirstGradeManager.h"
#include "games/generic/NumNumManager.h"
#include "games/kindergarten/KindergartenManager.h"
#include "games/thirdGrade/ThirdGradeManager.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "renderer/Operand.h"
#include "FractionRendererFixture.h"
#include "utils/Board.h"
#include "utils/GameManagerLoader.h"
#include "views/GameView.h"
#include "views/MainView.h"

namespace {

// A reply: signs, minus flag, signs before the decimal sign.
AnswerArray reply(std::initializer_list<int> signs, int minus = 0, int comma = -1) {
    // Slot 0 stays 0, slots 1 to 6 hold the signs with -1 for empty, slot 7 the minus flag and
    // slot 8 the count of signs before the decimal sign, -1 for none. So 1,2 becomes 0, 1, 2, -1,
    // -1, -1, -1, 0, 1. Pass at most six signs: a seventh would overwrite the minus flag.
    AnswerArray a{0, -1, -1, -1, -1, -1, -1, minus, comma};
    size_t i = 1;
    for (int s : signs) a[i++] = s;
    return a;
}

TEST(WholeNumberJudge, WrittenNumbersAgainstTheHiddenValue) {
    struct Case {
        AnswerArray written;
        double expected;
        bool right;
        const char* what;
    };
    // The last argument of reply counts signs, not places: 3, 8, 0 with 2 reads 38,0, and 4 with 0
    // puts the decimal sign before the first digit.
    const Case cases[] = {
        {reply({5}), 5, true, "5"},
        {reply({0, 5}), 5, true, "leading zero"},
        {reply({5, 0}, 0, 1), 5, true, "5,0"},
        {reply({5}, 1), 5, false, "minus 5 for 5"},
        {reply({5}, 1), -5, true, "minus 5 for -5"},
        {reply({5}), -5, false, "5 for -5"},
        {reply({1, 2}, 0, 1), 1.2, true, "1,2"},
        {reply({1, 2}, 0, 1), 12, false, "1,2 for 12"},
        {reply({1, 2}), 1.2, false, "12 for 1,2"},
        {reply({3, 5, 0}, 0, 1), 3.5, true, "3,50"},
        {reply({0, 0, 4}, 0, 1), 0.04, true, "0,04"},
        {reply({4}, 0, 0), 0.4, true, ",4 with the leading zero left out"},
        {reply({0}), 0, true, "0"},
        {reply({3, 8, 0}, 0, 2), 38, true, "38,0"},
        {reply({3, 7, 9}, 0, 2), 38, false, "37,9"},
        // An unreadable sign whose place value would happen to fit is still no number.
        {reply({1, 10}), 20, false, "1 and an unreadable sign"},
        {reply({10}), 10, false, "a lone unreadable sign"},
        {Answer::notRecognised(), 10, false, "not recognised"},
        {reply({}), 0, false, "no sign at all"},
        {AnswerArray{0, 5}, 5, false, "a short reply"},
    };
    for (const Case& c : cases) EXPECT_EQ(writtenNumberEquals(c.written, c.expected), c.right) << c.what;
}

TEST(RoundingRule, WorksOnTheExactDecimal) {
    // The number to round is units divided by denominator, and place is the denominator of the
    // target: 1 for whole numbers, 10 for tenths, 100 for hundredths.
    struct Case {
        long long units;
        int denominator, place;
        double expected;
    };
    // Halves go up and carries run through: 995/10 is 99.5 and becomes 100. 2675/1000 must give
    // 2.68, although the double nearest to 2.675 lies slightly below it and would round down;
    // integer units avoid that.
    const Case cases[] = {
        {995, 10, 1, 100},       {9996, 100, 10, 100},    {99995, 1000, 100, 100}, {4, 1000, 100, 0},
        {4, 100, 10, 0},         {3, 10, 1, 0},           {145, 1000, 100, 0.15},  {1005, 1000, 100, 1.01},
        {25, 10, 1, 3},          {375, 10, 1, 38},        {3745, 100, 10, 37.5},   {3796, 100, 10, 38},
        {37449, 1000, 10, 37.4}, {1, 1000, 1, 0},         {500, 1000, 1, 1},       {499, 1000, 1, 0},
        {2675, 1000, 100, 2.68}, {12, 10, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumNumManager::roundExact(c.units, c.denominator, c.place), c.expected)
            << c.units << "/" << c.denominator << " to 1/" << c.place;
}

TEST(RoundingManager, JudgesTheRoundedNumberWhateverItsTrailingZeros) {
    NumNumManager m(false);
    m.startLevel(149, 0, 2);
    // Replaces the drawn task with 37.96, which rounds to 38.0 in tenths. The carry makes the last
    // place a zero, so both 38 and 38,0 are right, while 37,9, the number merely cut off, is
    // wrong.
    m.mNumOperand1 = 37.96;
    m.mNumResult = NumNumManager::roundExact(3796, 100, 10);
    EXPECT_TRUE(m.step4ProcessAnswer(reply({3, 8})));
    EXPECT_TRUE(m.step4ProcessAnswer(reply({3, 8, 0}, 0, 2)));
    EXPECT_FALSE(m.step4ProcessAnswer(reply({3, 7, 9}, 0, 2)));
    EXPECT_EQ(m.expectedAnswer()["value"], 38);
}

TEST(WholeNumberFrame, NoRepeatWithinThreeTasksAndTheFirstIsNeverRejected) {
    pf::seedRandom(5);
    KindergartenManager m(false);  // mode 7: ten tasks only
    for (int level = 0; level < 20; ++level) {
        // The same manager is restarted for every level, while the list of tasks begins empty, so
        // repeats are looked for within a level and not across a restart.
        m.startLevel(7, 0, 2);
        std::vector<TaskTuple> tasks;
        for (int i = 0; i < 30; ++i) {
            m.step3GenerateTask();
            tasks.push_back({m.mNumOperand1, m.mNumOperand2, m.mNumResult});
            // Compares the newest task with up to three before it. The second bound keeps the
            // index inside the list: the first task is compared with nothing, the second only with
            // the first.
            for (size_t back = 1; back <= 3 && back < tasks.size(); ++back)
                EXPECT_NE(tasks[tasks.size() - 1 - back], tasks.back());
        }
        // With ten possible tasks and three held back, seven remain to choose from, so redrawing
        // should not run into its limit.
        EXPECT_EQ(m.redrawBoundHits(), 0u);
        // Thirty draws still leave three entries: older tasks drop out and may come again.
        EXPECT_EQ(m.dontRepeatList().size(), 3u);
    }
    // A restart forgets the ring.
    m.resetDontRepeatArray();
    EXPECT_TRUE(m.dontRepeatList().empty());
}

TEST(WholeNumberFrame, FixedTaskTypesStayAndTheRandomOneIsReplaced) {
    pf::seedRandom(9);
    ThirdGradeManager m(false);
    for (int type : {0, 1, 2}) {
        // The configured type has to survive every draw, not just the first, hence the check
        // inside the loop.
        m.startLevel(62, type, 2);
        for (int i = 0; i < 20; ++i) {
            m.step3GenerateTask();
            ASSERT_EQ(m.mTaskType, type);
        }
    }
    // Mode 54 hides an operand even with the result configured.
    m.startLevel(54, 0, 0);
    for (int i = 0; i < 50; ++i) {
        m.step3GenerateTask();
        ASSERT_NE(m.mTaskType, 0);
        // The slot value is the hidden operand: type 1 hides the second, and the other type left
        // after the assertion above hides the first.
        EXPECT_EQ(m.slotValue(), m.mTaskType == 1 ? m.mNumOperand2 : m.mNumOperand1);
    }
}

TEST(WholeNumberFrame, AModeWithoutACaseDrawsNothingAndInstallsNothing) {
    FirstGradeManager m(false);
    m.startLevel(17, 0, 0);  // the three-operand mode is not this manager's
    m.step3GenerateTask();
    // The operand of a manager that has drawn nothing is NaN. NaN compares unequal even to itself,
    // so isnan is needed here rather than an equality check.
    EXPECT_TRUE(std::isnan(m.mNumOperand1));
    EXPECT_TRUE(m.dontRepeatList().empty());
    EXPECT_FALSE(m.step4ProcessAnswer(reply({0})));
    // The loader's managers are static state shared between tests. Emptying them first makes the
    // empty slot below a result of this lookup, and emptying them again afterwards leaves nothing
    // behind.
    GameManagerLoader::resetForTests();
    EXPECT_EQ(GameManagerLoader::familyFor(17, 50), nullptr);  // kindergarten has no mode 50
    EXPECT_EQ(GameManagerLoader::slot(GameManagerLoader::KINDERGARTEN_MANAGER), nullptr);
    GameManagerLoader::resetForTests();
}

TEST(WholeNumberFrame, RangeIndexesOutsideTheButtonsTakeTheNearestBounds) {
    pf::seedRandom(11);
    FirstGradeManager m(false);
    // An index below the first button must draw like index 0, so both share the limit of 30.
    for (int range : {-4, 0}) {
        m.startLevel(25, 0, range);  // minuend from 11 to 30 at the first button
        for (int i = 0; i < 200; ++i) {
            m.step3GenerateTask();
            ASSERT_LE(m.mNumOperand1, 30);
        }
    }
    // Keeps the largest minuend of 500 draws. A value above 50 shows that index 5 did not fall
    // back to the narrow first range, and the limit of 99 shows that it did not run past the
    // widest one. The seed keeps the draws repeatable.
    double largest = 0;
    m.startLevel(25, 0, 5);
    for (int i = 0; i < 500; ++i) {
        m.step3GenerateTask();
        largest = std::max(largest, m.mNumOperand1);
    }
    EXPECT_GT(largest, 50);
    EXPECT_LE(largest, 99);
}

// A kindergarten task played on the practice screen's single board.
class SingleBoardTask : public fractest::PracticeScreenFixture {
protected:
    std::unique_ptr<KindergartenManager> manager;
    // The fixture's set-up comes first because install needs the practice screen. The settings are
    // in place before the manager is built, so its renderer starts with a scale of 1 and the
    // single board.
    void SetUp() override {
        PracticeScreenFixture::SetUp();
        AppSettings::USE_MULTI_BOARD_INPUT = false;
        AppSettings::REDUCED_RENDERING_SCALE = 1;
        manager = std::make_unique<KindergartenManager>();
        install(*manager);
    }
    void TearDown() override {
        // Goes in the reverse order of the set-up: the manager is released before the screen it
        // was installed on is torn down.
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
    Board& board() { return *view->board(); }
    // The cast drops any fraction, so this suits whole-number tasks only.
    AnswerArray answerOf(double v) { return fractest::digits(static_cast<long long>(v)); }
};

TEST_F(SingleBoardTask, InkMovesTheRowAndARightAnswerTurnsGreen) {
    startLevel(*manager, 8, 1, 2);  // right operand hidden
    TwoOperandRenderer& row = *manager->mNativeTaskRenderer;
    EXPECT_TRUE(row.mOperator->visible);
    // Positions are checked relative to this one, since the row's layout depends on the operands
    // drawn.
    const float equalsBefore = row.mEquals->x;
    // A stroke that stays left of the trigger moves nothing; one reaching past it does.
    board().onPress(300, 400);
    board().onMove(310, 420);
    EXPECT_EQ(row.mEquals->x, equalsBefore);
    // Board x is 100 more than row x, so this stroke ends 40 to the right of the equals sign. The
    // row then places the sign 40 beyond the ink, which makes a move of 40 + 40 = 80.
    board().onMove(equalsBefore + 100 + 40, 420);
    EXPECT_EQ(row.mEquals->x, equalsBefore + 80);
    board().onEnd();

    // The wrong replies come before the right one, so each rejection is seen while the task is
    // still open.
    view->onRecognitionReply(answerOf(manager->mNumOperand2 + 1));
    EXPECT_FALSE(accepted());
    AnswerArray withUnreadable = answerOf(manager->mNumOperand2);
    // The correct digit stays in slot 1 and only slot 2 becomes unreadable. The reply must fail as
    // a whole instead of being read as the digits that were recognised.
    withUnreadable[2] = Answer::NOT_RECOGNISED;
    view->onRecognitionReply(withUnreadable);
    EXPECT_FALSE(accepted());
    view->onRecognitionReply(answerOf(manager->mNumOperand2));
    EXPECT_TRUE(accepted());
    // Green digits are coded as 30 plus the digit, so 7 is drawn as 37. The check compares the
    // first glyph with the last digit, which is the same one in a one-digit operand.
    EXPECT_EQ(row.mOperand2->drawnCodes().front(), 30 + int(manager->mNumOperand2) % 10);  // green digits
    EXPECT_TRUE(row.mOperand2->visible);
}

// Both notations on the root: the same writing is judged alike, the decimal sign
// is drawn as the notation asks and the multiplication sign follows the sign switch.
class NotationsOnRoot : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::shared_ptr<Main> app;
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // store.
        dir = std::filesystem::temp_directory_path() / ("inksums-whole-notations-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The store is pointed at the empty directory and its cache dropped before Main is built,
        // so values saved by an earlier test cannot reach the application. The seed and the
        // virtual clock make draws and timing repeatable.
        pf::LocalStore::setDirectory(dir.string());
        pf::LocalStore::resetCache();
        pf::Clock::instance().useVirtual(true);
        pf::seedRandom(3);
        GameManagerLoader::resetForTests();
        app = std::make_shared<Main>();
        AppSettings::USE_MULTI_BOARD_INPUT = false;
    }
    void TearDown() override {
        // The loader's managers are dropped while the application still exists, and only then is
        // the application released.
        GameManagerLoader::resetForTests();
        app.reset();
        pf::Clock::instance().useVirtual(false);
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        // With an error code, remove_all reports a failure instead of throwing, so a leftover
        // directory cannot fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(NotationsOnRoot, DecimalsAndSignsInBothNotations) {
    GameView& view = *app->mGameView;
    GameManagerLoader::load(27, 86, view);  // adding decimals
    auto* m = dynamic_cast<ThirdGradeManager*>(view.mTaskManager);
    ASSERT_NE(m, nullptr);
    for (int decimal : {AppSettings::DECIMAL_LOCALIZATION_COMMA, AppSettings::DECIMAL_LOCALIZATION_DOT}) {
        app->mDecimalLocalization = decimal;
        m->startLevel(86, 0, 0);
        view.setNextTask();
        view.activate(0);
        const double v = m->mNumResult;  // tenths
        // Rounds rather than truncates, because a decimal times ten may land just below the whole
        // number and lose a tenth.
        const int tenths = static_cast<int>(std::lround(v * 10));
        const int whole = tenths / 10, d = tenths % 10;
        // Splits the tenths into signs: 12.3 gives 123, then 1, 2, 3 with two signs before the
        // decimal sign, while 4.5 gives 4, 5 with one. A result of 100 or more would not fit this
        // split.
        AnswerArray a = whole >= 10 ? reply({whole / 10, whole % 10, d}, 0, 2) : reply({whole, d}, 0, 1);
        AnswerArray minus = a;
        minus[7] = 1;
        EXPECT_FALSE(m->step4ProcessAnswer(minus));
        // The right reply has to come last, because the check below looks for the green glyphs of
        // an accepted answer.
        EXPECT_TRUE(m->step4ProcessAnswer(a)) << v;
        const Operand& shown = *m->mNativeTaskRenderer->mResult;
        // Without this flag the loop would pass silently on a row that draws no decimal sign.
        bool sawDecimalSign = false;
        for (int code : shown.drawnCodes())
            if (code == Operand::COMMA_GREEN) {
                sawDecimalSign = true;
                // The drawn code is the same in both notations; only the glyph name looked up for
                // it changes.
                EXPECT_STREQ(shown.glyphName(code),
                             decimal == AppSettings::DECIMAL_LOCALIZATION_COMMA ? "ImgCommaGreen" : "ImgDotGreen");
            }
        EXPECT_TRUE(sawDecimalSign);
    }
    GameManagerLoader::load(25, 62, view);  // tables to 10
    auto* t = dynamic_cast<ThirdGradeManager*>(view.mTaskManager);
    ASSERT_EQ(t, m);  // one instance for every mode of the family
    t->startLevel(62, 0, 2);
    view.setNextTask();
    for (int signs : {AppSettings::LOCALIZATION_US, AppSettings::LOCALIZATION_EU}) {
        // No new task is drawn after the switch, so the glyph name must follow the setting at the
        // moment it is asked for.
        app->mMathLocalization = signs;
        EXPECT_STREQ(t->mNativeTaskRenderer->mOperator->glyphName(Operand::MULTIPLY),
                     signs == AppSettings::LOCALIZATION_US ? "ImgMultiplyEN" : "ImgMultiply");
    }
}

// The three-operand and generic decimal rows, and a signed answer, in both decimal
// notations: the reply carries the decimal sign's place, so comma and point read
// alike; only the drawn glyph follows the notation.
TEST_F(NotationsOnRoot, ThreeDecimalsAndGenericDecimalsInBothNotations) {
    GameView& view = *app->mGameView;
    struct Case {
        int gameType, mode;
    } cases[] = {{27, 88}, {37, 150}};
    for (const Case& c : cases) {
        GameManagerLoader::load(c.gameType, c.mode, view);
        for (int decimal : {AppSettings::DECIMAL_LOCALIZATION_COMMA, AppSettings::DECIMAL_LOCALIZATION_DOT}) {
            app->mDecimalLocalization = decimal;
            view.mTaskManager->step2Start(c.mode, 0);
            view.activate(0);
            // The two modes belong to different manager classes, so the right value is taken
            // through the common interface instead of from a class's own fields.
            const nlohmann::json expected = view.mTaskManager->expectedAnswer();
            const double v = expected["value"].get<double>();
            // Every answer is written with two decimals. 6.6 becomes 660 and then 6,60, which also
            // shows that a trailing zero is accepted.
            const long long hundredths = std::llround(v * 100);
            std::string digits = std::to_string(hundredths);
            while (digits.size() < 3) digits = "0" + digits;
            // The last two digits are the decimals. The padding to three digits leaves at least
            // one sign before them: 0.05 becomes 005, read as 0,05.
            const int comma = int(digits.size()) - 2;
            AnswerArray right{0, -1, -1, -1, -1, -1, -1, 0, comma};
            for (size_t i = 0; i < digits.size(); ++i) right[i + 1] = digits[i] - '0';
            // Two near misses made from the right reply: one with a minus, one without the decimal
            // sign, which turns 6,60 into 660.
            AnswerArray minus = right, noComma = right;
            minus[7] = 1;
            noComma[8] = -1;
            EXPECT_FALSE(view.mTaskManager->step4ProcessAnswer(minus)) << c.mode;
            EXPECT_FALSE(view.mTaskManager->step4ProcessAnswer(noComma)) << c.mode;
            EXPECT_TRUE(view.mTaskManager->step4ProcessAnswer(right)) << c.mode << " " << v;
            const char* want = decimal == AppSettings::DECIMAL_LOCALIZATION_COMMA ? "ImgCommaGreen" : "ImgDotGreen";
            const Operand* shown = nullptr;
            // Each manager class reaches its answer item in its own way, so the class decides
            // where to look. An unexpected class leaves the pointer null, and the assertion below
            // stops the test before it is used.
            if (auto* three = dynamic_cast<ThreeOperandsManager*>(view.mTaskManager))
                shown = three->mNativeTaskRenderer->mResult.get();
            else if (auto* generic = dynamic_cast<ThreeNumbersManager*>(view.mTaskManager))
                shown = generic->mNativeTaskRenderer->slotDisplay();
            ASSERT_NE(shown, nullptr);
            bool sawDecimalSign = false;
            for (int code : shown->drawnCodes())
                if (code == Operand::COMMA_GREEN) {
                    sawDecimalSign = true;
                    EXPECT_STREQ(shown->glyphName(code), want);
                }
            EXPECT_TRUE(sawDecimalSign) << c.mode;
        }
    }
}

}  // namespace

namespace {

// Game types 3 and 40 have no manager: their topics never start the one installed before.
TEST_F(NotationsOnRoot, ATopicWithoutATaskManagerIsNotLaunched) {
    GameView& view = *app->mGameView;
    // Installs a working manager first, since the test is about whether a topic without one would
    // start it again by mistake.
    GameManagerLoader::load(17, 7, view);
    auto* kindergarten = dynamic_cast<KindergartenManager*>(view.mTaskManager);
    ASSERT_NE(kindergarten, nullptr);
    // These settings are static and outlive the test, so they are put back at the end. Only EXPECT
    // checks stand in between: they let the test run on after a failure, so the restoring lines
    // are still reached.
    const int savedType = AppSettings::ACTIVE_GAME_TYPE, savedMode = AppSettings::GAME_MODE;
    AppSettings::ACTIVE_GAME_TYPE = 40;
    AppSettings::GAME_MODE = 178;
    app->mMainView->launch(0);
    EXPECT_NE(app->mCurrentView, Main::VIEW_GAME);
    // The installed manager must not have taken over the new mode, which would mean it had been
    // started for a topic that is not its own.
    EXPECT_NE(kindergarten->mConfigTaskMode, 178);
    AppSettings::ACTIVE_GAME_TYPE = savedType;
    AppSettings::GAME_MODE = savedMode;
}

}  // namespace
