#pragma once
// The display side of a board's sign-area grouping: a layer under the ink that
// shows a faint box over each sign (a pool of 8), and the calls out to the
// board and the practice screen.
#include <array>
#include <memory>

#include "platform/Display.h"
#include "utils/SignAreas.h"

class Main;
class GameView;
class InputBoard;

class SignAreaLayer : public pf::Sprite, public SignAreas {
public:
    SignAreaLayer(Main* app, InputBoard* board, GameView* gameView);

    std::array<std::shared_ptr<pf::Shape>, POOL_SIZE> mSpritesPool;

protected:
    Main* mApp;
    GameView* mGameView;

    void resetBoard() override;
    void resetPartial(const SignBox& rect) override;
    void deactivateBoardResetButton() override;
    void hideIncorrectAnswer() override;
    void trace(const char* message) override;
    void drawHighlight(int slot, const SignBox& box) override;
    void hideHighlight(int slot) override;

private:
    InputBoard* mInputBoard;
};
