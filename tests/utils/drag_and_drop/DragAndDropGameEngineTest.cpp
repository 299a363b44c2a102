/*
 * Plays levels of the drag and drop game against a fake screen and fake services, moving a virtual
 * clock one millisecond at a time. The engine gets real operand, sign and progress bar objects,
 * and the screen and services write into one shared log. A test opens a level with begin, drops
 * tiles through checkAnswer or solve, and ends the success sound itself by calling
 * onSuccessSoundFinish. It then checks the engine's state, tile positions and the order of the
 * log.
 */
#include "utils/drag_and_drop/DragAndDropGameEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "platform/Time.h"
#include "utils/AssetFactory.h"
#include "utils/ProgressBar.h"
#include "utils/drag_and_drop/DragAndDropSprites.h"

namespace {

// The screen as the engine sees it, recording what it was asked.
struct FakeScreen : DragAndDropScreen {
    // Points to the fixture's log, so that screen calls and sound calls can be compared in one
    // sequence. SetUp sets it before the engine can call the screen.
    std::vector<std::string>* log;
    bool input = true;
    void enableInteractivity() override {
        input = true;
        log->push_back("input on");
    }
    void disableInteractivity() override {
        input = false;
        log->push_back("input off");
    }
    void goBackToMainMenu() override { log->push_back("level menu"); }
};

class DragAndDropEngineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    FakeScreen screen;
    int range = 0, mode = 215, language = AppSettings::ENGLISH_LANGUAGE;
    double nextRandom = -1;  // >= 0: the next draw of the praise choice
    // The fixed seed gives a test the same draws on every run.
    std::mt19937 rng{7};
    std::shared_ptr<DragAndDropOperand> op1, op2, res;
    std::shared_ptr<DragAndDropBitmapSprite> plus, minus, equal;
    std::shared_ptr<ProgressBar> bar;
    std::vector<std::shared_ptr<DigitSprite>> tiles;
    std::unique_ptr<DragAndDropGameEngine> engine;
    bool wasVirtual = false;

    void SetUp() override {
        wasVirtual = pf::Clock::instance().isVirtual();
        pf::Clock::instance().useVirtual(true);
        screen.log = &log;
        op1 = std::make_shared<DragAndDropOperand>(1, 240, 50);
        plus = std::make_shared<DragAndDropBitmapSprite>(AssetFactory::ImgPlus2(), 474, 110);
        minus = std::make_shared<DragAndDropBitmapSprite>(AssetFactory::ImgMinus2(), 474, 110);
        op2 = std::make_shared<DragAndDropOperand>(2, 587, 50);
        equal = std::make_shared<DragAndDropBitmapSprite>(AssetFactory::ImgEqual(), 821, 119);
        res = std::make_shared<DragAndDropOperand>(0, 936, 50);
        bar = std::make_shared<ProgressBar>(1280, 800);
        // The services read the fixture's members at each call, so a test can change mode, range
        // or language between tasks without building a new engine.
        DragAndDropGameEngine::Services s;
        s.taskRange = [this] { return range; };
        s.levelCompleted = [this](unsigned level) { log.push_back("star " + std::to_string(level)); };
        s.language = [this] { return language; };
        s.playRandomSuccessSound = [this] { log.push_back("praise"); };
        s.playSuccess = [this] { log.push_back("jingle"); };
        s.playStar = [this] { log.push_back("star sound"); };
        s.playComplexSuccessSound = [this](int a, int b, int c) {
            log.push_back("equation " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
        };
        s.pendingSoundMs = [] { return 1000.0; };
        // A value placed in nextRandom is used for one draw only and then cleared; later draws
        // come from the generator again. It must be set just before the draw it is meant for.
        s.random = [this] {
            if (nextRandom >= 0) {
                double r = nextRandom;
                nextRandom = -1;
                return r;
            }
            return std::uniform_real_distribution<double>(0, 1)(rng);
        };
        s.gameMode = [this] { return mode; };
        engine = std::make_unique<DragAndDropGameEngine>(s);
        // The engine receives plain pointers. The fixture owns the objects, and TearDown destroys
        // the engine before they go.
        engine->setOperands(op1.get(), plus.get(), minus.get(), op2.get(), equal.get(), res.get(), bar.get(), &screen);
    }
    void TearDown() override {
        engine.reset();
        pf::Clock::instance().useVirtual(wasVirtual);
    }
    static void runFor(double ms) {
        for (int t = 0; t < int(ms); ++t) {
            // Steps of 1 ms let a timer that is started by another one run at its own time,
            // instead of both coming due in one large jump. Fractions of a millisecond in the
            // argument are cut off.
            pf::Clock::instance().advance(1);
            pf::Clock::instance().runDueTimers();
        }
    }
    std::shared_ptr<DigitSprite> tile(int value, float x, float y) {
        auto t = std::make_shared<DigitSprite>(AssetFactory::getImage("ImgD" + std::to_string(value)), 15, 345, value);
        t->x = x;
        t->y = y;
        tiles.push_back(t);  // the engine holds tiles by pointer, as the screen owns them
        return t;
    }
    DragAndDropOperand* blank() {
        // Slot numbers follow the equation from left to right: 0 and 1 are the operands, 2 is the
        // result.
        DragAndDropOperand* s[3] = {op1.get(), op2.get(), res.get()};
        return s[engine->blankSlot()];
    }
    // A level as the screen opens it: started, the first task faded in.
    void begin(unsigned level) {
        engine->start(level);
        engine->showTask();
        runFor(900);
    }
    // Drops the right tile on the blank and lets the glide and the first pause run.
    std::shared_ptr<DigitSprite> solve() {
        // The tile is placed exactly on the blank, so the drop is accepted whichever slot the mode
        // leaves open.
        auto t = tile(engine->mCurrentTaskRightAnswer, blank()->x, blank()->y);
        engine->checkAnswer(*t);
        // Eight glide ticks at 24 per second take about 333 ms, then comes the 600 ms pause; the 2
        // extra milliseconds carry the engine just into the success sound.
        runFor(8 * 1000.0 / 24 + 600 + 2);
        return t;
    }
};

}  // namespace

// The count is 6 plus the level at levels 0, 1 and 12, which gives 18 for the last of them; level
// 13 already has 20 instead of 19, and 14 stays at 20.
TEST_F(DragAndDropEngineTest, TasksPerLevel) {
    for (auto [level, tasks] : {std::pair{0u, 6}, {1u, 7}, {12u, 18}, {13u, 20}, {14u, 20}}) {
        engine->start(level);
        EXPECT_EQ(engine->mNumberOfQuestions, tasks) << level;
        EXPECT_EQ(bar->mNumOfTasks, tasks) << level;
    }
}

TEST_F(DragAndDropEngineTest, TasksByModeAndRangeRepeatNeitherOfTheLastTwoPairs) {
    // Modes 215 to 217 add and 218 to 220 subtract; within each group the blank moves from the
    // result to the second and then the first operand.
    struct Shape {
        int mode, blank;
        bool plus;
    } shapes[] = {{215, 2, true}, {216, 1, true}, {217, 0, true}, {218, 2, false}, {219, 1, false}, {220, 0, false}};
    // Holds the last two operand pairs, newest first, and lives across modes and ranges. The zeros
    // match no task, since values start at 1.
    int prev[2][2] = {{0, 0}, {0, 0}};
    for (auto s : shapes) {
        mode = s.mode;
        for (range = 0; range <= 1; ++range) {
            engine->start(3);  // a new level keeps the memory of the last two tasks
            for (int i = 0; i < 300; ++i) {
                // On the first pass the task drawn by start() itself is checked.
                if (i) engine->setNextTask();
                int a = engine->mNumOperand1, b = engine->mNumOperand2, r = engine->mNumResult;
                const int top = range == 0 ? 6 : 10;
                for (int v : {a, b, r}) {
                    EXPECT_GE(v, 1);
                    EXPECT_LE(v, top);
                }
                EXPECT_EQ(s.plus ? a + b : a - b, r) << s.mode;
                EXPECT_EQ(engine->blankSlot(), s.blank) << s.mode;
                const int values[3] = {a, b, r};
                EXPECT_EQ(engine->mCurrentTaskRightAnswer, values[s.blank]);
                DragAndDropOperand* slots[3] = {op1.get(), op2.get(), res.get()};
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(slots[k]->mCurrentValue, k == s.blank ? DragAndDropOperand::QUESTION : values[k]);
                // Pairs are compared in order, so 2 + 3 after 3 + 2 is not a repeat.
                for (auto& p : prev) EXPECT_FALSE(p[0] == a && p[1] == b) << s.mode << " task " << i;
                // The newer pair moves back before it is overwritten below; the other order would
                // store the same pair twice.
                prev[1][0] = prev[0][0], prev[1][1] = prev[0][1];
                prev[0][0] = a, prev[0][1] = b;
            }
        }
    }
}

TEST_F(DragAndDropEngineTest, DropCheck) {
    begin(0);
    // Result blank at (936, 50), 200 x 200: its drop area is (976, 90) to (1096, 210).
    ASSERT_EQ(engine->blankSlot(), 2);
    const int right = engine->mCurrentTaskRightAnswer;
    // Any value but the right one will do: 2 when the answer is 1, otherwise 1.
    const int wrong = right == 1 ? 2 : 1;
    struct Case {
        const char* what;
        int value;
        float x, y;
        bool taken;
    } cases[] = {
        {"right, overlapping by one unit", right, 777, 50, true},
        {"right, touching the left edge only", right, 776, 50, false},
        {"right, touching the bottom edge only", right, 936, 210, false},
        {"right, in the outer 40-unit band only", right, 936 + 200 - 40 + 1, 50, false},
        {"wrong value in the middle", wrong, 936, 50, false},
        {"right value on a shown slot", right, 240, 50, false},
    };
    for (const auto& c : cases) {
        auto t = tile(c.value, c.x, c.y);
        log.clear();
        engine->checkAnswer(*t);
        // An accepted drop shows as the Gliding state with the tile not returning; a refused one
        // shows as the tile on its way home.
        EXPECT_EQ(engine->state() == DragAndDropGameEngine::State::Gliding, c.taken) << c.what;
        EXPECT_EQ(t->returning(), !c.taken) << c.what;
        if (c.taken) {
            EXPECT_EQ(log, std::vector<std::string>{"input off"});
            break;  // the last case: input is off from here
        }
    }
}

TEST_F(DragAndDropEngineTest, RightTileGlidesInEightTicksAndWrongOneHomeInTwentyFour) {
    begin(0);
    // With range 0 the values go up to 6, so a 10 can never be the answer. The drop is refused and
    // the tile travels back to its home at (15, 345).
    auto wrongTile = tile(10, 900, 300);
    engine->checkAnswer(*wrongTile);
    const double tick = 1000.0 / 24;
    // This stops 957 ms into a return of 24 ticks, or 1000 ms; the next run covers the remaining
    // 43 ms.
    runFor(23 * tick - 1);
    EXPECT_NE(wrongTile->x, 15);
    runFor(tick + 2);
    EXPECT_EQ(wrongTile->x, 15);
    EXPECT_EQ(wrongTile->y, 345);
    EXPECT_FALSE(wrongTile->returning());

    auto t = tile(engine->mCurrentTaskRightAnswer, 800, 100);
    engine->checkAnswer(*t);
    runFor(7 * tick + 1);
    EXPECT_NE(t->x, blank()->x);
    runFor(tick + 1);
    EXPECT_EQ(t->x, blank()->x);
    EXPECT_EQ(t->y, blank()->y);
    EXPECT_EQ(engine->state(), DragAndDropGameEngine::State::PauseBeforeSound);
}

// After the end of the sound the engine waits 1200 ms. Input is still off at 1199 and back on at
// 1201, and by then the progress has been counted, the tile is home and the next task is fading
// in.
TEST_F(DragAndDropEngineTest, InputStaysOffUntil1200msAfterTheSoundEnds) {
    begin(0);
    nextRandom = 0.9;  // praise
    auto t = solve();
    EXPECT_EQ(log, (std::vector<std::string>{"input off", "praise"}));
    runFor(1000);  // the sound plays on: nothing moves
    EXPECT_EQ(engine->state(), DragAndDropGameEngine::State::SuccessSound);
    engine->onSuccessSoundFinish();
    runFor(1199);
    EXPECT_FALSE(screen.input);
    runFor(2);
    EXPECT_TRUE(screen.input);
    EXPECT_EQ(bar->mProgress, 1);
    EXPECT_EQ(t->x, 15);  // the right tile is home again
    EXPECT_EQ(engine->state(), DragAndDropGameEngine::State::FadingIn);
    // An end that comes again, late, changes nothing.
    engine->onSuccessSoundFinish();
    EXPECT_EQ(engine->state(), DragAndDropGameEngine::State::FadingIn);
}

TEST_F(DragAndDropEngineTest, EquationOrPraiseAndTheJingleWithoutClips) {
    begin(0);
    // The two draws used in these tests lie on either side of the limit: 0.3 reads the equation
    // and 0.9 in the test before gives praise.
    nextRandom = 0.3;  // at most 0.4: the equation as shown
    solve();
    std::string equation = "equation " + std::to_string(engine->mNumOperand1) + " " +
                           std::to_string(engine->mNumOperand2) + " " + std::to_string(engine->mNumResult);
    EXPECT_EQ(log.back(), equation);
    engine->onSuccessSoundFinish();
    // Covers the 1200 ms pause and then the fade-in, so that the next task is ready for a drop.
    runFor(1201 + 900);

    language = AppSettings::NO_LANGUAGE;
    log.clear();
    solve();
    EXPECT_EQ(log, (std::vector<std::string>{"input off", "jingle"}));
    runFor(2000);  // the next task waits for the jingle's end
    EXPECT_FALSE(screen.input);
}

// If no end is reported, the engine goes on by itself once the announced length plus the margin
// has passed. The two checks sit a few milliseconds before and after that moment, and the usual
// pause follows.
TEST_F(DragAndDropEngineTest, ASoundWhoseEndNeverComesDoesNotStallTheLevel) {
    begin(0);
    solve();
    // The sound asked for lasts 1000 ms by the fake player; its end never comes.
    runFor(1000 + DragAndDropGameEngine::SOUND_END_MARGIN_MS - 5);
    EXPECT_EQ(engine->state(), DragAndDropGameEngine::State::SuccessSound);
    runFor(10);
    EXPECT_EQ(engine->state(), DragAndDropGameEngine::State::PauseAfterSound);
    runFor(1201);
    EXPECT_TRUE(screen.input);
}

TEST_F(DragAndDropEngineTest, TheLastTaskRecordsTheStarBeforeTheReturn) {
    begin(14);
    for (int i = 0; i < engine->mNumberOfQuestions; ++i) {
        // The first task was already faded in by begin; the later ones need their own time.
        if (i) runFor(900);
        solve();
        engine->onSuccessSoundFinish();
        runFor(1201);
    }
    ASSERT_GE(log.size(), 3u);
    std::vector<std::string> tail(log.end() - 3, log.end());
    // The star must be recorded before the level menu opens, so that the menu can already show it.
    // The bar ends at 20, one step for each task of level 14.
    EXPECT_EQ(tail, (std::vector<std::string>{"star 14", "star sound", "level menu"}));
    EXPECT_EQ(bar->mProgress, 20);
}
