/*
 * Lays out the level menu on a grid of five by three cells and starts the game for a clicked
 * level. The constructor builds buttons and listeners once; activate and deactivate then attach
 * and detach those listeners and toggle visibility. The click handlers call deactivate before they
 * open another screen, so launch has to call activate again when no game can start. In bundle mode
 * the first cell belongs to the way back to the topic list.
 */
#include "views/MainView.h"

#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "utils/AssetFactory.h"
#include "utils/DebugTrace.h"
#include "utils/GameEngine.h"
#include "utils/GameManagerLoader.h"
#include "utils/MyStats.h"
#include "utils/SoundManager.h"
#include "utils/StartGameButton.h"
#include "views/ButtonLockManager.h"
#include "views/GameView.h"
#include "views/InfoView.h"
#include "views/SelectionView.h"
#include "games/ITaskManager.h"
// The drag-and-drop screen joins once it is built, as in the root's start-up.
#if __has_include("views/DragAndDropTaskView.h")
#include "views/DragAndDropTaskView.h"
#define INKSUMS_HAS_DRAG_AND_DROP 1
#endif

namespace {
// The up picture fills three of the four state slots, so the down picture is the one visible
// change.
pf::SimpleButtonPtr imageButton(pf::BitmapPtr up, pf::BitmapPtr down, const std::string& name) {
    up->smoothing = true;
    down->smoothing = true;
    auto b = std::make_shared<pf::SimpleButton>(up, up, down, up);
    b->name = name;
    return b;
}
}  // namespace

// The grid has 15 cells. The star level takes one, and in bundle mode the way back takes another,
// which leaves 13 instead of 14.
int MainView::regularLevelCount() { return AppSettings::BUNDLE_MODE ? 13 : 14; }

// Cells count row by row. Level index 5 in bundle mode becomes cell 6: 6 % 5 = 1 gives the second
// column and 6 / 5 = 1 the second row. The star index and anything above it land in the last cell,
// which also keeps the row index inside the table.
pf::Point MainView::cellOf(unsigned levelIndex, bool bundleMode) {
    static constexpr double columns[5] = {AppSettings::column1X, AppSettings::column2X, AppSettings::column3X,
                                          AppSettings::column4X, AppSettings::column5X};
    static constexpr double rows[3] = {AppSettings::row1Y, AppSettings::row2Y, AppSettings::row3Y};
    if (levelIndex >= STAR_LEVEL_INDEX) return {float(columns[4]), float(rows[2])};
    unsigned cell = levelIndex + (bundleMode ? 1 : 0);  // bundle mode: the first cell is the way back
    return {float(columns[cell % 5]), float(rows[cell / 5])};
}

MainView::MainView(Main* app) : mApp(app) {
    name = "MainView";
    visible = false;

    mBtn_Info = AppSettings::tintedImageButton("ImgBtn_Info");
    mBtn_Info->name = "mBtn_Info";

    // Index 14 holds the star pictures. All fourteen numbered pairs are loaded in both modes,
    // although bundle mode builds no button from the last one.
    std::array<pf::BitmapPtr, 15> up, down;
    for (int i = 0; i < 14; ++i) {
        up[i] = AssetFactory::getImage("ImgBtn_" + std::to_string(i + 1));
        down[i] = AssetFactory::getImage("ImgBtn_" + std::to_string(i + 1) + "_H");
    }
    up[14] = AssetFactory::ImgBtn_Star();
    down[14] = AssetFactory::ImgBtn_Star_H();
    if (AppSettings::DESIGN_ENABLE_COLOR_TRANSFORM_OF_MAIN_VIEW_BUTTONS) {
        // The area comes from the first picture and is used for all of them, so the tint relies on
        // pictures of equal size.
        pf::Rectangle area{0, 0, float(up[0]->bitmapData->width()), float(up[0]->bitmapData->height())};
        for (int i = 0; i < 15; ++i) {
            up[i]->bitmapData->colorTransform(area, AppSettings::DEISGN_MAIN_VIEW_COLOR_TRANSFORM);
            down[i]->bitmapData->colorTransform(area, AppSettings::DEISGN_MAIN_VIEW_COLOR_TRANSFORM);
        }
    }
    float cellW = up[0]->width(), cellH = up[0]->height();

    int regular = regularLevelCount();
    for (int i = 0; i < regular; ++i) {
        mBtn[i] = imageButton(up[i], down[i], "mBtn_" + std::to_string(i + 1));
        mBtnContainer[i] = std::make_shared<StartGameButton>(app, mBtn[i], unsigned(i));
    }
    mBtn_Star_1 = imageButton(up[14], down[14], "mBtn_Star_1");
    mBtn_Star_1_Container = std::make_shared<StartGameButton>(app, mBtn_Star_1, STAR_LEVEL_INDEX);

    if (AppSettings::BUNDLE_MODE) {
        mBtn_BackToSelection = AppSettings::tintedImageButton("ImgBtn_BackToSelection");
        mBtn_BackToSelection->name = "mBtn_BackToSelection";
        mBtn_BackToSelection->x = float(AppSettings::column1X + (cellW - mBtn_BackToSelection->width()) / 2);
        mBtn_BackToSelection->y = float(AppSettings::row1Y + (cellH - mBtn_BackToSelection->height()) / 2);
        addChild(mBtn_BackToSelection);
    }

    for (int i = 0; i < regular; ++i) {
        auto p = cellOf(unsigned(i), AppSettings::BUNDLE_MODE);
        mBtnContainer[i]->x = p.x;
        mBtnContainer[i]->y = p.y;
    }
    auto sp = cellOf(STAR_LEVEL_INDEX, AppSettings::BUNDLE_MODE);
    mBtn_Star_1_Container->x = sp.x;
    mBtn_Star_1_Container->y = sp.y;

    // The lock manager receives this view, so it is created after the level buttons exist and have
    // their places.
    mButtonLockManager = std::make_unique<ButtonLockManager>(app, this);
    mButtonLockManager->initialize();

    mBtn_Info->x = 1046;
    mBtn_Info->y = 693;
    addChild(mBtn_Info);
    for (int i = 0; i < regular; ++i) addChild(mBtnContainer[i]);
    addChild(mBtn_Star_1_Container);

    // The level is captured by value, since the loop variable is gone when a click arrives.
    // Nothing is attached yet; enableInteractivity does that, and in bundle mode the listener at
    // index 13 stays unused.
    for (int i = 0; i < 15; ++i) {
        unsigned level = unsigned(i);
        mOnLevelClick[i].set([this, level](pf::Event&) { launch(level); });
    }
    mOnInfoClick.set([this](pf::Event&) { onInfoButtonClick(); });
    mOnBackClick.set([this](pf::Event&) { onBtnBackToSelectionClick(); });
    mOnKey.set([this](pf::Event& e) { onKeyPress(static_cast<pf::KeyboardEvent&>(e)); });

    mButtonLockManager->updateOptionButtons(false);
}

MainView::~MainView() = default;

void MainView::addStats() {
    if (AppSettings::SHOW_DEBUG_STATS) {
        mApp->mStats = std::make_shared<MyStats>();
        mApp->mStats->x = 1000;
        mApp->mStats->y = 0;
        mApp->addChild(mApp->mStats);
    }
    // Set whether or not the statistics display is built.
    AppSettings::COMPRESS_METHOD = "lzma";
}

// The information button shows when that screen has something to offer: a notation switch, or
// progress in the current game.
void MainView::activate() {
    mApp->mCurrentView = Main::VIEW_MAIN;
    enableInteractivity();
    mBtn_Info->visible = AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW ||
                         AppSettings::SHOW_MATH_LOCALIZATION_ON_INFO_VIEW || mApp->mGameEngine->hasGameProgress();
    visible = true;
}

// The click sound belongs to leaving the menu, so a launch that ends up back here has played it
// too.
void MainView::deactivate() {
    disableInteractivity();
    visible = false;
    mApp->mSoundManager->playClick();
}

// The null check skips index 13 in bundle mode. The back key is listened to in bundle mode alone,
// where there is a topic list to return to.
void MainView::enableInteractivity() {
    for (int i = 0; i < 14; ++i) {
        if (!mBtn[i]) continue;
        mBtn[i]->enabled = true;
        mBtn[i]->addEventListener(pf::MouseEvent::CLICK, mOnLevelClick[i]);
    }
    mBtn_Star_1->enabled = true;
    mBtn_Star_1->addEventListener(pf::MouseEvent::CLICK, mOnLevelClick[STAR_LEVEL_INDEX]);
    if (AppSettings::BUNDLE_MODE) {
        mBtn_BackToSelection->enabled = true;
        mBtn_BackToSelection->addEventListener(pf::MouseEvent::CLICK, mOnBackClick);
        pf::Stage::instance().addEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
    }
    mButtonLockManager->enableInteractivity();
    mBtn_Info->addEventListener(pf::MouseEvent::CLICK, mOnInfoClick);
}

// Mirrors enableInteractivity, but tests the back button's pointer instead of the mode and drops
// the key listener in either mode.
void MainView::disableInteractivity() {
    for (int i = 0; i < 14; ++i) {
        if (!mBtn[i]) continue;
        mBtn[i]->enabled = false;
        mBtn[i]->removeEventListener(pf::MouseEvent::CLICK, mOnLevelClick[i]);
    }
    mBtn_Star_1->enabled = false;
    mBtn_Star_1->removeEventListener(pf::MouseEvent::CLICK, mOnLevelClick[STAR_LEVEL_INDEX]);
    if (mBtn_BackToSelection) {
        mBtn_BackToSelection->enabled = false;
        mBtn_BackToSelection->removeEventListener(pf::MouseEvent::CLICK, mOnBackClick);
    }
    pf::Stage::instance().removeEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
    mButtonLockManager->disableInteractivity();
    mBtn_Info->removeEventListener(pf::MouseEvent::CLICK, mOnInfoClick);
}

void MainView::updateGameButtons() {
    for (auto& c : mBtnContainer)
        if (c) c->update();
    mBtn_Star_1_Container->update();
}

// The menu closes first and reopens through activate on each path that finds no screen to start,
// so its listeners are attached again.
void MainView::launch(unsigned gameLevel) {
    deactivate();
    if (AppSettings::USE_DRAG_N_DROP) {
#ifdef INKSUMS_HAS_DRAG_AND_DROP
        if (mApp->mDragAndDropView) {
            mApp->mDragAndDropView->activate(gameLevel);
            return;
        }
#endif
        // This build has no drag-and-drop screen: stay on the menu.
        activate();
        return;
    }
    if (auto* game = mApp->mGameView.get()) {
        // A topic without a task manager of its own would run the one installed
        // before on a mode it has no tasks for: stay on the menu.
        if (!GameManagerLoader::canLoad(AppSettings::ACTIVE_GAME_TYPE, AppSettings::GAME_MODE)) {
            debugTrace("MainView: no task manager for game type " + std::to_string(AppSettings::ACTIVE_GAME_TYPE) +
                       ", mode " + std::to_string(AppSettings::GAME_MODE) + "; not launched");
            activate();
            return;
        }
        // The task manager gets the mode and the task type before the game view opens at the
        // chosen level.
        if (game->mTaskManager)
            game->mTaskManager->step2Start(AppSettings::GAME_MODE, mApp->mGameEngine->getGameTaskType());
        game->activate(gameLevel);
        return;
    }
    activate();
}

void MainView::onInfoButtonClick() {
    deactivate();
    mApp->mInfoView->activate();
}

void MainView::onBtnBackToSelectionClick() {
    deactivate();
    if (mApp->mSelectionView) mApp->mSelectionView->activate();
}

// Other keys pass through untouched. For the back key the default action is suppressed and the
// event stopped, so no later listener acts on the same press.
void MainView::onKeyPress(pf::KeyboardEvent& e) {
    if (e.keyCode != pf::Keys::BACK) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    onBtnBackToSelectionClick();
}
