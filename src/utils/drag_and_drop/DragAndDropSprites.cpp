/*
 * Moves digit tiles back to their start and switches slot pictures. A tile's glide runs on its own
 * timer: the return call works out a step per tick, the listener adds it, and stopping the timer
 * leaves the tile where it is. A slot holds its pictures as children from the start and changes
 * value by visibility alone.
 */
#include "utils/drag_and_drop/DragAndDropSprites.h"

#include <string>

#include "utils/AssetFactory.h"

DigitSprite::DigitSprite(pf::BitmapPtr img, double x, double y, int answerValue)
    : mImg(std::move(img)), mAnswerValue(answerValue), mOriginalX(x), mOriginalY(y) {
    if (mImg) {
        mImg->smoothing = true;
        addChild(mImg);
    }
    this->x = float(x);
    this->y = float(y);
    buttonMode = true;
    mOnReturnTick.set([this](pf::Event&) { onReturnTick(); });
    mReturnTimer.addEventListener(pf::TimerEvent::TIMER, mOnReturnTick);
}

DigitSprite::~DigitSprite() { mReturnTimer.stop(); }

void DigitSprite::returnToOriginalLocation() {
    // The step is fixed from the present position: a tile at 148 with home at 100 moves -48 / 24 =
    // -2 per tick.
    mStepX = (mOriginalX - x) / RETURN_TICKS;
    mStepY = (mOriginalY - y) / RETURN_TICKS;
    // The count must begin at zero again, or a glide after a stopped one would meet the last-tick
    // test early and jump home.
    mReturnTimer.reset();
    mReturnTimer.start();
}

void DigitSprite::quickReturnToOriginalLocation() {
    mReturnTimer.reset();
    x = float(mOriginalX);
    y = float(mOriginalY);
}

void DigitSprite::stopReturning() { mReturnTimer.stop(); }

void DigitSprite::onReturnTick() {
    // The last tick lands exactly home, whatever the rounding of the steps.
    if (mReturnTimer.currentCount() >= RETURN_TICKS) {
        x = float(mOriginalX);
        y = float(mOriginalY);
        return;
    }
    x = float(x + mStepX);
    y = float(y + mStepY);
}

DragAndDropOperand::DragAndDropOperand(int value, double x, double y) {
    mImages[QUESTION] = AssetFactory::ImgQuestion2();
    for (int n = 1; n <= 10; ++n) mImages[size_t(n)] = AssetFactory::getImage("ImgD" + std::to_string(n));
    for (auto& img : mImages) {
        if (!img) continue;
        img->smoothing = true;
        img->visible = false;
        addChild(img);
    }
    this->x = float(x);
    this->y = float(y);
    setValue(value);
}

void DragAndDropOperand::setValue(int value) {
    // A value such as 11 would index past the array, so it becomes the question mark.
    if (value < 0 || value > 10) value = QUESTION;
    // Hiding before showing keeps the picture visible when old and new value are the same.
    if (auto& old = mImages[size_t(mCurrentValue)]) old->visible = false;
    mCurrentValue = value;
    if (auto& now = mImages[size_t(value)]) now->visible = true;
}

DragAndDropBitmapSprite::DragAndDropBitmapSprite(pf::BitmapPtr img, double x, double y) : mImg(std::move(img)) {
    if (mImg) {
        mImg->smoothing = true;
        addChild(mImg);
    }
    this->x = float(x);
    this->y = float(y);
}
