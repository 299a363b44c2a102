/*
 * Exercises the practice screen from ink to verdict. A stroke on a board sends a request, a reply
 * is handed back through onRecognitionReply, and the view drops it or passes it to a fake manager
 * and renderer that log what reached them. Fraction tests add two boards, where the renderer
 * itself reports the finished input. Time is virtual, so delays are checked to the millisecond,
 * except in the round trip through a real worker thread. Global settings steer the view and must
 * be set before it is built and restored afterwards.
 */
#include "views/GameView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AppSettings.h"
#include "games/ITaskManager.h"
#include "games/ITaskRenderer.h"
#include "platform/Time.h"
#include "utils/Board.h"
#include "utils/FractionBoard.h"
#include "utils/GameEngine.h"
#include "utils/Notepad.h"
#include "utils/ProgressBar.h"
#include "utils/physics/UI/YouLost.h"
#include "utils/physics/UI/YouWon.h"

namespace {

using S = AppSettings;

// Logs the steps the view and manager ask for, in order, so that tests can compare the whole list.
// Steps with empty bodies leave no trace in it.
struct FakeRenderer : ITaskRenderer {
    std::vector<std::string> calls;
    GameView* view = nullptr;
    // It only ever grows, so one fixture can finish a single fraction task.
    int partsRight = 0;  // fraction mode: right parts written
    void step1Initialize() override {}
    void step2HideTask() override { calls.push_back("hide"); }
    void step3SetOperatorSign(int) override {}
    void step4PrepareConfiguredTaskForDisplay() override { calls.push_back("prepare"); }
    void step5ShowTask() override { calls.push_back("show"); }
    void step6OnBoardPaint(double) override {}
    void step7PositionShiftableObjects() override {}
    void step8SetAnswerValue(const AnswerArray& r, bool red, bool green) override {
        calls.push_back(std::string("step8") + (red ? " red" : "") + (green ? " green" : ""));
        // The count is the last operand, so it rises only for a 7 that arrives in fraction mode
        // with a board open. The second one calls back into the view from within its own step 8
        // call.
        if (view && S::USE_MULTI_BOARD_INPUT && view->mCurrentFracBoard != 0 && r[1] == 7 && ++partsRight == 2)
            view->processFractionInput();
    }
    void step9SetFinalPositionAndShowAnswer() override { calls.push_back("step9"); }
    void step10HideIncorrectAnswer() override { calls.push_back("step10"); }
};

// Tasks whose answer is always the single digit 7.
struct FakeManager : ITaskManager {
    FakeRenderer* renderer = nullptr;
    int generated = 0, judged = 0;
    void step2Start(int, int) override {}
    void step3GenerateTask() override { ++generated; }
    bool step4ProcessAnswer(const AnswerArray& r) override {
        ++judged;
        // With two boards a single reply cannot settle the task, so the verdict comes from the
        // renderer's count and the reply is ignored.
        if (S::USE_MULTI_BOARD_INPUT) return renderer->partsRight >= 2;
        // The place after the 7 must be empty: 7 followed by any digit is wrong.
        bool right = r[1] == 7 && r[2] == -1;
        // The manager paints the verdict itself: red for a wrong answer, green for a right one.
        renderer->step8SetAnswerValue(r, !right, right);
        return right;
    }
    void resetDontRepeatArray() override {}
};

AnswerArray digits(int d1, int d2 = -1) { return {0, d1, d2, -1, -1, -1, -1, -1, -1}; }
const AnswerArray SEVEN = digits(7);
const AnswerArray WRONG = digits(4);

// The view works with raw pointers to the engine and the two fakes, which the fixture owns.
// Nothing here reads the channel to the worker, so a request stays outstanding until the test
// supplies its reply.
class GameViewTest : public ::testing::Test {
protected:
    std::unique_ptr<GameEngine> engine;
    std::unique_ptr<GameView> view;
    FakeManager manager;
    FakeRenderer renderer;
    std::shared_ptr<pf::MessageChannel> toWorker;

    std::string savedSuffix;

    void SetUp() override {
        // Stores of their own, so that parallel test processes never share a file.
        savedSuffix = S::UNIQUE_SHARED_OBJECT_SUFFIX;
        S::UNIQUE_SHARED_OBJECT_SUFFIX = "_practiceTest";
        pf::Clock::instance().useVirtual(true);
        S::USE_MATH_TRAINER = true;
        S::USE_ZELKOR = S::USE_BRIVANE = S::USE_MATH_GRAVITY = S::USE_MATH_TRICK_SHOT = S::USE_MATH_AIR_SHOT = false;
        S::USE_MULTI_BOARD_INPUT = false;
        // The store suffix is already replaced, so the progress reset below touches only this
        // test's store.
        engine = std::make_unique<GameEngine>(nullptr);
        engine->resetGameProgress(false);
        view = std::make_unique<GameView>(nullptr);
        view->useGameEngine(engine.get());
        manager.renderer = &renderer;
        renderer.view = view.get();
        view->mTaskManager = &manager;
        view->mTaskRenderer = &renderer;
        toWorker = std::make_shared<pf::MessageChannel>(false);
        view->mMainToWorker = toWorker;
    }
    void TearDown() override {
        // The view goes before the engine it points to.
        view.reset();
        engine.reset();
        S::USE_MULTI_BOARD_INPUT = false;
        S::UNIQUE_SHARED_OBJECT_SUFFIX = savedSuffix;
        pf::Clock::instance().useVirtual(false);
    }

    void start(unsigned level = 0) {
        view->setNextTask();  // the manager's step2Start
        view->activate(level);
    }
    void advance(double ms) {
        pf::Clock::instance().advance(ms);
        pf::Clock::instance().runDueTimers();
    }
    // A stroke on the single board that is stored and sent.
    void stroke(InputBoard* board, double x = 300) {
        board->onPress(x, 300);
        board->onMove(x + 10, 360);
        board->onMove(x + 20, 400);
        board->onEnd();
    }
    int stars(int level) { return engine->getLevelNumberOfStars(level); }
};

TEST_F(GameViewTest, LateReplyForAnEarlierTaskIsDropped) {
    start();
    stroke(view->board());
    ASSERT_EQ(view->outstandingRequests(), 1u);
    // The task changes before the reply comes back (here: a restart).
    view->restart();
    // A reply carries no task or request number, so the view has to match it to its request by
    // order. The dropped reply must still use up its request, or the next one would be taken for
    // it.
    view->onRecognitionReply(SEVEN);
    EXPECT_EQ(manager.judged, 0);
    EXPECT_FALSE(view->currentTaskCorrectlyAnswered());
    EXPECT_EQ(view->outstandingRequests(), 0u);
    // The next reply, for a stroke on this task, is applied.
    stroke(view->board());
    view->onRecognitionReply(SEVEN);
    EXPECT_TRUE(view->currentTaskCorrectlyAnswered());
    EXPECT_EQ(view->mProgressBar->mProgress, 1);
}

// A reply reads the ink of its request: once that ink was wiped, crossed out or reset,
// the reply is dropped, and the next request's reply counts.
TEST_F(GameViewTest, ReplyToInkTakenOffSinceIsDropped) {
    const std::vector<std::pair<std::string, std::function<void(GameView&)>>> erasures = {
        {"reset button", [](GameView& v) {
             pf::Event press("mouseDown");
             v.onResetBoardButtonClick(press);
         }},
        {"wipe", [](GameView& v) {
             InputBoard* b = v.board();
             b->onPress(100, 300);
             // A nearly level sweep in 22 moves of 50, from one side of the board to the other,
             // right across the stroke.
             for (double x = 150; x <= 1200; x += 50) b->onMove(x, 320);
             b->onEnd();
         }},
        {"cross-out", [](GameView& v) {
             InputBoard* b = v.board();
             // A slanting line that cuts the stroke running from (300, 300) to (310, 360).
             b->onPress(250, 250);
             b->onMove(300, 330);
             b->onMove(340, 400);
             b->onMove(370, 460);
             b->onEnd();
         }},
    };
    for (const auto& [what, erase] : erasures) {
        SCOPED_TRACE(what);
        start();
        stroke(view->board());
        // Counted before the erasing gesture, so that exactly the replies for the erased ink are
        // fed in below.
        const size_t asked = view->outstandingRequests();
        erase(*view);
        ASSERT_TRUE(view->board()->mRAM->mAreas.empty());
        for (size_t i = 0; i < asked; ++i) view->onRecognitionReply(SEVEN);
        EXPECT_EQ(manager.judged, 0);
        EXPECT_FALSE(view->currentTaskCorrectlyAnswered());
        stroke(view->board());
        view->onRecognitionReply(SEVEN);
        EXPECT_TRUE(view->currentTaskCorrectlyAnswered());
        view->stopGame();
        // The cases share one manager, so its count starts again for the next.
        manager.judged = 0;
    }
}

// Both strokes are sent before any reply arrives. The first right reply settles the task, locks
// the board and clears its ink, so the second has nothing left to judge.
TEST_F(GameViewTest, SecondReplyAfterARightAnswerIsDropped) {
    start();
    stroke(view->board(), 300);
    stroke(view->board(), 500);
    view->onRecognitionReply(SEVEN);
    view->onRecognitionReply(SEVEN);
    EXPECT_EQ(manager.judged, 1);
    EXPECT_EQ(view->mProgressBar->mProgress, 1);
    EXPECT_FALSE(view->board()->paintingEnabled());
    EXPECT_TRUE(view->board()->mRAM->mAreas.empty());
}

TEST_F(GameViewTest, WrongThenRightWithoutReset) {
    start();
    stroke(view->board());
    view->onRecognitionReply(WRONG);
    // A wrong answer offers the reset button but leaves painting on, so the next stroke can
    // correct it without a reset.
    EXPECT_TRUE(view->boardResetButton()->visible);
    EXPECT_TRUE(view->board()->paintingEnabled());
    stroke(view->board(), 400);
    view->onRecognitionReply(SEVEN);
    EXPECT_TRUE(view->currentTaskCorrectlyAnswered());
    EXPECT_FALSE(view->boardResetButton()->visible);
}

TEST_F(GameViewTest, UnreadableSignsAreNeverJudged) {
    const AnswerArray unreadable[] = {
        {10, 10, -1, -1, -1, -1, -1, -1, -1},  // nothing recognised
        {0, 10, -1, -1, -1, -1, -1, -1, -1},   // one unreadable sign
        {0, 7, 10, -1, -1, -1, -1, -1, -1},    // a readable digit and an unreadable one
        {0, 1, 2, 3, 4, 5, 10, -1, -1},        // the sixth place
    };
    for (const auto& r : unreadable) {
        start();
        // Showing the task has already logged steps; they are cleared so that only the reaction to
        // the reply remains.
        renderer.calls.clear();
        view->onRecognitionReply(r);
        EXPECT_EQ(manager.judged, 0);
        // The manager was not asked, so both steps come from the view: the sign is painted red and
        // put in place.
        EXPECT_EQ(renderer.calls, (std::vector<std::string>{"step8 red", "step9"}));
        EXPECT_TRUE(view->boardResetButton()->visible);
        EXPECT_FALSE(view->currentTaskCorrectlyAnswered());
        view->stopGame();
    }
}

TEST_F(GameViewTest, RepliesDroppedWhilePanelShows) {
    start();
    view->showYouLostPanel();
    // The panel appears after a delay; the assertion makes sure it is up before the reply comes.
    advance(2000);
    ASSERT_TRUE(view->youLostPanel()->visible);
    view->onRecognitionReply(SEVEN);
    EXPECT_EQ(manager.judged, 0);
}

TEST_F(GameViewTest, TrainerWinsTwoSecondsAfterTheLastRightAnswer) {
    start(0);
    // Level 0 without stars: the base count of ten.
    ASSERT_EQ(view->mProgressBar->mNumOfTasks, 10);
    for (int i = 0; i < 10; ++i) {
        // No stroke comes before this reply. With no request outstanding, the view takes it as an
        // answer to the current task.
        view->onRecognitionReply(SEVEN);
        ASSERT_TRUE(view->currentTaskCorrectlyAnswered()) << i;
        if (i < 9) {
            // The two steps pin the delay from both sides: nothing at 1999 ms, the new task at
            // 2000.
            advance(1999);
            EXPECT_TRUE(view->currentTaskCorrectlyAnswered()) << "no new task before 2000 ms";
            advance(1);
            EXPECT_FALSE(view->currentTaskCorrectlyAnswered()) << "the next task shows at 2000 ms";
        }
    }
    advance(1999);
    EXPECT_FALSE(view->youWonPanel()->visible);
    // The star is recorded together with the panel and not with the last right answer, so leaving
    // in between earns nothing.
    EXPECT_EQ(stars(0), 0);
    advance(1);
    EXPECT_TRUE(view->youWonPanel()->visible);
    EXPECT_EQ(stars(0), 1);
    EXPECT_EQ(view->youWonPanel()->shownStars(), 1);
    EXPECT_FALSE(view->board()->paintingEnabled());
    // Nothing more comes later.
    advance(10000);
    EXPECT_EQ(stars(0), 1);

    // Restart counts the new star: 11 tasks.
    view->youWonPanel()->onRestarButtonClick(*std::make_unique<pf::Event>("click"));
    EXPECT_FALSE(view->youWonPanel()->visible);
    EXPECT_EQ(view->mProgressBar->mNumOfTasks, 11);
}

TEST_F(GameViewTest, LeavingBeforeTheWonPanelRecordsNothing) {
    start(0);
    for (int i = 0; i < 10; ++i) {
        view->onRecognitionReply(SEVEN);
        // No time passes after the tenth answer, so the won panel is still pending when the screen
        // is left.
        if (i < 9) advance(2000);
    }
    // Halfway through the 2000 ms delay. The 5000 ms after the back button would fire the pending
    // timer if leaving had not cancelled its effect.
    advance(1000);
    pf::Event click("click");
    view->onBackButtonClick(click);
    advance(5000);
    EXPECT_FALSE(view->youWonPanel()->visible);
    EXPECT_EQ(stars(0), 0);
    EXPECT_FALSE(view->visible);
}

TEST_F(GameViewTest, NumberOfTasks) {
    struct Case { unsigned level; int earnedStars; int tasks; };
    // Ten tasks, plus the level index, plus one for each star up to three: level 5 with one star
    // gives 10 + 5 + 1 = 16. Five completions of level 13 still count as three stars, so 10 + 13 +
    // 3 = 26.
    const Case cases[] = {{0, 0, 10}, {0, 2, 12}, {5, 1, 16}, {13, 3, 26}, {14, 1, 25}, {13, 5, 26}};
    for (const Case& c : cases) {
        // Stars from the previous case would raise the count, so progress is emptied each time.
        engine->resetGameProgress(false);
        for (int i = 0; i < c.earnedStars; ++i) engine->levelCompleted(int(c.level));
        start(c.level);
        EXPECT_EQ(view->mProgressBar->mNumOfTasks, c.tasks) << c.level;
        EXPECT_EQ(engine->mNumberOfQuestions, c.tasks);
        EXPECT_LE(c.tasks, ProgressBar::MAX_MARKERS);
        view->stopGame();
    }
}

// The same fixture with the numerator and denominator boards in use. The base class switches the
// setting off again in TearDown.
class FractionInputTest : public GameViewTest {
protected:
    void SetUp() override {
        GameViewTest::SetUp();
        S::USE_MULTI_BOARD_INPUT = true;
    }
    void open(unsigned which) { view->onFracInputClick(which); }
};

TEST_F(FractionInputTest, ReplyGoesOnlyToTheBoardItWasAskedFor) {
    start();
    open(GameView::FRAC_BOARD_TOP);
    stroke(view->fractionBoard(GameView::FRAC_BOARD_TOP));
    // The board closes while its request is still outstanding.
    view->processFractionInput();  // the check button before the reply
    open(GameView::FRAC_BOARD_BOTTOM);
    renderer.calls.clear();
    view->onRecognitionReply(SEVEN);  // numerator's reply while the denominator is open
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_FALSE(view->fracResetButton()->visible);

    stroke(view->fractionBoard(GameView::FRAC_BOARD_BOTTOM));
    view->onRecognitionReply(WRONG);
    // Step 8 without a colour: a single part is only displayed, since right or wrong is decided
    // for the whole fraction. The reset button follows the open board's own reply.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"step8"}));
    EXPECT_TRUE(view->fracResetButton()->visible);
}

TEST_F(FractionInputTest, ReplyAfterTheBoardWasClosedReopenedAndWipedIsDropped) {
    start();
    open(GameView::FRAC_BOARD_TOP);
    FractionBoard* top = view->fractionBoard(GameView::FRAC_BOARD_TOP);
    stroke(top);
    view->processFractionInput();  // closed before the reply
    open(GameView::FRAC_BOARD_TOP);
    top->onPress(100, 300);
    // The same board is open again, so its name alone would let the old reply through; the wiped
    // ink is what marks it as stale.
    for (double x = 150; x <= 1400; x += 50) top->onMove(x, 320);
    top->onEnd();
    renderer.calls.clear();
    view->onRecognitionReply(SEVEN);
    EXPECT_TRUE(renderer.calls.empty());
    stroke(top);
    view->onRecognitionReply(SEVEN);
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"step8"}));
}

TEST_F(FractionInputTest, AcceptedTaskIsCountedOnce) {
    start();
    open(GameView::FRAC_BOARD_TOP);
    stroke(view->fractionBoard(GameView::FRAC_BOARD_TOP));
    view->onRecognitionReply(SEVEN);
    open(GameView::FRAC_BOARD_BOTTOM);
    stroke(view->fractionBoard(GameView::FRAC_BOARD_BOTTOM), 300);
    // A second request for the same board, whose reply will come after the task is settled.
    stroke(view->fractionBoard(GameView::FRAC_BOARD_BOTTOM), 500);
    view->onRecognitionReply(SEVEN);  // the second right part: the renderer accepts
    ASSERT_TRUE(view->currentTaskCorrectlyAnswered());
    // Acceptance closes the board from within the renderer's step 8 call, so no board is open when
    // the reply handler finishes.
    EXPECT_EQ(view->mCurrentFracBoard, 0u);
    EXPECT_EQ(view->mProgressBar->mProgress, 1);

    renderer.calls.clear();
    view->onRecognitionReply(SEVEN);  // the late reply of the second stroke
    EXPECT_TRUE(renderer.calls.empty());
    view->processFractionInput();     // and the check button, or a renderer calling again
    pf::Event press("mouseDown");
    view->onResetFractionInputClick(press);  // reset with no board open
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(view->mProgressBar->mProgress, 1);
    // The late reply, the extra check and the reset all left the judged count alone.
    EXPECT_EQ(manager.judged, 1);
}

TEST_F(FractionInputTest, RestartClearsBoardsAndStopPaintsNothing) {
    start();
    open(GameView::FRAC_BOARD_TOP);
    auto* top = view->fractionBoard(GameView::FRAC_BOARD_TOP);
    stroke(top);
    view->onRecognitionReply(WRONG);
    view->processFractionInput();  // closed while its reset button showed
    open(GameView::FRAC_BOARD_TOP);
    // The button belongs to the board's unaccepted input, so it comes back when the board is
    // reopened.
    EXPECT_TRUE(view->fracResetButton()->visible);
    view->stopGame();
    EXPECT_FALSE(top->paintingEnabled());
    EXPECT_FALSE(top->visible);
    // Stopping hides and locks the board but keeps its ink; the restart below is what clears it.
    EXPECT_FALSE(top->mFractionRAM->mAreas.empty());

    view->restart();
    EXPECT_TRUE(top->mFractionRAM->mAreas.empty());
    // (310, 360) is a point of the stroke, so a zero pixel there shows that the bitmap was wiped
    // along with the stored areas.
    EXPECT_EQ(top->mImgBoardBitmapData->getPixel32(310, 360), 0u);
    open(GameView::FRAC_BOARD_TOP);
    EXPECT_FALSE(view->fracResetButton()->visible);
}

}  // namespace

namespace {

// A recogniser stand-in: answers each request with the digit 7 and reports the
// number of areas it was sent in element 2.
void registerEchoRecogniser() {
    // The worker entry is registered once per process, however often a test asks.
    static bool done = false;
    if (done) return;
    done = true;
    pf::Worker::registerEntry("practice-echo", [](pf::WorkerContext& ctx) {
        auto in = ctx.channel("mainToWorker");
        auto out = ctx.channel("workerToMain");
        if (!in || !out) return;
        // The worker thread sleeps here between requests and leaves the loop when the channel
        // yields no message.
        while (auto m = in->receiveBlocking()) {
            // Anything but a non-empty array whose first element has strokes is skipped without an
            // answer.
            if (!m->is_array() || m->empty() || !(*m)[0].contains("strokes")) continue;
            out->send(nlohmann::json::array({0, 7, -1, -1, -1, -1, -1, -1, -1}));
        }
    });
}

TEST_F(GameViewTest, RecogniserLinkRoundTrip) {
    registerEchoRecogniser();
    auto worker = pf::Worker::create("practice-echo", {});
    ASSERT_TRUE(worker);
    // Replaces the fixture's unread channel with the worker's, so the stroke below reaches a real
    // thread.
    view->setupWorker(*worker);
    ASSERT_TRUE(view->mMainToWorker);
    start();
    stroke(view->board());
    EXPECT_EQ(view->outstandingRequests(), 1u);
    // The worker runs in real time, which the virtual clock does not drive. Its reply is delivered
    // by the pump on this thread, polled at most 400 times at 5 ms, about two seconds, so a lost
    // reply fails the test instead of hanging it.
    for (int i = 0; i < 400 && view->outstandingRequests() > 0; ++i) {
        pf::Worker::pumpMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(view->outstandingRequests(), 0u);
    EXPECT_TRUE(view->currentTaskCorrectlyAnswered());
    auto state = view->describeState();
    EXPECT_EQ(state["answer"], "green");
    EXPECT_EQ(state["progress"], nlohmann::json::array({1, 10}));
    EXPECT_EQ(state["panel"], "none");
    worker->terminate();
}

}  // namespace

namespace {

TEST_F(GameViewTest, NotepadInkAndResetButton) {
    start();
    pf::Event click("click");
    Notepad& pad = *view->notepad();
    std::vector<pf::Point> dabs;
    // The pad notes the place of each dab here, so that the spacing can be checked without reading
    // pixels.
    pad.mDabTrace = &dabs;

    view->onShowNotepadClick(click);
    EXPECT_TRUE(pad.visible);
    EXPECT_FALSE(view->mBtnResetNotepad->visible);
    EXPECT_FALSE(view->backButton()->visible);
    pad.onPress(500, 500);  // a tap: one dab, and the reset button shows
    pad.onEnd();
    EXPECT_EQ(dabs.size(), 1u);
    EXPECT_TRUE(view->mBtnResetNotepad->visible);
    dabs.clear();
    pad.onPress(500, 500);
    pad.onMove(510, 500);  // steps of 4: 504, 508, then the new position
    pad.onEnd();
    // The press makes the first dab at 500 and the move adds three: 504, 508 and 510. The last
    // step is shorter, so the line ends exactly at the pointer.
    ASSERT_EQ(dabs.size(), 4u);
    EXPECT_FLOAT_EQ(dabs[1].x, 504);
    EXPECT_FLOAT_EQ(dabs[2].x, 508);
    EXPECT_FLOAT_EQ(dabs[3].x, 510);
    view->onHideNotepadClick(click);
    EXPECT_TRUE(view->backButton()->visible);

    // The same task: the ink stays and the reset button shows at once.
    view->onShowNotepadClick(click);
    EXPECT_TRUE(pad.mSomethingPainted);
    EXPECT_TRUE(view->mBtnResetNotepad->visible);
    view->onHideNotepadClick(click);

    // After a new task the old ink is cleared on opening.
    view->onRecognitionReply(SEVEN);
    advance(2000);
    view->onShowNotepadClick(click);
    EXPECT_FALSE(pad.mSomethingPainted);
    EXPECT_FALSE(view->mBtnResetNotepad->visible);
    // The flag alone could be cleared with ink still on the bitmap, so the place of the first tap
    // is read as well.
    EXPECT_EQ(pad.mImgBoardBitmapData->getPixel32(500, 500), 0u);
}

}  // namespace
