/*
 * Checks the application root in two stages: its size, language and path calculations with at most
 * a bare instance, then complete starts that read and write JSON stores in a temporary directory.
 * The complete starts go through one fixture, whose start() drops the cached stores first, so a
 * new root sees just what lies on disk. Within a test, the files of one start are therefore the
 * input of the next, and emptying the directory is what makes a start a first one. Settings,
 * screen size and language are process-wide, so the fixture sets them before each of its tests and
 * resets them afterwards.
 */
#include "Main.h"

#include <gtest/gtest.h>

#include "AppSettings.h"

namespace {

// The scale is the smaller of width / 1280 and height / 800, and the space left on the other axis
// is split into two equal margins. For 2732 x 2048 the width gives 2.134375, the 800 design units
// then take 1707.5 pixels, and (2048 - 1707.5) / 2 leaves 170.25 above and below.
TEST(MainLetterbox, ScaleAndOffsetsOfTypicalScreens) {
    struct Case {
        double w, h, scale, x, y;
    } cases[] = {
        {1280, 800, 1, 0, 0},  // a tie takes the height branch
        {1422, 800, 1, 71, 0},
        {1280, 960, 1, 0, 80},
        {2732, 2048, 2.134375, 0, 170.25},
        {640, 400, 0.5, 0, 0},
        {2560, 800, 1, 640, 0},
    };
    for (const Case& c : cases) {
        Main::Letterbox lb = Main::computeLetterbox(c.w, c.h);
        EXPECT_DOUBLE_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.xOffset, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.yOffset, c.y) << c.w << "x" << c.h;
    }
}

// Codes match whole and case-sensitively: "de" gives 2 and 2, while "de-AT" and "DE" miss that
// entry and get the fallback 1 and 1. For the same reason "no" gets the fallback although "nb" has
// an entry.
TEST(MainLanguage, NotationDefaultsMatchTheCodeExactly) {
    struct Case {
        const char* code;
        int math, decimal;
    } cases[] = {
        {"de", 2, 2}, {"ru", 2, 2}, {"fr", 1, 2}, {"cs", 1, 2}, {"es", 1, 2}, {"it", 1, 2}, {"nl", 1, 2},
        {"pl", 1, 2}, {"pt", 1, 2}, {"tr", 1, 2}, {"sv", 1, 2}, {"da", 1, 2}, {"nb", 1, 2}, {"en", 1, 1},
        {"ja", 1, 1}, {"", 1, 1},     {"de-AT", 1, 1}, {"DE", 1, 1}, {"no", 1, 1},
    };
    for (const Case& c : cases) {
        auto [math, decimal] = Main::languageDefaults(c.code);
        EXPECT_EQ(math, c.math) << c.code;
        EXPECT_EQ(decimal, c.decimal) << c.code;
    }
}

// Three window sizes are replaced by fixed picture sizes, such as 1422 x 800 by 2208 x 1242. A
// size without a replacement comes back unchanged, as 1920 x 1080 does.
TEST(MainScreenshots, PictureSizesAndNames) {
    struct Case {
        int w, h, pw, ph;
    } cases[] = {
        {1280, 960, 2732, 2048}, {1422, 800, 2208, 1242}, {1731, 800, 2688, 1242},
        {1280, 800, 1280, 800},  {1920, 1080, 1920, 1080},
    };
    for (const Case& c : cases) {
        auto [pw, ph] = Main::screenshotSize(c.w, c.h);
        EXPECT_EQ(pw, c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(ph, c.ph) << c.w << "x" << c.h;
    }
    auto app = Main::createBare();
    // The path is a process-wide setting and this test has no fixture to restore it, so it is kept
    // here and put back at the end.
    std::string saved = AppSettings::SCREEN_SHOT_PATH;
    AppSettings::SCREEN_SHOT_PATH = "/tmp/shots";
    EXPECT_EQ(app->nextScreenshotPath(), "/tmp/shots/screen1.png");
    // Asking for the path does not use up a number, so this second call still says screen1.png.
    // The folder's own trailing slash must not lead to a double one.
    AppSettings::SCREEN_SHOT_PATH = "/tmp/shots/";
    EXPECT_EQ(app->nextScreenshotPath(), "/tmp/shots/screen1.png");
    AppSettings::SCREEN_SHOT_PATH = saved;
}

}  // namespace

// ------------------------------------------------------------ start-up

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppSettingsSnapshot.h"
#include "platform/Store.h"
#include "platform/System.h"
#include "utils/GameEngine.h"
#include "views/GameView.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/SelectionView.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty store directory and a 1280 x 800 screen, at which the letterbox has
// scale 1 and no offsets. Tests that need another screen set it themselves, before start() or
// followed by a new layout call.
class MainStartupTest : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<SavedBuildSettings> saved;

    void SetUp() override {
        saved = std::make_unique<SavedBuildSettings>();
        // The process id and the test name keep test processes that run at the same time out of
        // each other's directories.
        dir = fs::temp_directory_path() /
              ("inksums-main-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        pf::LocalStore::setDirectory(dir.string());
        pf::LocalStore::resetCache();
        pf::sys::setScreenSize(1280, 800);
    }
    void TearDown() override {
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        pf::sys::setLanguageOverride("");
        pf::sys::setScreenSize(0, 0);
        saved.reset();
        // With an error code the deletion reports failure without throwing, so a leftover
        // directory cannot fail a test that has passed.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::shared_ptr<Main> start(const std::string& lang) {
        // Without this reset a second start in the same process could be served from memory, and
        // the tests on stored values would prove nothing about the files. The log output of the
        // start is captured and dropped.
        pf::LocalStore::resetCache();
        pf::sys::setLanguageOverride(lang);
        ::testing::internal::CaptureStderr();
        auto root = std::make_shared<Main>();
        ::testing::internal::GetCapturedStderr();
        return root;
    }
    // Reads the file itself and not the store object, so it shows what has really been written. A
    // missing file yields empty text, on which parse throws, and the test fails.
    nlohmann::json file(const std::string& store) {
        std::ifstream in(dir / (store + ".json"));
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str());
    }
};

TEST_F(MainStartupTest, NotationDefaultsComeFromTheLanguageAndStoredValuesWin) {
    struct Case {
        const char* lang;
        int math, decimal;
    } cases[] = {{"de", 2, 2}, {"ru", 2, 2}, {"fr", 1, 2}, {"en", 1, 1}};
    for (const Case& c : cases) {
        // Emptying the directory makes each round a first start; otherwise the values stored for
        // "de" would still apply to "ru" and "fr". English comes last so that its 1 and 1 remain
        // on disk for the German start after the loop.
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto root = start(c.lang);
        EXPECT_EQ(root->mMathLocalization, c.math) << c.lang;
        EXPECT_EQ(root->mDecimalLocalization, c.decimal) << c.lang;
        EXPECT_EQ(file("appConfig_49")["mathLocalization"], c.math) << c.lang;
    }
    // The stored English values of the last start beat a German system.
    auto root = start("de");
    EXPECT_EQ(root->mMathLocalization, 1);
    EXPECT_EQ(root->mDecimalLocalization, 1);
}

TEST_F(MainStartupTest, FirstStartWritesBothStoresOnceAndASecondStartNothing) {
    {
        // The inner scope destroys this root before the files are read and before the second
        // start, which also lets the test see that mApp is cleared with it.
        auto root = start("en");
        EXPECT_EQ(AppSettings::mApp, root.get());
        EXPECT_TRUE(AppSettings::BUNDLE_MODE);
        EXPECT_EQ(root->mCurrentView, Main::VIEW_SELECTION);
        ASSERT_TRUE(root->mGameEngine);
        // One flush for each store means that all defaults of a first start are gathered into a
        // single write.
        EXPECT_EQ(root->mGameEngine->progressStore()->flushCount(), 1);
        EXPECT_EQ(root->mGameEngine->settingsStore()->flushCount(), 1);
        EXPECT_TRUE(root->mSelectionView && root->mMainView && root->mInfoView && root->mGameView);
        EXPECT_FALSE(root->mDragAndDropView);
        ASSERT_TRUE(root->mVCWorker);
        // The embedded recogniser unpacks and runs.
        EXPECT_TRUE(AppSettings::RECOGNISER_AVAILABLE);
        EXPECT_TRUE(root->mVCWorker->running());
        EXPECT_EQ(AppSettings::COMPRESS_METHOD, "lzma");
    }
    EXPECT_EQ(AppSettings::mApp, nullptr);
    nlohmann::json progress = file("appData_49");
    EXPECT_TRUE(GameEngine::isValidGameProgress(progress["gameProgress"]));
    EXPECT_TRUE(GameEngine::isValidTotalNumberOfStars(progress["totalNumberOfStars"]));
    EXPECT_EQ(progress["gameProgress"][0][0][14][3], 32);
    EXPECT_EQ(file("appConfig_49").size(), 6u);

    auto again = start("en");
    EXPECT_EQ(again->mGameEngine->progressStore()->flushCount(), 0);
    EXPECT_EQ(again->mGameEngine->settingsStore()->flushCount(), 0);
}

TEST_F(MainStartupTest, BackgroundLayersAndLetterbox) {
    pf::sys::setScreenSize(1422, 800);
    auto root = start("en");
    EXPECT_DOUBLE_EQ(root->mScale, 1);
    EXPECT_DOUBLE_EQ(root->mXOffset, 71);
    EXPECT_EQ(root->x, 71);
    EXPECT_EQ(root->y, 0);
    ASSERT_TRUE(root->mImgBgColor && root->mImgBgCustom && root->mImgBgSky && root->mImgBgBottom);
    EXPECT_EQ(root->getChildIndex(root->mImgBgColor.get()), 0);
    EXPECT_EQ(root->getChildIndex(root->mImgBgCustom.get()), 1);
    EXPECT_EQ(root->getChildIndex(root->mImgBgSky.get()), 2);
    EXPECT_EQ(root->getChildIndex(root->mImgBgBottom.get()), 3);
    EXPECT_FALSE(root->mImgBgColor->visible);  // the custom picture replaces it
    EXPECT_TRUE(root->mImgBgCustom->visible);
    EXPECT_FALSE(root->mImgBgSky->visible);
    EXPECT_FALSE(root->mImgBgBottom->visible);
    // The strip starts 300 units left of the canvas. With the layer width of 1880 checked below,
    // it reaches to 1580, which is 300 units past the right edge of the 1280-unit canvas.
    EXPECT_EQ(root->mImgBgBottom->x, -300);
    EXPECT_EQ(root->mImgBgBottom->y, 780);
    EXPECT_EQ(root->mImgBgColor->bitmapData->width(), 1880);
    EXPECT_EQ(root->mImgBgColor->bitmapData->getPixel(5, 5), AppSettings::DESIGN_MAIN_BG_COLOR);
    // Views lie above the layers in their order.
    EXPECT_LT(root->getChildIndex(root->mSelectionView.get()), root->getChildIndex(root->mMainView.get()));
    EXPECT_LT(root->getChildIndex(root->mMainView.get()), root->getChildIndex(root->mInfoView.get()));
    EXPECT_LT(root->getChildIndex(root->mInfoView.get()), root->getChildIndex(root->mGameView.get()));

    pf::sys::setScreenSize(2732, 2048);
    // The running root takes over the changed screen size through this call. Its display
    // properties are compared in single precision, the letterbox values in double.
    root->setScalingAndPosition();
    EXPECT_DOUBLE_EQ(root->mScale, 2.134375);
    EXPECT_DOUBLE_EQ(root->mYOffset, 170.25);
    EXPECT_FLOAT_EQ(root->scaleX, 2.134375f);
    EXPECT_FLOAT_EQ(root->y, 170.25f);
}

// Two conditions must hold together for the view to change: the game view is showing and Zelkor is
// the active mode. The first three calls each lack one of them and leave the view alone; the last
// has both and goes to the main view.
TEST_F(MainStartupTest, FocusLossLeavesOnlyAZelkorGame) {
    auto root = start("en");
    pf::Event e(pf::Event::DEACTIVATE);
    root->mCurrentView = Main::VIEW_MAIN;
    AppSettings::enableZelkor();
    root->appDeactivate(e);
    EXPECT_EQ(root->mCurrentView, Main::VIEW_MAIN);
    root->mCurrentView = Main::VIEW_GAME;
    AppSettings::enableTrainer();
    root->appDeactivate(e);
    EXPECT_EQ(root->mCurrentView, Main::VIEW_GAME);
    AppSettings::enableBrivane();
    root->appDeactivate(e);
    EXPECT_EQ(root->mCurrentView, Main::VIEW_GAME);
    AppSettings::enableZelkor();
    root->appDeactivate(e);
    EXPECT_EQ(root->mCurrentView, Main::VIEW_MAIN);
}

TEST_F(MainStartupTest, ScreenshotsAreNumberedAndAFailedWriteIsReported) {
    auto root = start("en");
    AppSettings::SCREEN_SHOT_PATH = (dir / "shots").string();
    pf::KeyboardEvent other(pf::KeyboardEvent::KEY_DOWN);
    other.keyCode = 'A';
    root->saveFrame(other);
    // The counter holds the number of the next picture, so it starts at 1, and a key other than S
    // leaves it there.
    EXPECT_EQ(root->screenShotCounter(), 1);
    EXPECT_FALSE(fs::exists(dir / "shots" / "screen1.png"));

    pf::KeyboardEvent s(pf::KeyboardEvent::KEY_DOWN);
    s.keyCode = pf::Keys::S;
    root->saveFrame(s);
    root->saveFrame(s);
    EXPECT_EQ(root->screenShotCounter(), 3);  // two written, the third is next
    // The PNG signature, then the IHDR width and height.
    auto pngSize = [&](const char* name) -> std::pair<int, int> {
        std::ifstream png(dir / "shots" / name, std::ios::binary);
        unsigned char h[24] = {};
        png.read(reinterpret_cast<char*>(h), 24);
        // A missing or short file puts the stream into a failed state and gives 0 x 0, which
        // matches none of the expected sizes.
        if (!png || h[1] != 'P') return {0, 0};
        // PNG stores both numbers with the highest byte first, from bytes 16 and 20. A width of
        // 1280 is 0, 0, 5, 0, which gives 5 << 8.
        return {h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19], h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23]};
    };
    EXPECT_EQ(pngSize("screen1.png"), std::make_pair(1280, 800));
    EXPECT_EQ(pngSize("screen2.png"), std::make_pair(1280, 800));
    pf::sys::setScreenSize(1422, 800);
    root->saveFrame(s);
    EXPECT_EQ(pngSize("screen3.png"), std::make_pair(2208, 1242));

    // A folder that cannot be made: a file stands where it would be.
    { std::ofstream(dir / "blocked") << "x"; }
    AppSettings::SCREEN_SHOT_PATH = (dir / "blocked" / "shots").string();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(root->writeScreenshot());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
    // The failed attempt uses up its number as well: three pictures left the counter at 4, and
    // this call moves it to 5.
    EXPECT_EQ(root->screenShotCounter(), 5);
}

}  // namespace
