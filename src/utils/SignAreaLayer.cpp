/*
 * Carries out what the sign grouping asks for: clearing ink through the board, changing the
 * practice screen and drawing boxes over signs. Calls to the board and the screen are skipped when
 * their pointers are null.
 */
#include "utils/SignAreaLayer.h"

#include "utils/DebugTrace.h"

#include "AppSettings.h"
#include "games/ITaskRenderer.h"
#include "utils/InputBoard.h"
#include "views/GameView.h"

SignAreaLayer::SignAreaLayer(Main* app, InputBoard* board, GameView* gameView)
    : mApp(app), mGameView(gameView), mInputBoard(board) {
    mouseEnabled = false;
    mouseChildren = false;
}

// The board's reset also resets its grouping, so reset() is called directly only when there is no
// board.
void SignAreaLayer::resetBoard() {
    if (mInputBoard)
        mInputBoard->resetBoard();
    else
        reset();
}

void SignAreaLayer::resetPartial(const SignBox& r) {
    if (mInputBoard)
        mInputBoard->resetPartial({float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)});
}

void SignAreaLayer::deactivateBoardResetButton() {
    if (mGameView) mGameView->deactivateBoardResetButton();
}

void SignAreaLayer::hideIncorrectAnswer() {
    if (mGameView && mGameView->mTaskRenderer) mGameView->mTaskRenderer->step10HideIncorrectAnswer();
}

void SignAreaLayer::trace(const char* message) { loopTrace(message); }

void SignAreaLayer::drawHighlight(int slot, const SignBox& b) {
    // A slot gets its shape on first use and keeps it for later signs.
    auto& box = mSpritesPool[slot];
    if (!box) {
        box = std::make_shared<pf::Shape>();
        box->mouseEnabled = false;
        box->alpha = 0.1f;
    }
    addChild(box);  // on top of the layer
    // A reused shape still holds its last box, which would otherwise stay beside the new one.
    box->graphics.clear();
    box->graphics.lineStyle(float(AppSettings::DESIGN_RAM_BORDER_THICKNESS), AppSettings::DESIGN_RAM_PAINT_COLOR);
    box->graphics.beginFill(AppSettings::DESIGN_RAM_PAINT_COLOR);
    box->graphics.drawRoundRect(float(b.left), float(b.top), float(b.width()), float(b.bottom - b.top), 12, 12);
    box->graphics.endFill();
    box->visible = true;
}

void SignAreaLayer::hideHighlight(int slot) {
    // A slot that was never drawn has no shape yet, and reset hides the whole pool.
    if (mSpritesPool[slot]) mSpritesPool[slot]->visible = false;
}
