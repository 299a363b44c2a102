#include "utils/Notepad.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "AppSettings.h"
#include "utils/SoftInk.h"
#include "views/GameView.h"

namespace {
// Ink has a source of its own (see InputBoard).
double random01() {
    static std::mt19937 ink(20261228u);
    return std::uniform_real_distribution<double>(0.0, 1.0)(ink);
}
}  // namespace

Notepad::Notepad(Main* app, GameView* gameView)
    : mWidth(int(AppSettings::DESIGN_BG_IMAGE_WIDTH)),
      mHeight(int(AppSettings::DESIGN_BG_IMAGE_HEIGHT)),
      mBoardResetRectangle{0, 0, float(mWidth), float(mHeight)},
      mApp(app),
      mGameView(gameView) {
    auto bg = std::make_shared<pf::BitmapData>(mWidth, mHeight, false,
                                               0xFF000000u | (AppSettings::DESIGN_NOTEPAD_BG_COLOR & 0xFFFFFF));
    mImgBg = std::make_shared<pf::Bitmap>(bg, true);
    addChild(mImgBg);
    mImgBoardBitmapData = std::make_shared<pf::BitmapData>(mWidth, mHeight, true, mBoardResetColor);
    mImgBoard = std::make_shared<pf::Bitmap>(mImgBoardBitmapData);
    addChild(mImgBoard);

    for (auto& brush : mBrushes) makeSoftBrush(brush.data(), mBrushRadius, 0xFFFFFFu, random01);

    mOnDown.set([this](pf::Event& e) {
        auto& m = static_cast<pf::MouseEvent&>(e);
        if (m.pointerId == 0) onPress(m.localX, m.localY);
    });
    mOnMove.set([this](pf::Event& e) {
        auto& m = static_cast<pf::MouseEvent&>(e);
        if (m.pointerId == 0) onMove(m.localX, m.localY);
    });
    auto end = [this](pf::Event& e) {
        if (static_cast<pf::MouseEvent&>(e).pointerId == 0) onEnd();
    };
    mOnUp.set(end);
    mOnOut.set(end);
    mOnStageUp.set(end);
    mOnStageOut.set(end);
}

Notepad::~Notepad() = default;

void Notepad::enablePainting() {
    if (mPaintingEnabled) return;
    mPaintingEnabled = true;
    addEventListener(pf::MouseEvent::MOUSE_MOVE, mOnMove);
    addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDown);
    addEventListener(pf::MouseEvent::MOUSE_UP, mOnUp);
    addEventListener(pf::MouseEvent::MOUSE_OUT, mOnOut);
    pf::Stage::instance().addEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
    pf::Stage::instance().addEventListener(pf::MouseEvent::MOUSE_OUT, mOnStageOut);
}

void Notepad::disablePainting() {
    mPaintModeActive = false;
    if (!mPaintingEnabled) return;
    mPaintingEnabled = false;
    removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnMove);
    removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDown);
    removeEventListener(pf::MouseEvent::MOUSE_UP, mOnUp);
    removeEventListener(pf::MouseEvent::MOUSE_OUT, mOnOut);
    pf::Stage::instance().removeEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
    pf::Stage::instance().removeEventListener(pf::MouseEvent::MOUSE_OUT, mOnStageOut);
}

void Notepad::resetBoard() {
    mImgBoardBitmapData->fillRect(mBoardResetRectangle, mBoardResetColor);
    mImgBoardBitmapData->markChanged();
    mSomethingPainted = false;
}

void Notepad::directPaint(double x, double y) {
    if (mDabTrace) mDabTrace->push_back({float(x), float(y)});
    int brushIndex = std::min(int(random01() * mNumOfBrushes), mNumOfBrushes - 1);
    const int left = int(std::lround(x)) - mBrushRadius, top = int(std::lround(y)) - mBrushRadius;
    if (!stampBrush(*mImgBoardBitmapData, left, top, mBrushes[brushIndex].data(), mBrushSize)) return;
    mStamped = mStamped.united({float(left), float(top), float(mBrushSize), float(mBrushSize)});
}

void Notepad::markStamped() {
    if (!mStamped.isEmpty()) mImgBoardBitmapData->markChanged(mStamped);
    mStamped = {};
}

void Notepad::onPress(double x, double y) {
    mPaintModeActive = true;
    mLastX = x;
    mLastY = y;
    directPaint(x, y);
    markStamped();
    mSomethingPainted = true;
    if (mGameView && mGameView->mBtnResetNotepad) mGameView->mBtnResetNotepad->visible = true;
}

void Notepad::onMove(double x, double y) {
    if (!mPaintModeActive || (x == mLastX && y == mLastY)) return;
    stepInk(mLastX, mLastY, x, y, STEP, [this](double px, double py) { directPaint(px, py); });
    mLastX = x;
    mLastY = y;
    directPaint(x, y);
    markStamped();
}

void Notepad::onEnd() { mPaintModeActive = false; }
