/*
 * Drives timers by hand on a virtual clock, so the results do not depend on how fast the machine
 * runs. Advancing the clock only moves time; listeners fire when due timers are run afterwards,
 * and the two together stand for one frame. The clock is a single shared instance, so a timer left
 * running in one test would be seen by the next. Besides plain ticking, the tests pin down what
 * happens when frames come late, when delays change, and when handlers stop, restart or destroy
 * timers while due timers are being run.
 */
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace pf;

namespace {
// Switches the shared clock to virtual time for one test and back to real time afterwards, even
// when an assertion fails.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::instance().useVirtual(true); }
    void TearDown() override { Clock::instance().useVirtual(false); }
    // One frame: time moves first, then each due timer gets its chance to fire. step(0) is a frame
    // in which no time passes, which is useful for working off a backlog.
    static void step(double ms) {
        Clock::instance().advance(ms);
        Clock::instance().runDueTimers();
    }
};
}  // namespace

TEST_F(TimerTest, VirtualClockMovesOnlyWhenAdvanced) {
    Clock& c = Clock::instance();
    double t0 = c.nowMs();
    EXPECT_EQ(c.nowMs(), t0);
    c.advance(250);
    EXPECT_DOUBLE_EQ(c.nowMs(), t0 + 250);
    EXPECT_DOUBLE_EQ(getTimer(), t0 + 250);
    c.advance(-10);  // time never goes back
    EXPECT_DOUBLE_EQ(c.nowMs(), t0 + 250);
}

TEST_F(TimerTest, SwitchingClocksKeepsTimeMonotonic) {
    Clock& c = Clock::instance();
    // Puts virtual time 100 seconds ahead, so that a switch back to a bare real clock would show
    // as a jump backwards.
    c.advance(100000);
    double v = c.nowMs();
    c.useVirtual(false);
    EXPECT_GE(c.nowMs(), v);
    c.useVirtual(true);
}

TEST_F(TimerTest, FiresAfterDelayRepeatCountTimesThenCompletes) {
    Timer t(100, 3);
    std::vector<std::string> log;
    // Each entry joins the event type and the count seen inside the handler. "timer1" therefore
    // shows that the count is raised before the listeners run.
    Listener tick([&](Event& e) { log.push_back(e.type + std::to_string(t.currentCount())); });
    Listener done([&](Event& e) { log.push_back(e.type + std::to_string(t.currentCount())); });
    t.addEventListener(TimerEvent::TIMER, tick);
    t.addEventListener(TimerEvent::TIMER_COMPLETE, done);
    t.start();
    EXPECT_TRUE(t.running());
    step(99);
    EXPECT_TRUE(log.empty());
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer1"}));
    step(100);
    step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"timer1", "timer2", "timer3", "timerComplete3"}));
    EXPECT_FALSE(t.running());
    step(1000);
    EXPECT_EQ(log.size(), 4u);

    // Starting a completed timer runs a whole cycle again.
    t.start();
    for (int i = 0; i < 3; ++i) step(100);
    // Another three ticks and one completion: 4 + 4 = 8 entries. The count must restart from zero,
    // or the last entry would not end in 3.
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log.back(), "timerComplete3");
}

TEST_F(TimerTest, RepeatCountZeroRunsForever) {
    Timer t(10);
    int ticks = 0;
    Listener l([&](Event&) { ++ticks; });
    t.addEventListener(TimerEvent::TIMER, l);
    t.start();
    for (int i = 0; i < 500; ++i) step(10);
    EXPECT_EQ(ticks, 500);
    EXPECT_TRUE(t.running());
}

TEST_F(TimerTest, LateTimerFiresOncePerFrameKeepingItsSchedule) {
    Timer t(100);
    std::vector<double> at;
    Listener l([&](Event&) { at.push_back(Clock::instance().nowMs()); });
    t.addEventListener(TimerEvent::TIMER, l);
    t.start();
    const double start = Clock::instance().nowMs();
    step(350);  // three periods overdue
    EXPECT_EQ(at.size(), 1u);
    // Each further frame works off one overdue period. The ticks due at 100, 200 and 300 thus fire
    // in three separate frames, all at time 350.
    step(0);
    step(0);
    EXPECT_EQ(at.size(), 3u);
    step(0);  // the fourth is due at 400
    EXPECT_EQ(at.size(), 3u);
    step(60);
    EXPECT_EQ(at.size(), 4u);
    // The fourth tick was due at 400 but fired at 410. The next one is due at 500 and not 510,
    // because periods are counted from the due time and lateness does not add up.
    EXPECT_NEAR(t.dueMs(), start + 500, 1e-6);
}

TEST_F(TimerTest, DueTimersFireInDueOrderThenStartOrder) {
    std::vector<std::string> order;
    Timer a(30, 1), b(10, 1), c(20, 1), d(10, 1);
    Listener la([&](Event&) { order.push_back("a"); }), lb([&](Event&) { order.push_back("b"); }),
        lc([&](Event&) { order.push_back("c"); }), ld([&](Event&) { order.push_back("d"); });
    a.addEventListener(TimerEvent::TIMER, la);
    b.addEventListener(TimerEvent::TIMER, lb);
    c.addEventListener(TimerEvent::TIMER, lc);
    d.addEventListener(TimerEvent::TIMER, ld);
    a.start();
    b.start();
    c.start();
    d.start();
    // All four are overdue in one frame. b and d share the due time 10, so b goes first because it
    // was started first; a was started before them all but is due last, at 30.
    step(100);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(TimerTest, StopInOwnHandlerEndsTicksWithoutCompletion) {
    Timer t(10, 5);
    int ticks = 0, completes = 0;
    // Stops on the second of five ticks. Completion belongs to reaching the repeat count, so it
    // must not be raised here.
    Listener tick([&](Event&) {
        if (++ticks == 2) t.stop();
    });
    Listener done([&](Event&) { ++completes; });
    t.addEventListener(TimerEvent::TIMER, tick);
    t.addEventListener(TimerEvent::TIMER_COMPLETE, done);
    t.start();
    for (int i = 0; i < 10; ++i) step(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t.currentCount(), 2);
    EXPECT_FALSE(t.running());
}

TEST_F(TimerTest, RestartInHandlerDoesNotFireTwiceInOneFrame) {
    // With a delay of zero the restarted timer is due again at once, so without a limit of one
    // firing per frame this handler would keep the loop going endlessly.
    Timer t(0);
    int ticks = 0;
    Listener tick([&](Event&) {
        ++ticks;
        t.reset();
        t.start();
    });
    t.addEventListener(TimerEvent::TIMER, tick);
    t.start();
    step(1);
    EXPECT_EQ(ticks, 1);
    // The handler's reset() came after the count was raised, and nothing adds to the count once
    // the handler has returned.
    EXPECT_EQ(t.currentCount(), 0);
    step(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, HandlerMayStopOrDestroyOtherDueTimers) {
    // Held by pointer so that the handler can destroy it in the middle of a frame, while it is due
    // and waiting its turn.
    auto victim = std::make_unique<Timer>(10, 1);
    Timer stopped(10, 1), killer(5, 1);
    int victimTicks = 0, stoppedTicks = 0;
    Listener lv([&](Event&) { ++victimTicks; }), ls([&](Event&) { ++stoppedTicks; });
    Listener lk([&](Event&) {
        victim.reset();
        stopped.stop();
    });
    victim->addEventListener(TimerEvent::TIMER, lv);
    stopped.addEventListener(TimerEvent::TIMER, ls);
    killer.addEventListener(TimerEvent::TIMER, lk);
    victim->start();
    stopped.start();
    killer.start();
    step(50);  // all three due in the same frame; the killer runs first
    EXPECT_EQ(victimTicks, 0);
    EXPECT_EQ(stoppedTicks, 0);
}

TEST_F(TimerTest, TimerDestroyedWhileScheduledIsForgotten) {
    {
        Timer t(10);
        t.start();
    }
    auto t = std::make_unique<Timer>(10);
    t->start();
    // This is the smart pointer's reset, which destroys the timer while it is still scheduled, not
    // the timer's own reset().
    t.reset();
    step(100);  // must not touch the destroyed timers
    SUCCEED();
}

TEST_F(TimerTest, HandlerDestroyingItsOwnTimerIsSafe) {
    // With a repeat count of 1, completion would follow the tick; with 0, the next period would.
    // Both must cope with the timer being gone when the handler returns.
    for (int repeat : {1, 0}) {  // completing, and running forever
        auto t = std::make_unique<Timer>(10, repeat);
        int ticks = 0;
        Listener l([&](Event&) {
            ++ticks;
            t.reset();
        });
        t->addEventListener(TimerEvent::TIMER, l);
        t->start();
        step(20);
        step(20);
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(t, nullptr);
    }
}

TEST_F(TimerTest, ChangedDelayStartsANewPeriod) {
    // About 4.17 ms, so four periods pass in each 16.67 ms frame. After 60 frames, 240 were due
    // and 60 fired.
    Timer t(1000.0 / 240);
    int ticks = 0;
    Listener l([&](Event&) { ++ticks; });
    t.addEventListener(TimerEvent::TIMER, l);
    t.start();
    for (int i = 0; i < 60; ++i) step(1000.0 / 60);  // a short period falls behind: once per frame
    EXPECT_EQ(ticks, 60);
    t.delay = 100;  // the backlog is dropped, the new period starts now
    step(1000.0 / 60);
    EXPECT_EQ(ticks, 60);
    // The new period runs from the frame that noticed the change, not from the assignment.
    // Otherwise 16.67 + 99 = 115.67 ms would already have passed the delay of 100.
    step(99);
    EXPECT_EQ(ticks, 60);
    step(2);
    EXPECT_EQ(ticks, 61);
    step(100);
    EXPECT_EQ(ticks, 62);
}

TEST_F(TimerTest, NextDueIsTheEarliestScheduledTimerOrNowAfterADelayChange) {
    Clock& c = Clock::instance();
    const double others = c.nextDueMs();  // timers of other tests, if any
    const double t0 = c.nowMs();
    Timer late(300), soon(120, 1), stopped(10);
    late.start();
    soon.start();
    stopped.start();
    stopped.stop();
    // The stopped timer would have been due at t0 + 10, so this also shows that stopping takes it
    // out of the schedule.
    EXPECT_DOUBLE_EQ(c.nextDueMs(), std::min(others, t0 + 120));
    step(120);  // soon fires and completes
    EXPECT_DOUBLE_EQ(c.nextDueMs(), std::min(others, t0 + 300));
    late.delay = 50;  // rescheduled by the next frame: due now
    EXPECT_DOUBLE_EQ(c.nextDueMs(), c.nowMs());
    step(0.001);
    // The new period starts in the frame just run, 0.001 ms after t0 + 120, hence the tolerance.
    EXPECT_NEAR(c.nextDueMs(), std::min(others, t0 + 120 + 50), 0.01);
}

TEST_F(TimerTest, StopKeepsCountAndResetClearsIt) {
    Timer t(10, 10);
    t.start();
    step(10);
    step(10);
    t.stop();
    // Ten periods go by while the timer is stopped, and none of them is counted or made up after
    // the restart.
    step(100);
    EXPECT_EQ(t.currentCount(), 2);
    t.start();  // no effect on the count
    step(10);
    EXPECT_EQ(t.currentCount(), 3);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    EXPECT_FALSE(t.running());
}
