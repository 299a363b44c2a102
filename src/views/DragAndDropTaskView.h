#pragma once
// The drag-and-drop screen: a task of three slots with one blank, ten digit tiles
// below it that the child drags into the blank, a progress bar and a back button.
// Touching a tile, a sign or a number says it. One tile is dragged at a time,
// whichever finger holds it.
#include <array>
#include <memory>

#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/drag_and_drop/DragAndDropGameEngine.h"

class Main;
class ProgressBar;
class DigitSprite;
class DragAndDropOperand;
class DragAndDropBitmapSprite;

class DragAndDropTaskView : public pf::Sprite, public DragAndDropScreen {
public:
    static constexpr int NUM_TILES = 10;

    explicit DragAndDropTaskView(Main* app);
    ~DragAndDropTaskView() override;

    void activate(unsigned gameLevel);
    void deactivate();
    void goBackToMainMenu() override;
    void enableInteractivity() override;
    void disableInteractivity() override;
    void updateOffset();

    bool takesInput() const { return mInteractive; }
    // The tile being dragged, or nullptr.
    DigitSprite* draggedTile() const { return mDragTile; }

    Main* mApp;
    std::unique_ptr<DragAndDropGameEngine> mGameEngine;
    std::array<std::shared_ptr<DigitSprite>, NUM_TILES> mDigitSpriteArray;
    int mLastDigitIndex = 0;
    std::shared_ptr<DragAndDropOperand> mOperand1, mOperand2, mResult;
    std::shared_ptr<DragAndDropBitmapSprite> mPlus, mMinus, mEquals;
    std::shared_ptr<ProgressBar> mProgressBar;
    pf::SimpleButtonPtr mBtnBack;

private:
    void startDrag(DigitSprite& tile, int pointerId);
    void endDrag();
    void speak(int index);
    void onKeyPress(pf::KeyboardEvent& e);
    void setHandlers(bool on);

    bool mInteractive = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    DigitSprite* mDragTile = nullptr;
    int mDragPointer = -1;
    std::array<pf::Listener, NUM_TILES> mOnTileDown, mOnTileUp;
    pf::Listener mOnStageUp, mOnLeave, mOnBack, mOnKey;
    pf::Listener mOnPlus, mOnMinus, mOnEquals, mOnOperand1, mOnOperand2, mOnResult;
};
