/*
 * Holds the sheet, the ink bitmap, the prepared brushes and the stroke state of one pad. While
 * painting is enabled, mStrokes feeds pointer events to onPress, onMove and onEnd, which can also
 * be called directly.
 */
#pragma once
// A scratch pad over the practice screen: white ink on a board-green sheet,
// never grouped, recognised or judged.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/StrokeListeners.h"

class Main;
class GameView;

class Notepad : public pf::Sprite {
public:
    static constexpr int mBrushRadius = 5;
    // 2 * 5 + 1 = 11 pixels a side: the odd size gives the brush a centre pixel.
    static constexpr int mBrushSize = 2 * mBrushRadius + 1;
    static constexpr int mBrushVectorLength = mBrushSize * mBrushSize;
    static constexpr int mNumOfBrushes = 5;
    // Less than the brush size of 11, so neighbouring dabs overlap and a fast stroke stays joined.
    static constexpr double STEP = 4;
    static constexpr uint32_t mBoardResetColor = 0;
    static constexpr const char* ImgBtnShowNotepad = "ImgBtnShowNotepad";
    static constexpr const char* ImgBtnHideNotepad = "ImgBtnHideNotepad";
    static constexpr const char* ImgBtnHideNotepadTop = "ImgBtnHideNotepadTop";
    static constexpr const char* ImgBtnResetNotepad = "ImgBtnBottom";
    static constexpr const char* ImgBtnResetNotepadTop = "ImgBtnResetNotepadTop";

    explicit Notepad(Main* app, GameView* gameView = nullptr);
    ~Notepad() override;

    void enablePainting();
    void disablePainting();
    void resetBoard();
    bool paintingEnabled() const { return mStrokes.enabled(); }

    // The stroke, in notepad coordinates.
    void onPress(double x, double y);
    void onMove(double x, double y);
    void onEnd();

    // Set by a press and cleared only by resetBoard; disabling painting keeps it.
    bool mSomethingPainted = false;
    bool mPaintModeActive = false;
    double mLastX = 0, mLastY = 0;
    // Must stay declared before mBoardResetRectangle, which the constructor builds from them:
    // members are initialised in the order of declaration.
    int mWidth, mHeight;
    pf::BitmapPtr mImgBg, mImgBoard;
    std::shared_ptr<pf::BitmapData> mImgBoardBitmapData;
    pf::Rectangle mBoardResetRectangle;
    std::array<std::array<uint32_t, mBrushVectorLength>, mNumOfBrushes> mBrushes{};
    // Not owned. Receives the centre of each dab before rounding, even when the stamp is then
    // refused.
    std::vector<pf::Point>* mDabTrace = nullptr;  // tests

private:
    Main* mApp;
    GameView* mGameView;
    pf::Rectangle mStamped;  // squares stamped since the last mark
    StrokeListeners mStrokes;
    void directPaint(double x, double y);
    void markStamped();
};
