#pragma once
// The pieces of the drag-and-drop screen: the digit tiles the child drags, the
// three slots of the task and the sign pictures between them.
#include <array>

#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Time.h"

// A tile with the value 1 to 10; it glides home when a drop is not taken.
class DigitSprite : public pf::Sprite {
public:
    static constexpr int RETURN_TICKS = 24;

    DigitSprite(pf::BitmapPtr img, double x, double y, int answerValue);
    ~DigitSprite() override;

    pf::BitmapPtr mImg;
    int mAnswerValue;
    bool mDragMode = false;
    double mOriginalX, mOriginalY;
    double mStepX = 0, mStepY = 0;
    pf::Timer mReturnTimer{1000.0 / 24, RETURN_TICKS};

    // Glides home in 24 ticks of 1000/24 ms from where it lies.
    void returnToOriginalLocation();
    // Home at once.
    void quickReturnToOriginalLocation();
    // Stops a glide where the tile is.
    void stopReturning();
    bool returning() const { return mReturnTimer.running(); }

private:
    void onReturnTick();
    pf::Listener mOnReturnTick;
};

// A slot of the task: the question mark (value 0) or one of the ten digit pictures.
class DragAndDropOperand : public pf::Sprite {
public:
    static constexpr int QUESTION = 0;

    DragAndDropOperand(int value, double x, double y);
    void setValue(int value);
    int mCurrentValue = QUESTION;
    std::array<pf::BitmapPtr, 11> mImages;
};

// A sign picture (plus, minus, equals) at its place.
class DragAndDropBitmapSprite : public pf::Sprite {
public:
    DragAndDropBitmapSprite(pf::BitmapPtr img, double x, double y);
    pf::BitmapPtr mImg;
};
