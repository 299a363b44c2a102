#pragma once
// What the single answer board and the fraction boards share: soft ink drawn
// with seven random brushes, the stroke events fed to the board's sign-area
// grouping, the request sent when a stroke is stored, and the keep-alive tick.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Time.h"
#include "utils/StrokeListeners.h"

class Main;
class GameView;
class SignAreas;

class InputBoard : public pf::Sprite {
public:
    static constexpr int BOARD_WIDTH = 1480;
    static constexpr int BOARD_HEIGHT = 1000;
    static constexpr int mBrushRadius = 7;
    static constexpr int mBrushSize = 2 * mBrushRadius + 1;
    static constexpr int mBrushVectorLength = mBrushSize * mBrushSize;
    static constexpr int mNumOfBrushes = 7;
    static constexpr double STEP = 5;
    static constexpr uint32_t mBoardResetColor = 0;
    static constexpr double KEEP_ALIVE_MS = 500;

    // boardNumber: 0 the single board, else the fraction board it is (1 to 3).
    InputBoard(Main* app, GameView* gameView, unsigned boardNumber);
    ~InputBoard() override;

    void enablePainting();
    void disablePainting();
    void resetBoard();
    void resetPartial(const pf::Rectangle& rect);
    void setKeepAliveCoordiantes(int x, int y);
    void activateKeepAlive();
    void deactivateKeepAlive();

    bool paintingEnabled() const { return mStrokes.enabled(); }
    bool keepAliveRunning() const { return mKeepAliveTimer.running(); }
    unsigned boardNumber() const { return mBoardNumber; }
    // Counts the times ink was taken off (reset, wipe, a sign crossed out): a reply to a
    // request sent before the last of them reads writing that is gone.
    unsigned inkSerial() const { return mInkSerial; }
    virtual SignAreas& grouping() = 0;

    // The stroke, in board coordinates (the pointer listeners end here too).
    void onPress(double x, double y);
    void onMove(double x, double y);
    void onEnd();
    // Stamps one dab of a random brush centred on (x, y).
    void directPaint(double x, double y);
    void onKeepAliveTick();

    // The ink changed by dabs since the last mark, and marks it: a pointer move
    // re-uploads only the squares it stamped, once per move.
    pf::Rectangle markInkChanged();

    bool mPaintModeActive = false;
    double mLastX = 0, mLastY = 0;
    std::array<std::array<uint32_t, mBrushVectorLength>, mNumOfBrushes> mBrushes{};
    int mCurrentBrush = 0;
    int mKeepAliveX = 0, mKeepAliveY = 0;
    pf::Rectangle mBoardResetRectangle{0, 0, float(BOARD_WIDTH), float(BOARD_HEIGHT)};
    std::shared_ptr<pf::BitmapData> mImgBoardBitmapData;
    pf::BitmapPtr mImgBoard;
    pf::Timer mKeepAliveTimer{KEEP_ALIVE_MS, 0};
    // Tests: when set, every dab centre is appended here.
    std::vector<pf::Point>* mDabTrace = nullptr;

protected:
    Main* mApp;
    GameView* mGameView;
    unsigned mBoardNumber;

    virtual void onStrokeStart() {}
    virtual void onStrokeMove(double /*x*/) {}

private:
    unsigned mInkSerial = 0;
    int mChangedL = 0, mChangedT = 0, mChangedR = 0, mChangedB = 0;  // empty when R <= L
    StrokeListeners mStrokes;
    pf::Listener mOnTick;

    void makeBrushes();
    void noteChanged(int l, int t, int r, int b);
};
