// The menus built by the real root object on a fresh store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Store.h"
#include "utils/GameEngine.h"
#include "utils/StartGameButton.h"
#include "views/ButtonLockManager.h"
#include "views/GameTypeSelectionDialog.h"
#include "views/InfoView.h"
#include "views/LocalizationButton.h"
#include "views/MainView.h"
#include "views/SelectionView.h"

namespace fs = std::filesystem;

namespace {

// Builds a whole Main for each test on an empty folder of its own. The tests then call the click
// handlers and the engine directly and read the resulting state from the views' members.
class MenusTest : public ::testing::Test {
protected:
    fs::path dir;
    std::shared_ptr<Main> app;

    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // folder. Clearing it first removes what an earlier process with the same id may have
        // left.
        dir = fs::temp_directory_path() /
              ("inksums-menus-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The store is pointed at the empty folder and its cache dropped before Main is built, so
        // that nothing from a previous test reaches the new root object.
        pf::LocalStore::setDirectory(dir.string());
        pf::LocalStore::resetCache();
        app = std::make_shared<Main>();
        // A debugger build's random stars and star on return would change the rows under test.
        AppSettings::GENERATE_RANDOM_PROGRESS = false;
        AppSettings::INCREMENT_PROGRESS_ON_RETURN_TO_MAIN = false;
    }
    void TearDown() override {
        // Main goes first, while the store still points at the test's folder, so anything it
        // writes on the way out stays there. The cache and the directory are reset after that.
        app.reset();
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        // With an error code, a folder that cannot be deleted does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    SelectionView& selection() { return *app->mSelectionView; }
    MainView& menu() { return *app->mMainView; }
    GameEngine& engine() { return *app->mGameEngine; }

    // Chooses topic line `line` in the trainer, as the dialog's button does.
    void openTrainer(int line) {
        // The dialog has to be opened for the line first, because onModeClick is given only the
        // mode. Mode 1 is the trainer and leads to the first of the line's seven suffixes.
        selection().showGameTypeSelectionDialog(line);
        selection().mGameTypeSelectionDialog->onModeClick(1);
    }
    // Completes the level once per star wanted; 0 leaves it untouched. The totals below count on
    // three completions of one level giving three stars.
    void giveStars(int level, int stars) {
        for (int i = 0; i < stars; ++i) engine().levelCompleted(level);
    }
    // A level counts as open when its button is visible. The star level has a container of its own
    // outside the array, hence the separate case.
    bool shownOpen(int level) {
        auto& b = level == MainView::STAR_LEVEL_INDEX ? menu().mBtn_Star_1_Container : menu().mBtnContainer[size_t(level)];
        return b->mButton->visible;
    }
};

TEST_F(MenusTest, SixTopicLinesMakeACentredColumn) {
    auto& c = *selection().mButtonsContainer;
    ASSERT_EQ(selection().mNumberOfButtons, 6);
    const float ys[] = {0, 84, 168, 252, 336, 420};
    for (int n = 1; n <= 6; ++n) EXPECT_FLOAT_EQ(selection().mBtn[size_t(n)]->y, ys[n - 1]) << n;
    // The last line starts at 420 and the extent is 494, so a line is 74 high. Centred on 1280 x
    // 800 that gives x = (1280 - 1004) / 2 = 138 and y = (800 - 494) / 2 = 153.
    auto extent = selection().linesExtent();
    EXPECT_FLOAT_EQ(extent.width, 1004);
    EXPECT_FLOAT_EQ(extent.height, 494);
    EXPECT_FLOAT_EQ(c.x, 138);
    EXPECT_FLOAT_EQ(c.y, 153);
    // Line k sums its seven suffixes 4k-3, 4k-2, 4k-1, 4k, 4k+99, 4k+100, 4k+200.
    EXPECT_EQ(selection().mButtonStorageSuffixes[2], (std::array<int, 7>{5, 6, 7, 8, 107, 108, 208}));
}

TEST_F(MenusTest, StarTotalsReadDashesUntilTheFirstActivation) {
    // A second view on the same Main, not yet activated, so its labels still hold their initial
    // text. The star earned below shows up once activate() has run.
    SelectionView fresh(app.get());
    EXPECT_EQ(fresh.mStarStats[1]->text(), "---");
    openTrainer(1);
    engine().levelCompleted(0);
    fresh.activate();
    EXPECT_EQ(fresh.mStarStats[1]->text(), "1");
    EXPECT_EQ(fresh.mStarStats[21]->text(), "1");
    EXPECT_EQ(fresh.mStarStats[2]->text(), "0");
}

TEST_F(MenusTest, DialogOffersTrainerZelkorAndBrivane) {
    selection().activate();
    selection().showGameTypeSelectionDialog(1);
    auto& d = *selection().mGameTypeSelectionDialog;
    std::vector<std::string> shown;
    // Names are gathered in array order, so the comparison checks the order of the buttons as well
    // as which of them are shown.
    for (auto& b : d.mModeButtons)
        if (b->visible) shown.push_back(b->name);
    EXPECT_EQ(shown, (std::vector<std::string>{"mBtn0Trainer", "mBtn1Zelkor", "mBtn5Brivane"}));
    // The line's button is disabled while the dialog is up, and closing must enable it again or
    // the topic could not be chosen a second time.
    EXPECT_FALSE(selection().mBtn[1]->enabled);
    selection().closeGameTypeSelectionDialog();
    EXPECT_TRUE(selection().mBtn[1]->enabled);
    EXPECT_FALSE(d.visible);
}

TEST_F(MenusTest, ChoosingAModeOpensTheLevelMenuOnThatSuffix) {
    selection().activate();
    openTrainer(2);
    EXPECT_EQ(AppSettings::GAME_STORAGE_SUFFIX, 5);
    EXPECT_TRUE(AppSettings::USE_MATH_TRAINER);
    EXPECT_EQ(app->mCurrentView, Main::VIEW_MAIN);
    EXPECT_FALSE(selection().visible);
    EXPECT_TRUE(menu().visible);
    // In bundle mode the first cell is the way back and there is no level 14.
    EXPECT_EQ(menu().mBtn[13], nullptr);
    ASSERT_NE(menu().mBtn_BackToSelection, nullptr);
}

TEST_F(MenusTest, LevelsOpenOneAfterAnother) {
    openTrainer(1);
    EXPECT_TRUE(shownOpen(0));
    EXPECT_FALSE(shownOpen(1));
    giveStars(0, 1);
    EXPECT_TRUE(shownOpen(1));
    EXPECT_FALSE(shownOpen(2));
    // The star picture follows the count: mStars_1 after one completion, mStars_0 on a level that
    // is open but not yet solved.
    EXPECT_TRUE(menu().mBtnContainer[0]->mStars_1->visible);
    EXPECT_TRUE(menu().mBtnContainer[1]->mStars_0->visible);
}

TEST_F(MenusTest, StarLevelNeedsItsPredecessorAndThirtyTwoStars) {
    openTrainer(1);
    auto& star = *menu().mBtn_Star_1_Container;
    // 31 stars without level 13 (index 12): closed, no count.
    for (int level = 0; level < 10; ++level) giveStars(level, 3);
    // Ten levels with three stars and one with a single star make 31.
    giveStars(10, 1);
    ASSERT_EQ(engine().getTotalNumberOfStars(), 31);
    EXPECT_FALSE(shownOpen(MainView::STAR_LEVEL_INDEX));
    EXPECT_FALSE(star.mStarStats->visible);
    // Level 13 starred takes the total to 32: the star level opens with its empty face.
    giveStars(11, 0);
    // The engine is called directly, so the level can be completed although the menu has not
    // opened it. Index 11 still has no star: the star level asks for its direct predecessor and
    // the total, not for an unbroken row.
    engine().levelCompleted(12);
    ASSERT_EQ(engine().getTotalNumberOfStars(), 32);
    EXPECT_TRUE(shownOpen(MainView::STAR_LEVEL_INDEX));
    EXPECT_FALSE(star.mStarStats->visible);
    EXPECT_EQ(star.mButton->upState, star.mStarBtnNotCompleted);
    engine().levelCompleted(MainView::STAR_LEVEL_INDEX);
    EXPECT_EQ(star.mButton->upState, star.mStarBtnCompleted);
}

// The total is 31 as in the test above, but here the last star belongs to index 12. With the
// predecessor solved, only the total is missing, and that is when the count appears.
TEST_F(MenusTest, StarLevelShowsTheCountWhileTheTotalIsShort) {
    openTrainer(1);
    auto& star = *menu().mBtn_Star_1_Container;
    for (int level = 0; level < 10; ++level) giveStars(level, 3);
    engine().levelCompleted(12);  // 31
    ASSERT_EQ(engine().getTotalNumberOfStars(), 31);
    EXPECT_FALSE(shownOpen(MainView::STAR_LEVEL_INDEX));
    EXPECT_TRUE(star.mStarStats->visible);
    EXPECT_EQ(star.mStarStats->text(), "31 / 32");
}

TEST_F(MenusTest, RangeChoiceIsStoredAtOnceAndMovesTheHighlight) {
    openTrainer(1);
    auto& bar = *menu().mButtonLockManager;
    // The flush count stands for writes to the store: choosing the active range again must leave
    // it alone, and a real change must raise it by exactly one.
    int writes = engine().progressStore()->flushCount();
    bar.processRangeButtonClick(engine().getGameTaskRange());  // the chosen one: nothing
    EXPECT_EQ(engine().progressStore()->flushCount(), writes);
    // Picks a range that is sure to differ from the current one: 2 if that is 1, otherwise 1.
    int other = engine().getGameTaskRange() == 1 ? 2 : 1;
    bar.processRangeButtonClick(other);
    EXPECT_EQ(engine().getGameTaskRange(), other);
    EXPECT_EQ(engine().progressStore()->flushCount(), writes + 1);
    EXPECT_TRUE(bar.mTaskRangeButtons[size_t(other)]->mIsActive);
}

TEST_F(MenusTest, BarRowsFollowTheOfferedButtons) {
    auto& bar = *menu().mButtonLockManager;
    // The first flag withholds range 0, so range 1 moves up into the first slot at x = 140. With
    // the range row shown, the task types sit in the row below at y = 700; with it hidden they
    // move up to 600.
    AppSettings::setRanges(false, true, true, true, true, true);
    AppSettings::HIDE_TASK_RANGE_BUTTONS = false;
    AppSettings::setTaskTypes(true, true);
    bar.updateButtons();
    EXPECT_FALSE(bar.mTaskRangeButtons[0]->visible);
    EXPECT_FLOAT_EQ(bar.mTaskRangeButtons[1]->x, 140);
    EXPECT_FLOAT_EQ(bar.mTaskRangeButtons[1]->y, 600);
    EXPECT_FLOAT_EQ(bar.mTaskTypeButtons[0]->y, 700);
    EXPECT_FALSE(bar.mTaskTypeButtons[2]->visible);
    AppSettings::HIDE_TASK_RANGE_BUTTONS = true;
    bar.updateButtons();
    EXPECT_FLOAT_EQ(bar.mTaskTypeButtons[0]->y, 600);
    // The flag is static and would otherwise carry over into later tests of the same process.
    AppSettings::HIDE_TASK_RANGE_BUTTONS = false;
}

TEST_F(MenusTest, ResetClearsOnlyTheCurrentTopicAndMode) {
    openTrainer(1);
    giveStars(0, 2);
    openTrainer(2);  // another suffix
    giveStars(0, 1);
    openTrainer(1);
    // Guards the rest of the test: without progress the reset button would be hidden from the
    // start.
    ASSERT_TRUE(engine().hasGameProgress());
    menu().onInfoButtonClick();
    auto& info = *app->mInfoView;
    EXPECT_TRUE(info.mBtnReset->visible);
    info.onResetButtonClick();
    EXPECT_FALSE(info.mBtnReset->visible);
    EXPECT_FALSE(engine().hasGameProgress());
    EXPECT_EQ(engine().getTotalNumberOfStarsBundle(5), 1);
    info.onBackButtonClick();
    // No switch offered and no progress: no information button.
    EXPECT_FALSE(menu().mBtn_Info->visible);
}

TEST_F(MenusTest, NotationSwitchFlipsAndStoresTheSetting) {
    auto& info = *app->mInfoView;
    // Set before activate(), so that the screen is laid out with this switch offered; the notation
    // switch for maths stays hidden.
    AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW = true;
    info.activate();
    EXPECT_FALSE(info.mBtnMathLocalization->visible);
    EXPECT_FLOAT_EQ(info.mBtnDecimalLocalization->y, 448);
    int before = app->mDecimalLocalization;
    info.onBtnDecimalLocalizationClick();
    EXPECT_NE(app->mDecimalLocalization, before);
    // The click itself must update the stored value, without waiting for the screen to be left.
    EXPECT_EQ(engine().settingsStore()->data["decimalLocalization"], app->mDecimalLocalization);
    info.onBtnDecimalLocalizationClick();
    EXPECT_EQ(app->mDecimalLocalization, before);
    info.deactivate();
    AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW = false;
}

TEST_F(MenusTest, ATwentyFirstLineIsIgnored) {
    auto& s = selection();
    // Fills the view from its six configured lines up to the limit of twenty.
    for (int i = s.mNumberOfButtons; i < 20; ++i) s.addDialogButtonNextLine("x", 1, 2, 3, 4);
    ASSERT_EQ(s.mNumberOfButtons, 20);
    testing::internal::CaptureStderr();
    s.addDialogButtonNextLine("one too many", 90, 91, 92, 93);
    // A second surplus line must be turned away just like the first. The child count below shows
    // that neither left a button behind in the container.
    s.addDialogButtonNextLine("and another", 90, 91, 92, 93);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.mNumberOfButtons, 20);
    EXPECT_EQ(s.mButtonsContainer->numChildren(), 20);
    EXPECT_NE(err.find("ignored"), std::string::npos);
}

}  // namespace
