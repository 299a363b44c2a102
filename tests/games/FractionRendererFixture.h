#pragma once
// A practice screen without the root, with a fraction task family installed on it,
// for the renderer and play-through tests of the fraction tasks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppSettings.h"
#include "games/FractionSlotRenderer.h"
#include "platform/Time.h"
#include "renderer/Operand.h"
#include "utils/GameEngine.h"
#include "platform/Random.h"
#include "views/GameView.h"

namespace fractest {

// The answer array of a written whole number (or a decimal with the comma after `intDigits`).
inline AnswerArray digits(long long n, int commaAfter = -1) {
    std::string s = std::to_string(n);
    AnswerArray a{0, -1, -1, -1, -1, -1, -1, 0, commaAfter};
    for (size_t i = 0; i < s.size() && i < 6; ++i) a[i + 1] = s[i] - '0';
    return a;
}
inline AnswerArray unreadable() { return Answer::notRecognised(); }

class PracticeScreenFixture : public ::testing::Test {
protected:
    std::unique_ptr<GameEngine> engine;
    std::unique_ptr<GameView> view;
    double savedScale = 1;
    bool savedZelkor = false;

    void SetUp() override {
        pf::Clock::instance().useVirtual(true);
        savedScale = AppSettings::REDUCED_RENDERING_SCALE;
        savedZelkor = AppSettings::USE_ZELKOR;
        AppSettings::USE_MATH_TRAINER = true;
        AppSettings::USE_ZELKOR = AppSettings::USE_BRIVANE = AppSettings::USE_MATH_GRAVITY = false;
        AppSettings::USE_MATH_TRICK_SHOT = AppSettings::USE_MATH_AIR_SHOT = false;
        AppSettings::USE_MULTI_BOARD_INPUT = true;
        AppSettings::REDUCED_RENDERING_SCALE = 0.8;
        pf::seedRandom(42);
        engine = std::make_unique<GameEngine>(nullptr);
        engine->resetGameProgress(false);
        view = std::make_unique<GameView>(nullptr);
        view->useGameEngine(engine.get());
        FractionRendererBase::setPracticeScreenForTests(view.get());
    }
    void TearDown() override {
        FractionRendererBase::setPracticeScreenForTests(nullptr);
        view.reset();
        AppSettings::USE_MULTI_BOARD_INPUT = false;
        AppSettings::REDUCED_RENDERING_SCALE = savedScale;
        AppSettings::USE_ZELKOR = savedZelkor;
        pf::Clock::instance().useVirtual(false);
    }

    template <class Manager>
    void install(Manager& m) {
        view->mTaskManager = &m;
        view->mTaskRenderer = m.mNativeTaskRenderer;
    }
    // The level start as the level menu runs it, with the range given.
    template <class Manager>
    void startLevel(Manager& m, int mode, int type, int range, unsigned level = 0) {
        m.startLevel(mode, type, range);
        view->setNextTask();
        view->activate(level);
    }
    void check() {
        pf::Event e("click");
        view->onCloseFractionInputClick(e);
    }
    // Opens a board as the child does: another open board is closed with the check button first.
    void open(unsigned board) {
        if (view->mCurrentFracBoard == board) return;
        if (view->mCurrentFracBoard != GameView::FRAC_BOARD_NONE) check();
        view->onFracInputClick(board);
    }
    // Writes one part: opens its board and hands in the recogniser's reply.
    void write(unsigned board, const AnswerArray& reply) {
        open(board);
        view->onRecognitionReply(reply);
    }
    void resetPart(unsigned board) {
        open(board);
        pf::Event e("click");
        view->onResetFractionInputClick(e);
    }
    void advance(double ms) {
        pf::Clock::instance().advance(ms);
        pf::Clock::instance().runDueTimers();
    }
    bool accepted() const { return view->currentTaskCorrectlyAnswered(); }
};

constexpr unsigned TOP = GameView::FRAC_BOARD_TOP;
constexpr unsigned BOTTOM = GameView::FRAC_BOARD_BOTTOM;
constexpr unsigned LEFT = GameView::FRAC_BOARD_LEFT;

}  // namespace fractest
