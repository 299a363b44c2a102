/*
 * Draws ink on a transparent bitmap above an opaque sheet. A press dabs at once and moves fill the
 * path with dabs; both then mark the squares gathered in mStamped, so the bitmap is marked once
 * per event. The end of a stroke only drops the paint flag.
 */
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
    // A separate engine from the one in InputBoard, so drawing here does not shift the brush draws
    // there.
    static std::mt19937 ink(20261228u);
    return std::uniform_real_distribution<double>(0.0, 1.0)(ink);
}
}  // namespace

Notepad::Notepad(Main* app, GameView* gameView)
    : mWidth(int(AppSettings::DESIGN_BG_IMAGE_WIDTH)),
      mHeight(int(AppSettings::DESIGN_BG_IMAGE_HEIGHT)),
      mBoardResetRectangle{0, 0, float(mWidth), float(mHeight)},
      mApp(app),
      mGameView(gameView),
      mStrokes([this](double x, double y) { onPress(x, y); }, [this](double x, double y) { onMove(x, y); },
               [this] { onEnd(); }) {
    auto bg = std::make_shared<pf::BitmapData>(mWidth, mHeight, false,
                                               0xFF000000u | (AppSettings::DESIGN_NOTEPAD_BG_COLOR & 0xFFFFFF));
    mImgBg = std::make_shared<pf::Bitmap>(bg, true);
    addChild(mImgBg);
    mImgBoardBitmapData = std::make_shared<pf::BitmapData>(mWidth, mHeight, true, mBoardResetColor);
    mImgBoard = std::make_shared<pf::Bitmap>(mImgBoardBitmapData);
    // Added after the sheet, so the ink shows on top of it.
    addChild(mImgBoard);

    for (auto& brush : mBrushes) makeSoftBrush(brush.data(), mBrushRadius, 0xFFFFFFu, random01);
}

Notepad::~Notepad() = default;

void Notepad::enablePainting() { mStrokes.enable(*this); }

void Notepad::disablePainting() {
    // Ends a stroke under way; its further moves are ignored.
    mPaintModeActive = false;
    mStrokes.disable(*this);
}

// mStamped needs no clearing here, as onPress and onMove empty it before they return.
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
    // Reached only when stampBrush reports true, so a dab it refuses does not widen the area to
    // mark.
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
    // Unlike on InputBoard, the press itself dabs, so a tap leaves a dot.
    directPaint(x, y);
    markStamped();
    mSomethingPainted = true;
    // The pad can be built without a game view, so both pointers are tested.
    if (mGameView && mGameView->mBtnResetNotepad) mGameView->mBtnResetNotepad->visible = true;
}

void Notepad::onMove(double x, double y) {
    if (!mPaintModeActive || (x == mLastX && y == mLastY)) return;
    // With STEP 4 a move from y = 0 to 10 gets dabs at 4 and 8 here, then one at 10 below.
    stepInk(mLastX, mLastY, x, y, STEP, [this](double px, double py) { directPaint(px, py); });
    mLastX = x;
    mLastY = y;
    directPaint(x, y);
    markStamped();
}

void Notepad::onEnd() { mPaintModeActive = false; }
