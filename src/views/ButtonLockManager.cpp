/*
 * Builds two rows of option buttons, lays them out and ties them to the game engine, which holds
 * the chosen range and type. A click stores its index in the engine, then updateOptionButtons
 * reads the engine back and sets the faces, so the highlight follows the engine and not the click.
 * The constructor makes the buttons, initialize puts them into the main view, and clicks count
 * once enableInteractivity has run.
 */
#include "views/ButtonLockManager.h"

#include "AppSettings.h"
#include "Main.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/MainView.h"

namespace {
constexpr double RANGE_ROW_Y = 600;
constexpr double TYPE_ROW_Y = 700;
}  // namespace

ButtonLockManager::ButtonLockManager(Main* app, MainView* mainView)
    : mApp(app), mMainView(mainView), mGameEngine(app->mGameEngine.get()) {
    for (int n = 1; n <= 6; ++n) {
        // AppSettings counts buttons from 1, the arrays and the engine from 0: button 3 sits at
        // index 2 and its click passes 2. The second argument picks the face, 2 for active and 1
        // for enabled.
        mImgBtnRangeActive[n - 1] = AppSettings::renderDefaultRangeButton(n, 2);
        mImgBtnRangeEnabled[n - 1] = AppSettings::renderDefaultRangeButton(n, 1);
        mTaskRangeButtons[n - 1] = std::make_shared<BitmapButton>(mImgBtnRangeActive[n - 1], mImgBtnRangeEnabled[n - 1]);
        mTaskRangeButtons[n - 1]->name = "mBtnRange" + std::to_string(n);
        mOnRangeClick[n - 1].set([this, n](pf::Event&) { processRangeButtonClick(n - 1); });
    }
    for (int n = 1; n <= 4; ++n) {
        mImgBtnTaskTypeActive[n - 1] = AppSettings::renderDefaultTypeButton(n, 2);
        mImgBtnTaskTypeEnabled[n - 1] = AppSettings::renderDefaultTypeButton(n, 1);
        mTaskTypeButtons[n - 1] =
            std::make_shared<BitmapButton>(mImgBtnTaskTypeActive[n - 1], mImgBtnTaskTypeEnabled[n - 1]);
        mTaskTypeButtons[n - 1]->name = "mBtnTaskType" + std::to_string(n);
        mOnTypeClick[n - 1].set([this, n](pf::Event&) { processTypeButtonClick(n - 1); });
    }
}

void ButtonLockManager::initialize() {
    for (auto& b : mTaskRangeButtons) mMainView->addChild(b);
    for (auto& b : mTaskTypeButtons) mMainView->addChild(b);
    showAndPositionButtons();
}

// x moves on just for buttons that are shown, so a switched-off one leaves no gap: with range 2
// off, button 3 stands one gap to the right of button 1.
void ButtonLockManager::showAndPositionButtons() {
    double x = AppSettings::column1X;
    for (int n = 1; n <= 6; ++n) {
        auto& b = mTaskRangeButtons[n - 1];
        if (AppSettings::HIDE_TASK_RANGE_BUTTONS || !*AppSettings::useRange(n)) {
            b->visible = false;
            continue;
        }
        b->x = float(x);
        b->y = float(RANGE_ROW_Y);
        b->visible = true;
        x += b->width() + AppSettings::RANGE_BUTTON_X_GAP;
    }
    x = AppSettings::column1X;
    // The type row moves up to 600 when the whole range row is hidden by its setting. Switching
    // the ranges off one by one leaves it at 700.
    double y = AppSettings::HIDE_TASK_RANGE_BUTTONS ? RANGE_ROW_Y : TYPE_ROW_Y;
    for (int n = 1; n <= 4; ++n) {
        auto& b = mTaskTypeButtons[n - 1];
        if (AppSettings::HIDE_TASK_TYPE_BUTTONS || !*AppSettings::useTaskType(n)) {
            b->visible = false;
            continue;
        }
        b->x = float(x);
        b->y = float(y);
        b->visible = true;
        x += b->width() + AppSettings::TYPE_BUTTON_X_GAP;
    }
}

// Draws the faces again from the current settings. Buttons not in use are skipped and keep their
// old faces, as they stay hidden.
void ButtonLockManager::updateButtons() {
    if (!AppSettings::HIDE_TASK_RANGE_BUTTONS) {
        for (int n = 1; n <= 6; ++n) {
            if (!*AppSettings::useRange(n)) continue;
            mImgBtnRangeActive[n - 1] = AppSettings::renderRangeButton(n, 2);
            mImgBtnRangeEnabled[n - 1] = AppSettings::renderRangeButton(n, 1);
            mTaskRangeButtons[n - 1]->update(mImgBtnRangeActive[n - 1], mImgBtnRangeEnabled[n - 1]);
        }
    }
    if (!AppSettings::HIDE_TASK_TYPE_BUTTONS) {
        for (int n = 1; n <= 4; ++n) {
            if (!*AppSettings::useTaskType(n)) continue;
            mImgBtnTaskTypeActive[n - 1] = AppSettings::renderTypeButton(n, 2);
            mImgBtnTaskTypeEnabled[n - 1] = AppSettings::renderTypeButton(n, 1);
            mTaskTypeButtons[n - 1]->update(mImgBtnTaskTypeActive[n - 1], mImgBtnTaskTypeEnabled[n - 1]);
        }
    }
    // Layout comes last because it adds up button widths, which the new faces may have changed.
    showAndPositionButtons();
}

void ButtonLockManager::updateOptionButtons(bool playClickSound) {
    if (playClickSound) mApp->mSoundManager->playClick();
    int range = mGameEngine->getGameTaskRange();
    for (int i = 0; i < 6; ++i) {
        // An engine value outside 0 to 5 matches no index, so no range button is highlighted.
        if (i == range) mTaskRangeButtons[i]->setActive();
        else mTaskRangeButtons[i]->setEnabled();
    }
    int type = mGameEngine->getGameTaskType();
    for (int i = 0; i < 4; ++i) {
        if (i == type) mTaskTypeButtons[i]->setActive();
        else mTaskTypeButtons[i]->setEnabled();
    }
    mMainView->updateGameButtons();
}

void ButtonLockManager::enableInteractivity() {
    // The listeners are members, so disableInteractivity can remove the very objects added here.
    for (int i = 0; i < 6; ++i) mTaskRangeButtons[i]->addEventListener(pf::MouseEvent::CLICK, mOnRangeClick[i]);
    for (int i = 0; i < 4; ++i) mTaskTypeButtons[i]->addEventListener(pf::MouseEvent::CLICK, mOnTypeClick[i]);
}

void ButtonLockManager::disableInteractivity() {
    for (int i = 0; i < 6; ++i) mTaskRangeButtons[i]->removeEventListener(pf::MouseEvent::CLICK, mOnRangeClick[i]);
    for (int i = 0; i < 4; ++i) mTaskTypeButtons[i]->removeEventListener(pf::MouseEvent::CLICK, mOnTypeClick[i]);
}

void ButtonLockManager::processRangeButtonClick(int range) {
    // Clicking the current choice ends here, without a sound or a refresh.
    if (range == mGameEngine->getGameTaskRange()) return;
    mGameEngine->setGameTaskRange(range);
    updateOptionButtons();
}

void ButtonLockManager::processTypeButtonClick(int type) {
    // As with ranges, the engine must be set before updateOptionButtons, which reads the choice
    // from it.
    if (type == mGameEngine->getGameTaskType()) return;
    mGameEngine->setGameTaskType(type);
    updateOptionButtons();
}
