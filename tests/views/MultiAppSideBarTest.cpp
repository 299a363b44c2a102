// The side bar of a bundle of several apps, which this build's own
// configuration does not show: built here on a bundle of three apps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "utils/GameEngine.h"
#include "views/BitmapButton.h"
#include "views/SelectionView.h"

namespace fs = std::filesystem;

namespace {

// Turns the static settings into a bundle of three apps after Main exists. The selection view
// under test is therefore built by each test itself, once the bundle is in place, and not taken
// from Main.
class MultiAppSideBarTest : public ::testing::Test {
protected:
    fs::path dir;
    std::shared_ptr<Main> app;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("inksums-sidebar-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pf::LocalStore::setDirectory(dir.string());
        pf::LocalStore::resetCache();
        // From here on time moves only when a test advances it, which makes the scroll timers
        // exact. It is switched before Main is built, so that both run on the same clock.
        pf::Clock::instance().useVirtual(true);
        app = std::make_shared<Main>();
        // A bundle of apps 1, 2 and 3 sharing this build's configuration object.
        AppSettings::enableMultiAppBundle("One", 35, -20, 0, true);
        AppSettings::enableAdditionalApp(2, "Two", 35, -20, 0);
        AppSettings::enableAdditionalApp(3, "Three", 35, -20, 0);
        // Apps 2 and 3 share the configuration of app 1, which is why the tests find the same six
        // topic lines after a switch.
        AppSettings::mAppConfig2 = AppSettings::mAppConfig1;
        AppSettings::mAppConfig3 = AppSettings::mAppConfig1;
        AppSettings::MULTI_APP_CURRENT_APP = 1;
    }
    // These settings are static and outlive the fixture, so the bundle is undone by hand;
    // otherwise later tests in the process would see three apps.
    void TearDown() override {
        AppSettings::MULTI_APP_BUNDLE = false;
        AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING = false;
        AppSettings::APP2_ENABLED = AppSettings::APP3_ENABLED = false;
        AppSettings::mAppConfig2 = AppSettings::mAppConfig3 = nullptr;
        AppSettings::MULTI_APP_CURRENT_APP = 1;
        AppSettings::SHARED_OBJECT_NAME = "appData";
        app.reset();
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        pf::Clock::instance().useVirtual(false);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The caller owns the view. As a local of the test body it is destroyed before TearDown
    // releases the Main it was given.
    std::unique_ptr<SelectionView> build() { return std::make_unique<SelectionView>(app.get()); }
    // Advances 1 ms at a time and runs the due timers after each step, so a repeating timer gets
    // its turn at each period: runFor(70) passes five periods of 14 ms. A fraction of a
    // millisecond is dropped.
    static void runFor(double ms) {
        for (int t = 0; t < int(ms); ++t) {
            pf::Clock::instance().advance(1);
            pf::Clock::instance().runDueTimers();
        }
    }
    static pf::MouseEvent pointer(const char* type, float stageY) {
        pf::MouseEvent e(type, true);
        e.stageY = stageY;
        return e;
    }
};

TEST_F(MultiAppSideBarTest, OneButtonPerOfferedAppDownTheColumn) {
    auto view = build();
    ASSERT_TRUE(view->mAppBundleButton[1] && view->mAppBundleButton[2] && view->mAppBundleButton[3]);
    // The array is indexed by app number, with no button for an app that is not offered.
    EXPECT_FALSE(view->mAppBundleButton[4]);
    // Each next button at the previous one's measured height plus the margin of -2.
    float step = view->mAppBundleButton[2]->y - view->mAppBundleButton[1]->y;
    EXPECT_FLOAT_EQ(step, view->mAppBundleButton[1]->height() - 2);
    EXPECT_TRUE(view->mAppBundleButton[1]->mIsActive);
    EXPECT_FLOAT_EQ(view->mScrollMaxY, 400);
}

TEST_F(MultiAppSideBarTest, SwitchingAppsStoresTheChoiceAndOpensItsStore) {
    auto view = build();
    view->onAppButtonClick(3);
    EXPECT_EQ(AppSettings::MULTI_APP_CURRENT_APP, 3);
    // App 1 keeps the plain name "appData"; app 3 has its number appended, so each opens a store
    // of its own.
    EXPECT_EQ(AppSettings::SHARED_OBJECT_NAME, "appData3");
    EXPECT_EQ(app->mGameEngine->getSelectedApp(), 3);
    EXPECT_EQ(view->mNumberOfButtons, 6);
    EXPECT_TRUE(view->mAppBundleButton[3]->mIsActive);
    EXPECT_FALSE(view->mAppBundleButton[1]->mIsActive);
    // The app shown: nothing happens.
    int writes = app->mGameEngine->settingsStore()->flushCount();
    view->onAppButtonClick(3);
    EXPECT_EQ(app->mGameEngine->settingsStore()->flushCount(), writes);
}

TEST_F(MultiAppSideBarTest, AStoredAppThatIsNotOfferedFallsBackToAppOne) {
    // App 9 is not part of the bundle. The fallback is checked twice: when a view is built with 9
    // in the store, and when a switch to 9 is asked for directly.
    app->mGameEngine->setSelectedApp(9);
    auto view = build();
    EXPECT_TRUE(view->mAppBundleButton[1]->mIsActive);
    testing::internal::CaptureStderr();
    view->switchToApp(9);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(AppSettings::MULTI_APP_CURRENT_APP, 1);
    EXPECT_EQ(AppSettings::SHARED_OBJECT_NAME, "appData");
    EXPECT_EQ(view->mNumberOfButtons, 6);
}

TEST_F(MultiAppSideBarTest, HoldingAnArrowScrollsEightUnitsPerTickToTheLimit) {
    auto view = build();
    auto& bar = *view->mMultiAppButtonsContainer;
    bar.y = 380;
    view->startScrollDown();  // the up arrow moves the column down
    runFor(14);
    EXPECT_FLOAT_EQ(bar.y, 388);
    // Five more ticks would reach 428, but the column stops at the limit: 388, 396, then 400 in
    // place of 404, where it stays.
    runFor(14 * 5);
    EXPECT_FLOAT_EQ(bar.y, 400);
    // Stopped before the other direction starts, so that only one of the two scrolls moves the
    // column.
    view->stopScrollDown();
    view->startScrollUp();
    runFor(14);
    EXPECT_FLOAT_EQ(bar.y, 392);
    view->stopScrollUp();
}

TEST_F(MultiAppSideBarTest, ADragOfMoreThanTenUnitsSuppressesTheTap) {
    auto view = build();
    // Run first so that the app buttons have click listeners for the drag to take away.
    view->enableInteractivity();
    auto& bar = *view->mMultiAppButtonsContainer;
    // The column moves by as much as the pointer does: pressed at 300 and moved to 310, it goes
    // from 100 to 110.
    bar.y = 100;
    auto down = pointer(pf::MouseEvent::MOUSE_DOWN, 300);
    view->activateTouchScrolling(down);
    auto move = pointer(pf::MouseEvent::MOUSE_MOVE, 310);
    view->touchScrolling(move);
    EXPECT_FLOAT_EQ(bar.y, 110);
    EXPECT_FALSE(view->mTouchScrollActive);  // exactly 10: still a tap
    auto further = pointer(pf::MouseEvent::MOUSE_MOVE, 311);
    view->touchScrolling(further);
    EXPECT_TRUE(view->mTouchScrollActive);
    // Once the drag is recognised the app buttons lose their click listeners, so letting go over
    // one of them does not switch the app.
    EXPECT_FALSE(view->mAppBundleButton[2]->hasEventListener(pf::MouseEvent::CLICK));
    // Released away from the column: any pointer-up on the stage ends the drag.
    pf::MouseEvent up(pf::MouseEvent::MOUSE_UP, true);
    pf::Stage::instance().dispatchEvent(up);
    EXPECT_FALSE(view->mTouchDown);
    // The listeners are expected back by 18 ms after the release, so the clock has to run before
    // they are looked for.
    runFor(18);
    EXPECT_TRUE(view->mAppBundleButton[2]->hasEventListener(pf::MouseEvent::CLICK));
}

TEST_F(MultiAppSideBarTest, RightColumnReachesPastTheVisibleEdge) {
    // Cleared before the view is built, since the column is placed during construction; without
    // scrolling it is centred vertically.
    AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING = false;
    auto view = build();
    auto& bar = *view->mMultiAppButtonsContainer;
    // The right edge lies at 1284, four units past the 1280 of the stage: a column 200 wide would
    // start at x = 1084.
    EXPECT_FLOAT_EQ(bar.x, 1280 + 4 - bar.width());
    EXPECT_FLOAT_EQ(bar.y, (800 - bar.height()) / 2);
}

}  // namespace
