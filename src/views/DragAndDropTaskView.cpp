/*
 * Runs the screen on which digit tiles are dragged into a task, leaving the judging of answers to
 * the drag-and-drop engine. Tile listeners feed startDrag and endDrag, and endDrag hands the
 * dropped tile to the engine, which holds plain pointers to the slots, signs and progress bar and
 * can call back through the DragAndDropScreen interface. mDragTile and mDragPointer describe the
 * one drag in progress and are set and cleared together. activate and deactivate switch the
 * listeners on and off along with visibility.
 */
#include "views/DragAndDropTaskView.h"

#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "utils/AssetFactory.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/drag_and_drop/DragAndDropSprites.h"
#include "views/MainView.h"

namespace {
constexpr float TILE_X[5] = {15, 276, 538, 799, 1061};
constexpr float TILE_Y[2] = {345, 567};
}  // namespace

DragAndDropTaskView::DragAndDropTaskView(Main* app) : mApp(app) {
    name = "DragAndDropTaskView";
    mGameEngine = std::make_unique<DragAndDropGameEngine>(app);

    mBtnBack = AppSettings::tintedImageButton("ImgBtn_BackToSelection", true);
    mBtnBack->name = "mBtnBackToMenuDnD";
    addChild(mBtnBack);

    mOperand1 = std::make_shared<DragAndDropOperand>(1, 240, 50);
    mPlus = std::make_shared<DragAndDropBitmapSprite>(AssetFactory::ImgPlus2(), 474, 110);
    mMinus = std::make_shared<DragAndDropBitmapSprite>(AssetFactory::ImgMinus2(), 474, 110);
    mOperand2 = std::make_shared<DragAndDropOperand>(2, 587, 50);
    mEquals = std::make_shared<DragAndDropBitmapSprite>(AssetFactory::ImgEqual(), 821, 119);
    mResult = std::make_shared<DragAndDropOperand>(DragAndDropOperand::QUESTION, 936, 50);
    mOperand1->name = "mOperand1";
    mOperand2->name = "mOperand2";
    mResult->name = "mResult";
    mPlus->name = "mPlus";
    mMinus->name = "mMinus";
    mEquals->name = "mEquals";
    for (pf::DisplayObjectPtr d : {pf::DisplayObjectPtr(mOperand1), pf::DisplayObjectPtr(mPlus),
                                   pf::DisplayObjectPtr(mMinus), pf::DisplayObjectPtr(mOperand2),
                                   pf::DisplayObjectPtr(mEquals), pf::DisplayObjectPtr(mResult)}) {
        d->visible = false;
        addChild(d);
    }

    mProgressBar = std::make_shared<ProgressBar>(Main::GAME_WIDTH, Main::GAME_HEIGHT);
    mProgressBar->name = "mProgressBarDnD";
    addChild(mProgressBar);

    for (int i = 0; i < NUM_TILES; ++i) {
        int value = i + 1;
        // Tiles fill two rows of five: i = 7 gives value 8 in column 2 of row 1, at (538, 567).
        auto tile = std::make_shared<DigitSprite>(AssetFactory::getImage("ImgD" + std::to_string(value)),
                                                  TILE_X[i % 5], TILE_Y[i / 5], value);
        tile->name = "mTile" + std::to_string(value);
        mDigitSpriteArray[size_t(i)] = tile;
        addChild(tile);
        mOnTileDown[size_t(i)].set([this, i](pf::Event& e) {
            startDrag(*mDigitSpriteArray[size_t(i)], static_cast<pf::MouseEvent&>(e).pointerId);
        });
        mOnTileUp[size_t(i)].set([this](pf::Event& e) {
            // Up, out and the stage's own up may all report one release. The first clears
            // mDragTile, so the rest do nothing, and the pointer test keeps another finger from
            // dropping the tile.
            if (mDragTile && static_cast<pf::MouseEvent&>(e).pointerId == mDragPointer) endDrag();
        });
    }
    // The tiles were added last, so this is the last tile's child index. startDrag reorders the
    // children, so later it names the top position, not a fixed tile.
    mLastDigitIndex = int(numChildren()) - 1;

    // A release anywhere, the pointer leaving the window or the game losing focus end a drag too.
    mOnStageUp.set([this](pf::Event& e) {
        if (mDragTile && static_cast<pf::MouseEvent&>(e).pointerId == mDragPointer) endDrag();
    });
    mOnLeave.set([this](pf::Event&) {
        if (mDragTile) endDrag();
    });
    mOnBack.set([this](pf::Event&) { goBackToMainMenu(); });
    mOnKey.set([this](pf::Event& e) { onKeyPress(static_cast<pf::KeyboardEvent&>(e)); });
    mOnPlus.set([this](pf::Event&) { speak(SoundManager::SOUND_PLUS); });
    mOnMinus.set([this](pf::Event&) { speak(SoundManager::SOUND_MINUS); });
    mOnEquals.set([this](pf::Event&) { speak(SoundManager::SOUND_EQUALS); });
    auto slotSound = [this](DragAndDropOperand* slot) {
        return [this, slot](pf::Event&) {
            // The value is read at the time of the touch, so a slot is silent while it holds the
            // question mark and speaks once a number is in it.
            if (slot->mCurrentValue != DragAndDropOperand::QUESTION) speak(slot->mCurrentValue);
        };
    };
    mOnOperand1.set(slotSound(mOperand1.get()));
    mOnOperand2.set(slotSound(mOperand2.get()));
    mOnResult.set(slotSound(mResult.get()));

    mGameEngine->setOperands(mOperand1.get(), mPlus.get(), mMinus.get(), mOperand2.get(), mEquals.get(), mResult.get(),
                             mProgressBar.get(), this);
    // The sound player tells the engine when its praise, equation or jingle has ended.
    // Either may go first at exit: the call checks that the screen is still there.
    if (mApp && mApp->mSoundManager)
        mApp->mSoundManager->mOnSuccessSoundFinish = [this, alive = std::weak_ptr<bool>(mAlive)] {
            if (alive.lock()) mGameEngine->onSuccessSoundFinish();
        };
    updateOffset();
    visible = false;
}

DragAndDropTaskView::~DragAndDropTaskView() {
    // A tile still held is released from the pointer before the screen goes away.
    if (mDragTile) mDragTile->stopDrag();
}

// Moves the back button and progress bar by the app's offset, turned into this view's units by
// dividing by the scale. With an offset of 40 and a scale of 2, the button's x is 5 - 20 = -15.
// Without an app the offset is 0, and a scale of 0 or less counts as 1.
void DragAndDropTaskView::updateOffset() {
    double scale = mApp && mApp->mScale > 0 ? mApp->mScale : 1;
    double xo = mApp ? mApp->mXOffset / scale : 0, yo = mApp ? mApp->mYOffset / scale : 0;
    mBtnBack->x = float(5 - xo);
    mBtnBack->y = float(5 - yo);
    mProgressBar->y = float(15 - yo);
}

void DragAndDropTaskView::activate(unsigned gameLevel) {
    if (mApp) mApp->mCurrentView = Main::VIEW_DRAG_N_DROP;
    // The engine gets its level before the listeners go on, and the task is shown last, when the
    // screen is visible and takes input.
    mGameEngine->start(gameLevel);
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->resetSoundManager();
    visible = true;
    enableInteractivity();
    mGameEngine->showTask();
}

void DragAndDropTaskView::deactivate() {
    // Input goes off first, which also sends a held tile home while the screen still exists in its
    // active state.
    disableInteractivity();
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->stopSound();
    visible = false;
}

void DragAndDropTaskView::goBackToMainMenu() {
    deactivate();
    if (mApp && mApp->mMainView) mApp->mMainView->activate();
}

void DragAndDropTaskView::enableInteractivity() {
    mInteractive = true;
    mBtnBack->enabled = true;
    setHandlers(true);
}

void DragAndDropTaskView::disableInteractivity() {
    // A tile held when input goes off (back, a right drop elsewhere) is let go and goes home.
    if (mDragTile) {
        // This path bypasses endDrag on purpose of the rule that an interrupted drag is no answer:
        // checkAnswer is not called.
        DigitSprite* tile = mDragTile;
        tile->stopDrag();
        tile->mDragMode = false;
        mDragTile = nullptr;
        mDragPointer = -1;
        tile->returnToOriginalLocation();
    }
    mInteractive = false;
    mBtnBack->enabled = false;
    setHandlers(false);
}

// One list serves both directions, so whatever is hooked on is also unhooked. The last four go on
// the shared stage and would react to keys and releases meant for other screens if left on.
void DragAndDropTaskView::setHandlers(bool on) {
    auto hook = [on](pf::EventDispatcher& target, const char* type, pf::Listener& listener) {
        if (on)
            target.addEventListener(type, listener);
        else
            target.removeEventListener(type, listener);
    };
    hook(*mBtnBack, pf::MouseEvent::CLICK, mOnBack);
    for (int i = 0; i < NUM_TILES; ++i) {
        auto& t = *mDigitSpriteArray[size_t(i)];
        hook(t, pf::MouseEvent::MOUSE_DOWN, mOnTileDown[size_t(i)]);
        hook(t, pf::MouseEvent::MOUSE_UP, mOnTileUp[size_t(i)]);
        hook(t, pf::MouseEvent::MOUSE_OUT, mOnTileUp[size_t(i)]);
    }
    hook(*mPlus, pf::MouseEvent::MOUSE_DOWN, mOnPlus);
    hook(*mMinus, pf::MouseEvent::MOUSE_DOWN, mOnMinus);
    hook(*mEquals, pf::MouseEvent::MOUSE_DOWN, mOnEquals);
    hook(*mOperand1, pf::MouseEvent::MOUSE_DOWN, mOnOperand1);
    hook(*mOperand2, pf::MouseEvent::MOUSE_DOWN, mOnOperand2);
    hook(*mResult, pf::MouseEvent::MOUSE_DOWN, mOnResult);
    auto& stage = pf::Stage::instance();
    hook(stage, pf::KeyboardEvent::KEY_DOWN, mOnKey);
    hook(stage, pf::MouseEvent::MOUSE_UP, mOnStageUp);
    hook(stage, pf::Event::POINTER_LEAVE, mOnLeave);
    hook(stage, pf::Event::DEACTIVATE, mOnLeave);
}

void DragAndDropTaskView::startDrag(DigitSprite& tile, int pointerId) {
    // One drag at a time: a second finger on another tile does nothing.
    if (mDragTile || !mInteractive) return;
    mDragTile = &tile;
    mDragPointer = pointerId;
    tile.stopReturning();
    tile.mDragMode = true;
    // The last child is drawn on top, so the dragged tile passes over the other tiles and the
    // slots.
    setChildIndex(&tile, numChildren() - 1);
    tile.startDrag(false, std::nullopt, pointerId);
    speak(tile.mAnswerValue);
}

void DragAndDropTaskView::endDrag() {
    DigitSprite* tile = mDragTile;
    if (!tile) return;
    // The drag is cleared before checkAnswer, so if the engine turns input off from there,
    // disableInteractivity finds no held tile and does not send this one home.
    mDragTile = nullptr;
    mDragPointer = -1;
    tile->stopDrag();
    if (!tile->mDragMode) return;
    tile->mDragMode = false;
    mGameEngine->checkAnswer(*tile);
}

// Digits and signs share one index range for sounds, so a tile's value can be passed as it is.
// With no language set, none of them is spoken.
void DragAndDropTaskView::speak(int index) {
    if (AppSettings::DRAG_N_DROP_LANGUAGE == AppSettings::NO_LANGUAGE) return;
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playSound(index);
}

void DragAndDropTaskView::onKeyPress(pf::KeyboardEvent& e) {
    if (e.keyCode != pf::Keys::BACK) return;
    // The press is used up here, which keeps the platform's default action and later stage
    // listeners from handling it as well.
    e.preventDefault();
    e.stopImmediatePropagation();
    goBackToMainMenu();
}
