/*
 * Turns pointer strokes into soft ink on a bitmap and into vectors for the sign grouping. A press
 * opens a vector, moves stamp dabs up to the new point and extend the vector, and the end of the
 * stroke stores it and may send the whole grouping for recognition. Dabs collect in one changed
 * rectangle, which markInkChanged hands to the bitmap and empties, so stamping and marking belong
 * together. The keep-alive timer pauses during a stroke: a press stops it and the end starts it
 * again.
 */
#include "utils/InputBoard.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "AppSettings.h"
#include "utils/SoftInk.h"
#include "utils/SignAreas.h"
#include "views/GameView.h"

namespace {
// Ink has a source of its own: the same strokes always leave the same ink, and
// drawing never shifts the draws of the task generators.
double random01() {
    // The static engine is shared by all boards, so the order of draws across them decides which
    // brush a dab gets.
    static std::mt19937 ink(20261227u);
    return std::uniform_real_distribution<double>(0.0, 1.0)(ink);
}
}  // namespace

InputBoard::InputBoard(Main* app, GameView* gameView, unsigned boardNumber)
    : mApp(app),
      mGameView(gameView),
      mBoardNumber(boardNumber),
      mStrokes([this](double x, double y) { onPress(x, y); }, [this](double x, double y) { onMove(x, y); },
               [this] { onEnd(); }) {
    mImgBoardBitmapData = std::make_shared<pf::BitmapData>(BOARD_WIDTH, BOARD_HEIGHT, true, mBoardResetColor);
    mImgBoard = std::make_shared<pf::Bitmap>(mImgBoardBitmapData);
    addChild(mImgBoard);
    makeBrushes();

    mOnTick.set([this](pf::Event&) { onKeepAliveTick(); });
    mKeepAliveTimer.addEventListener(pf::TimerEvent::TIMER, mOnTick);
}

// The tick handler captures this, so the timer must not outlive the board.
InputBoard::~InputBoard() { mKeepAliveTimer.stop(); }

void InputBoard::makeBrushes() {
    for (auto& brush : mBrushes) makeSoftBrush(brush.data(), mBrushRadius, AppSettings::DESIGN_RAM_PAINT_COLOR, random01);
}

void InputBoard::enablePainting() { mStrokes.enable(*this); }

void InputBoard::disablePainting() {
    // A stroke under way is abandoned: its later moves and its end return early, and its vector is
    // neither stored nor sent.
    mPaintModeActive = false;
    mStrokes.disable(*this);
}

void InputBoard::resetBoard() {
    mImgBoardBitmapData->fillRect(mBoardResetRectangle, mBoardResetColor);
    mImgBoardBitmapData->markChanged();
    // The whole bitmap was just marked, so the pending rectangle is dropped.
    mChangedL = mChangedT = mChangedR = mChangedB = 0;
    grouping().reset();
    ++mInkSerial;
}

// Leaves mInkSerial alone; onEnd raises it when saving the stroke has made signs disappear.
void InputBoard::resetPartial(const pf::Rectangle& rect) {
    mImgBoardBitmapData->fillRect(rect, mBoardResetColor);
    // Rounding outwards covers pixels that are only partly inside: 10.4 to 20.2 is noted as 10 to
    // 21.
    noteChanged(int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.right())),
                int(std::ceil(rect.bottom())));
    markInkChanged();
}

void InputBoard::setKeepAliveCoordiantes(int x, int y) {
    mKeepAliveX = x;
    mKeepAliveY = y;
}

void InputBoard::activateKeepAlive() {
    mKeepAliveTimer.reset();
    mKeepAliveTimer.start();
}

void InputBoard::deactivateKeepAlive() { mKeepAliveTimer.stop(); }

void InputBoard::noteChanged(int l, int t, int r, int b) {
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, BOARD_WIDTH);
    b = std::min(b, BOARD_HEIGHT);
    if (r <= l || b <= t) return;
    // An empty union is replaced, not widened, or its zeros would stretch the rectangle to the
    // board's corner.
    if (mChangedR <= mChangedL) {
        mChangedL = l, mChangedT = t, mChangedR = r, mChangedB = b;
    } else {
        mChangedL = std::min(mChangedL, l), mChangedT = std::min(mChangedT, t);
        mChangedR = std::max(mChangedR, r), mChangedB = std::max(mChangedB, b);
    }
}

pf::Rectangle InputBoard::markInkChanged() {
    pf::Rectangle r;
    if (mChangedR > mChangedL) {
        r = {float(mChangedL), float(mChangedT), float(mChangedR - mChangedL), float(mChangedB - mChangedT)};
        mImgBoardBitmapData->markChanged(r);
    }
    mChangedL = mChangedT = mChangedR = mChangedB = 0;
    return r;
}

void InputBoard::directPaint(double x, double y) {
    if (mDabTrace) mDabTrace->push_back({float(x), float(y)});
    // The min keeps the index in range should the draw round up to 1.0.
    mCurrentBrush = std::min(int(random01() * mNumOfBrushes), mNumOfBrushes - 1);
    // With radius 7, x = 100.4 rounds to 100 and the dab covers columns 93 to 107.
    const int left = int(std::lround(x)) - mBrushRadius, top = int(std::lround(y)) - mBrushRadius;
    if (!stampBrush(*mImgBoardBitmapData, left, top, mBrushes[mCurrentBrush].data(), mBrushSize)) return;
    noteChanged(left, top, left + mBrushSize, top + mBrushSize);
}

void InputBoard::onPress(double x, double y) {
    mPaintModeActive = true;
    mLastX = x;
    mLastY = y;
    deactivateKeepAlive();
    // No dab is stamped here, and saveNewArea refuses a vector of one point, so a tap adds no
    // sign.
    grouping().startNewVector(x, y);
    onStrokeStart();
}

void InputBoard::onMove(double x, double y) {
    if (!mPaintModeActive) return;
    if (x == mLastX && y == mLastY) return;
    // With STEP 5 a move from x = 0 to 12 gets dabs at 5 and 10 here, then one at 12 below.
    stepInk(mLastX, mLastY, x, y, STEP, [this](double px, double py) { directPaint(px, py); });
    mLastX = x;
    mLastY = y;
    directPaint(x, y);
    markInkChanged();
    grouping().updateVector(x, y);
    onStrokeMove(x);
}

void InputBoard::onEnd() {
    if (!mPaintModeActive) return;
    mPaintModeActive = false;
    // Signs merged during the moves are already gone from this count, so only a removal inside
    // saveNewArea can lower it.
    const size_t signsBefore = grouping().mAreas.size();
    const bool send = grouping().saveNewArea();
    if (grouping().mAreas.size() < signsBefore) ++mInkSerial;  // crossed out or wiped
    // send is also true after a cross-out that leaves signs, so the remaining ones are read again.
    if (send && mGameView) mGameView->sendRecognitionRequest(grouping().toMessage(), mBoardNumber);
    activateKeepAlive();
}

void InputBoard::onKeepAliveTick() {
    const int left = mKeepAliveX, top = mKeepAliveY;
    // The rows below are copied without clipping, so the square must lie wholly on the board.
    if (left < 0 || top < 0 || left + mBrushSize > BOARD_WIDTH || top + mBrushSize > BOARD_HEIGHT) return;
    const uint32_t* brush = mBrushes[1].data();
    uint32_t* row = mImgBoardBitmapData->pixels() + size_t(top) * BOARD_WIDTH + left;
    for (int py = 0; py < mBrushSize; ++py, row += BOARD_WIDTH, brush += mBrushSize)
        std::copy(brush, brush + mBrushSize, row);
    noteChanged(left, top, left + mBrushSize, top + mBrushSize);
    markInkChanged();
}
