#pragma once
// The root object: one display container under the stage for the whole run.
// Its construction is the start-up of the game; afterwards it handles resizing,
// the application losing focus and, in a debugger build, the screenshot key.
#include <memory>
#include <string>
#include <utility>

#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Worker.h"
#include "games/IAppConfig.h"

class SelectionView;
class MainView;
class InfoView;
class GameView;
class DragAndDropTaskView;
class GameEngine;
class SoundManager;
class MyStats;
class IAppConfig;

class Main : public pf::Sprite {
public:
    static constexpr double GAME_WIDTH = 1280;
    static constexpr double GAME_HEIGHT = 800;

    static constexpr int VIEW_MAIN = 0;
    static constexpr int VIEW_INFO = 1;
    static constexpr int VIEW_GAME = 2;
    static constexpr int VIEW_SELECTION = 3;
    static constexpr int VIEW_DRAG_N_DROP = 4;

    // Runs the whole start-up. The root is added to the stage by whoever made it
    // (the game program or the scenario runner) right after.
    Main();
    ~Main() override;
    // A root with its fields only and no start-up, for tests of parts that need one.
    static std::shared_ptr<Main> createBare();

    // The configuration the next root creates; none gives this build's own.
    using ConfigFactory = std::unique_ptr<IAppConfig> (*)();
    static void setConfigFactory(ConfigFactory factory);
    // Whether this program holds the drag-and-drop screen.
    static bool dragAndDropScreenBuilt();

    std::shared_ptr<SelectionView> mSelectionView;  // only with BUNDLE_MODE
    std::shared_ptr<MainView> mMainView;
    std::shared_ptr<InfoView> mInfoView;
    std::shared_ptr<GameView> mGameView;
    std::shared_ptr<DragAndDropTaskView> mDragAndDropView;  // only with ENABLE_DRAG_N_DROP_MODE
    std::shared_ptr<GameEngine> mGameEngine;
    std::shared_ptr<SoundManager> mSoundManager;
    std::shared_ptr<MyStats> mStats;

    double mXOffset = 0;
    double mYOffset = 0;
    double mScale = 1;
    int mCurrentView = VIEW_MAIN;
    int mMathLocalization = 1;
    int mDecimalLocalization = 1;
    std::unique_ptr<pf::Worker> mVCWorker;

    pf::BitmapPtr mImgBgColor, mImgBgCustom, mImgBgSky, mImgBgBottom;

    void setScalingAndPosition();
    void loadVC();
    void appDeactivate(pf::Event& event);
    void saveFrame(pf::KeyboardEvent& event);
    void onStageResize(pf::Event& event);
    // Writes the screen as the next screenshot file; false (reported) when it cannot.
    bool writeScreenshot();

    // --- pure rules of the start-up, for tests
    struct Letterbox {
        double scale, xOffset, yOffset;
    };
    static Letterbox computeLetterbox(double screenWidth, double screenHeight);
    // Notation defaults of a system language code (exact match): {math, decimal}.
    static std::pair<int, int> languageDefaults(const std::string& code);
    // The picture size of a screenshot of a full screen of that size.
    static std::pair<int, int> screenshotSize(int screenWidth, int screenHeight);
    // Full path of the next screenshot file.
    std::string nextScreenshotPath() const;
    int screenShotCounter() const { return mScreenShotCounter; }

private:
    struct BareTag {};
    explicit Main(BareTag);
    std::unique_ptr<IAppConfig> mConfig;
    int mScreenShotCounter = 1;
    pf::Listener mOnResize, mOnDeactivate, mOnKey;
    void addBackgroundLayers();
    void buildViews();
    void activateFirstView();
};
