/*
 * Builds the root of the display tree and runs the whole start-up in its constructor. The
 * configuration comes first because later steps read the settings it writes; then the engine and
 * sounds, the background pictures, the views in order of depth, the layout and the first active
 * screen. After that the class works from stage events: a resize recomputes scale and offsets and
 * passes them on to the views, a loss of focus leaves the game or stops scrolling, and a key
 * writes a screenshot. AppSettings holds plain pointers to this object and its configuration,
 * which the destructor takes back.
 */
#include "Main.h"

#include <cstdio>
#include <filesystem>

#include "AppConfig.h"
#include "AppSettings.h"
#include "platform/Image.h"
#include "platform/System.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/MyStats.h"

#include "utils/SoundManager.h"
#include "views/GameView.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/SelectionView.h"

// Construction point of the drag-and-drop screen: it joins the start-up once it is built.
#if __has_include("views/DragAndDropTaskView.h")
#include "views/DragAndDropTaskView.h"
#define INKSUMS_HAVE_DRAG_AND_DROP_VIEW 1
#endif

namespace {
// The pointer lives in a function-local static, so it is null until set, and the setter and the
// constructor reach the same variable through the returned reference.
Main::ConfigFactory& configFactory() {
    static Main::ConfigFactory factory = nullptr;
    return factory;
}
}  // namespace

// The constructor reads the factory once, so a call has an effect only on roots made after it. The
// game program therefore calls it before the window opens.
void Main::setConfigFactory(ConfigFactory factory) { configFactory() = factory; }

bool Main::dragAndDropScreenBuilt() {
#ifdef INKSUMS_HAVE_DRAG_AND_DROP_VIEW
    return true;
#else
    return false;
#endif
}

// ------------------------------------------------------------ pure rules

Main::Letterbox Main::computeLetterbox(double screenWidth, double screenHeight) {
    // Takes the smaller of the two scales so that the whole 1280 x 800 area fits, and centres it
    // along the other axis. A 1280 x 960 screen gives 1 by width and 1.2 by height: the scale
    // stays 1 and yOffset is (960 - 800) / 2 = 80. A 2560 x 800 screen gives 2 and 1: the scale
    // becomes 1 and xOffset is 640.
    Letterbox lb{screenWidth / GAME_WIDTH, 0, 0};
    double h = screenHeight / GAME_HEIGHT;
    if (h < lb.scale) {
        lb.scale = h;
        lb.xOffset = (screenWidth - GAME_WIDTH * lb.scale) / 2;
    } else {
        lb.yOffset = (screenHeight - GAME_HEIGHT * lb.scale) / 2;
    }
    return lb;
}

std::pair<int, int> Main::languageDefaults(const std::string& code) {
    // The two values are independent: "de" gives {2, 2}, "fr" gives {1, 2} and "en" gives {1, 1}.
    // A code with a region, such as "de-DE", matches nothing and also gives {1, 1}.
    int math = 1, decimal = 1;
    if (code == "de" || code == "ru") math = 2;
    static const char* const commaLanguages[] = {"de", "ru", "cs", "es", "fr", "it", "nl",
                                                  "pl", "pt", "tr", "sv", "da", "nb"};
    for (const char* c : commaLanguages)
        if (code == c) decimal = 2;
    return {math, decimal};
}

std::pair<int, int> Main::screenshotSize(int screenWidth, int screenHeight) {
    // Three screen sizes map to larger pictures of nearly the same shape; any other size is
    // returned unchanged, zero included.
    if (screenWidth == 1280 && screenHeight == 960) return {2732, 2048};
    if (screenWidth == 1422 && screenHeight == 800) return {2208, 1242};
    if (screenWidth == 1731 && screenHeight == 800) return {2688, 1242};
    return {screenWidth, screenHeight};
}

std::string Main::nextScreenshotPath() const {
    std::string folder = AppSettings::SCREEN_SHOT_PATH;
    // The separator is added only where it is missing; an empty folder stays empty and gives a
    // relative name such as "screen1.png".
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + "screen" + std::to_string(mScreenShotCounter) + ".png";
}

// ------------------------------------------------------------ start-up

Main::Main() {
    // 1-2: the root is reachable, and the build's configuration is applied before anything reads it.
    AppSettings::mApp = this;
    // Both an unset factory and a factory that returns null lead to the build's own AppConfig, so
    // mConfig is set from here on.
    if (configFactory()) mConfig = configFactory()();
    if (!mConfig) mConfig = std::make_unique<AppConfig>();
    // These are plain pointers and mConfig stays the owner. They are set before config() runs, so
    // code called from there can already use them.
    AppSettings::mCurrentAppConfig = mConfig.get();
    AppSettings::mAppConfig1 = mConfig.get();
    mConfig->config();
    AssetFactory::registerFonts();

    pf::Stage& stage = pf::Stage::instance();
    // 3-5
    stage.color = AppSettings::PROMO_IMAGE_MODE ? AppSettings::PROMO_IMAGE_BG_COLOR : AppSettings::DESIGN_MAIN_BG_COLOR;
    // This must agree with the choice in activateFirstView(), which tests the same setting.
    mCurrentView = AppSettings::BUNDLE_MODE ? VIEW_SELECTION : VIEW_MAIN;
    stage.frameRate = 60;
    mOnResize.set([this](pf::Event& e) { onStageResize(e); });
    stage.addEventListener(pf::Event::RESIZE, mOnResize);

    // 6-7
    auto [math, decimal] = languageDefaults(pf::sys::languageCode());
    mMathLocalization = math;
    mDecimalLocalization = decimal;
    // In promo image mode no listener is registered, so losing focus changes nothing on the
    // screen.
    if (!AppSettings::PROMO_IMAGE_MODE) {
        mOnDeactivate.set([this](pf::Event& e) { appDeactivate(e); });
        stage.addEventListener(pf::Event::DEACTIVATE, mOnDeactivate);
    }

    // 8: stored notations override the language defaults.
    mGameEngine = std::make_shared<GameEngine>(this);
    mSoundManager = std::make_shared<SoundManager>();

    // 9-10
    addBackgroundLayers();
    // The views come after the background layers because children added later are drawn on top.
    buildViews();

    // 11
    mMainView->addStats();

    // 12-14
    setScalingAndPosition();
    // The layout is already done here, so the first screen opens with its final scale and offsets.
    activateFirstView();
    if (!AppSettings::IS_IOS) loadVC();

    // 15
    if (AppSettings::ENABLE_SCREEN_SHOTS) {
        // The cast holds because this listener is registered for KEY_DOWN alone, whose events are
        // keyboard events.
        mOnKey.set([this](pf::Event& e) { saveFrame(static_cast<pf::KeyboardEvent&>(e)); });
        stage.addEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
    }
}

Main::~Main() {
    // Each pointer is cleared only if it still refers to this root, so destroying an old root does
    // not disconnect a newer one.
    if (AppSettings::mApp == this) AppSettings::mApp = nullptr;
    if (AppSettings::mCurrentAppConfig == mConfig.get()) AppSettings::mCurrentAppConfig = nullptr;
    if (AppSettings::mAppConfig1 == mConfig.get()) AppSettings::mAppConfig1 = nullptr;
    if (mVCWorker) mVCWorker->terminate();
}

std::shared_ptr<Main> Main::createBare() { return std::shared_ptr<Main>(new Main(BareTag{})); }

// Leaves the fields at their defaults and does not register itself in AppSettings; the views,
// engine and worker stay null.
Main::Main(BareTag) {}

void Main::addBackgroundLayers() {
    auto plain = std::make_shared<pf::BitmapData>(int(AppSettings::DESIGN_BG_IMAGE_WIDTH),
                                                  int(AppSettings::DESIGN_BG_IMAGE_HEIGHT), false,
                                                  0xFF000000u | AppSettings::DESIGN_MAIN_BG_COLOR);
    // The layer starts 300 units left of the game area and 100 above it, so it also reaches into
    // the strips the letterbox leaves at the edges.
    mImgBgColor = std::make_shared<pf::Bitmap>(plain, true);
    mImgBgColor->x = -300;
    mImgBgColor->y = -100;
    mImgBgColor->visible = !AppSettings::DESIGN_USE_CUTOM_BITMAP_BACKGROUND;
    addChild(mImgBgColor);

    if (AppSettings::DESIGN_USE_CUTOM_BITMAP_BACKGROUND && AppSettings::DESIGN_CUSTOM_BITMAP_BACKGROUND) {
        mImgBgCustom = AppSettings::DESIGN_CUSTOM_BITMAP_BACKGROUND;
        mImgBgCustom->smoothing = true;
        mImgBgCustom->x = -300;
        mImgBgCustom->y = -100;
        mImgBgCustom->visible = true;
        addChild(mImgBgCustom);
    }

    mImgBgSky = AppSettings::PROMO_IMAGE_MODE ? AssetFactory::ImgBgPromo() : AssetFactory::ImgBg();
    mImgBgSky->smoothing = true;
    if (AppSettings::DESIGN_ENABLE_COLOR_TRANSFORM_OF_SKY_BG && !AppSettings::PROMO_IMAGE_MODE &&
        mImgBgSky->bitmapData) {
        // Once, over the pixels: not a per-frame transform.
        mImgBgSky->bitmapData->colorTransform(mImgBgSky->bitmapData->rect(), AppSettings::DEISGN_SKY_BG_COLOR_TRANSFORM);
    }
    mImgBgSky->x = -300;
    mImgBgSky->y = -100;
    mImgBgSky->visible = false;
    addChild(mImgBgSky);

    mImgBgBottom = AssetFactory::ImgBgBottom();
    mImgBgBottom->smoothing = true;
    AppSettings::updateColor(mImgBgBottom, AppSettings::DESIGN_BUTTON_COLOR);
    mImgBgBottom->x = -300;
    // The picture begins 20 units above the lower edge of the 800-unit game area.
    mImgBgBottom->y = 780;
    mImgBgBottom->visible = false;
    addChild(mImgBgBottom);
}

void Main::buildViews() {
    // Each view builds itself hidden; the order of depth is the order of construction.
    if (AppSettings::BUNDLE_MODE) {
        // Outside bundle mode mSelectionView stays null, which is why its other users test it or
        // the mode first.
        mSelectionView = std::make_shared<SelectionView>(this);
        addChild(mSelectionView);
    }
    mMainView = std::make_shared<MainView>(this);
    addChild(mMainView);
    mInfoView = std::make_shared<InfoView>(this);
    addChild(mInfoView);
    mGameView = std::make_shared<GameView>(this);
    addChild(mGameView);
#ifdef INKSUMS_HAVE_DRAG_AND_DROP_VIEW
    // The screen needs both: its header present at compile time and the mode switched on at run
    // time. Otherwise the pointer stays null.
    if (AppSettings::ENABLE_DRAG_N_DROP_MODE) {
        mDragAndDropView = std::make_shared<DragAndDropTaskView>(this);
        addChild(mDragAndDropView);
    }
#endif
}

void Main::activateFirstView() {
    if (AppSettings::BUNDLE_MODE) {
        // The stored app is selected before the screen is activated, so that it opens on that app.
        if (AppSettings::MULTI_APP_BUNDLE) mSelectionView->switchToApp(mGameEngine->getSelectedApp());
        mSelectionView->activate();
    } else {
        mMainView->activate();
    }
}

// ------------------------------------------------------------ letterbox

void Main::setScalingAndPosition() {
    // The sizes are read afresh on each call, so a resize needs no data from its event. The fields
    // are stored before the views are told, so updateOffset() can rely on the new values.
    Letterbox lb = computeLetterbox(pf::sys::fullScreenWidth(), pf::sys::fullScreenHeight());
    mScale = lb.scale;
    mXOffset = lb.xOffset;
    mYOffset = lb.yOffset;
    x = float(mXOffset);
    y = float(mYOffset);
    scaleX = scaleY = float(mScale);

    // The level menu keeps fixed positions; the others re-anchor their edge controls.
    if (mSelectionView) mSelectionView->updateOffset();
    // The resize listener is registered before the views are built, hence the null tests.
    if (mInfoView) mInfoView->updateOffset();
    if (mGameView) mGameView->updateOffset();
#ifdef INKSUMS_HAVE_DRAG_AND_DROP_VIEW
    if (mDragAndDropView && AppSettings::ENABLE_DRAG_N_DROP_MODE) mDragAndDropView->updateOffset();
#endif
}

void Main::onStageResize(pf::Event&) { setScalingAndPosition(); }

// ------------------------------------------------------------ recogniser

void Main::loadVC() {
    AppSettings::loadVC();
    if (mGameView) mGameView->setupWorker();
    // A recogniser that does not start leaves the boards with no answers: stand in for it.
    if (mGameView && (!mVCWorker || !mVCWorker->running()) && AppSettings::RECOGNISER_AVAILABLE) {
        std::fprintf(stderr, "InkSums: the recogniser worker did not start; handwriting will not be recognised\n");
        // With the flag cleared, a later call does not enter this branch again unless the flag is
        // set anew.
        AppSettings::RECOGNISER_AVAILABLE = false;
        AppSettings::registerUnavailableRecogniserWorker();
        mVCWorker = pf::Worker::create(AppSettings::UNAVAILABLE_RECOGNISER_ENTRY, {});
        // The game view is set up a second time because the worker it was first set up with has
        // just been replaced.
        mGameView->setupWorker();
    }
}

// ------------------------------------------------------------ focus and keys

void Main::appDeactivate(pf::Event&) {
    // The game is left only when this setting is on; otherwise it stays open while the application
    // is inactive.
    if (mCurrentView == VIEW_GAME && AppSettings::USE_ZELKOR) {
        if (mGameView) mGameView->goBackToMainMenu();
    } else if (mCurrentView == VIEW_SELECTION && AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING) {
        if (mSelectionView) {
            // A running scroll timer is stopped so that the side bar does not go on scrolling
            // while the application is inactive.
            if (mSelectionView->mScrollUpTimer && mSelectionView->mScrollUpTimer->running())
                mSelectionView->mScrollUpTimer->stop();
            if (mSelectionView->mScrollDownTimer && mSelectionView->mScrollDownTimer->running())
                mSelectionView->mScrollDownTimer->stop();
        }
    }
}

bool Main::writeScreenshot() {
    const int sw = pf::sys::fullScreenWidth(), sh = pf::sys::fullScreenHeight();
    auto [pw, ph] = screenshotSize(sw, sh);
    // A screen side of zero comes back from screenshotSize() as zero, so this test also keeps the
    // divisions below from dividing by zero.
    if (pw <= 0 || ph <= 0) return false;
    pf::Stage& stage = pf::Stage::instance();
    auto picture = std::make_shared<pf::BitmapData>(pw, ph, false, 0xFF000000u | stage.color);
    // Each axis has its own factor because the shapes differ slightly: 1280 x 960 to 2732 x 2048
    // gives about 2.134 across and 2.133 down.
    pf::Matrix m = pf::Matrix::scaling(float(pw) / float(sw), float(ph) / float(sh));
    picture->draw(stage, &m, nullptr, true);

    const std::string path = nextScreenshotPath();
    std::error_code ec;
    // An error here is not examined, since a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    bool ok = pf::writePng(*picture, path);
    if (!ok) std::fprintf(stderr, "InkSums: screenshot \"%s\" could not be written\n", path.c_str());
    // The number advances after a failed write too, so each attempt in a run has its own name.
    ++mScreenShotCounter;
    return ok;
}

void Main::saveFrame(pf::KeyboardEvent& event) {
    if (event.keyCode != pf::Keys::S) return;
    writeScreenshot();
}
