// The cost of handwriting on the practice screen: one pointer move on an input
// board (dabs, sign-area grouping, marking the ink changed), the same move
// followed by a rendered frame (texture upload and drawing, waited for), and a whole frame
// of the practice screen with a fraction task while a finger writes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AppSettings.h"
#include "Main.h"
#include "games/ITaskManager.h"
#include "BenchApp.h"
#include "platform/Application.h"
#include "platform/Time.h"
#include "utils/Board.h"
#include "utils/FractionBoard.h"
#include "views/GameView.h"

namespace {

// A finger circling at about 12 units per move, as a quick stroke at 60 moves per second.
struct Finger {
    double t = 0;
    double cx, cy;
    Finger(double x, double y) : cx(x), cy(y) {}
    pf::Point next() {
        t += 0.2;
        return {float(cx + 60 * std::cos(t)), float(cy + 60 * std::sin(t))};
    }
};

bool initApp() { return initBenchApp(); }

template <class B>
void restartStroke(benchmark::State& state, B& board, pf::Point p) {
    state.PauseTiming();
    board.onEnd();
    board.resetBoard();
    board.onPress(p.x, p.y);
    state.ResumeTiming();
}

void BM_BoardMove(benchmark::State& state) {
    Board board(nullptr, nullptr);
    Finger f(400, 400);
    board.onPress(460, 400);
    int n = 0;
    for (auto _ : state) {
        pf::Point p = f.next();
        board.onMove(p.x, p.y);
        if (++n % 120 == 0) restartStroke(state, board, p);
    }
    state.SetLabel("dabs + grouping + mark changed");
}
BENCHMARK(BM_BoardMove);

void BM_BoardMoveAndFrame(benchmark::State& state) {
    if (!initApp()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto& app = pf::Application::instance();
    auto& stage = pf::Stage::instance();
    stage.removeChildren();
    auto board = std::make_shared<Board>(nullptr, nullptr);
    stage.addChild(board);
    app.runFrame();
    Finger f(400, 400);
    board->onPress(460, 400);
    int n = 0;
    for (auto _ : state) {
        pf::Point p = f.next();
        board->onMove(p.x, p.y);
        app.runFrame();
        app.renderNow();
        if (++n % 120 == 0) restartStroke(state, *board, p);
    }
    stage.removeChildren();
    state.SetLabel(app.rendererName() + ": move + texture upload + frame");
}
BENCHMARK(BM_BoardMoveAndFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWithBoard(benchmark::State& state) {
    if (!initApp()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto& app = pf::Application::instance();
    auto& stage = pf::Stage::instance();
    stage.removeChildren();
    auto board = std::make_shared<Board>(nullptr, nullptr);
    stage.addChild(board);
    for (auto _ : state) {
        app.runFrame();
        app.renderNow();
    }
    stage.removeChildren();
    state.SetLabel("frame without new ink");
}
BENCHMARK(BM_IdleFrameWithBoard)->Unit(benchmark::kMicrosecond);

// The practice screen of the trainer with a fraction topic (game type 38, mode
// 160), the numerator board open and a finger writing on it.
void BM_PracticeScreenFrame(benchmark::State& state) {
    if (!initApp()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto& app = pf::Application::instance();
    auto& stage = pf::Stage::instance();
    stage.removeChildren();
    // One root for the whole run, as in the game: task families, once made, keep it.
    static std::shared_ptr<Main> root = std::make_shared<Main>();
    stage.addChild(root);
    AppSettings::enableTrainer();
    AppSettings::activateGameTypeBundle(38, 160, false, false, false, true);
    GameView& view = *root->mGameView;
    if (!view.mTaskManager) {
        state.SkipWithError("no task manager for the fraction topic");
        return;
    }
    view.mTaskManager->step2Start(160, 0);
    view.activate(0);
    view.onFracInputClick(GameView::FRAC_BOARD_TOP);
    FractionBoard& board = *view.fractionBoard(GameView::FRAC_BOARD_TOP);
    app.runFrame();
    Finger f(400, 400);
    board.onPress(460, 400);
    int n = 0;
    for (auto _ : state) {
        pf::Point p = f.next();
        board.onMove(p.x, p.y);
        app.runFrame();
        app.renderNow();
        if (++n % 120 == 0) restartStroke(state, board, p);
    }
    board.onEnd();
    view.stopGame();
    stage.removeChildren();
    state.SetLabel(app.rendererName() + ": whole frame while writing");
}
BENCHMARK(BM_PracticeScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
