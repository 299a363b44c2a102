#pragma once
// One clock drives frames and timers: real (steady clock) or virtual (advanced by tests).
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Events.h"

namespace pf {

class Clock {
public:
    static Clock& instance();
    // Milliseconds since start (getTimer).
    double nowMs() const;
    void useVirtual(bool v);           // switches mode; virtual time starts at the current value
    bool isVirtual() const { return mVirtual.load(); }
    void advance(double ms);           // virtual only: moves time on (fires nothing by itself)
    // Fires every timer due at or before nowMs(), in due order (called once per frame by the app).
    // A timer fires at most once per call; a late one keeps its schedule.
    void runDueTimers();
    // When runDueTimers next has a timer to fire (infinity when none is scheduled;
    // now when a running timer's delay was changed, as it starts its new period then).
    double nextDueMs() const;

private:
    std::atomic<bool> mVirtual{false};
    std::atomic<double> mVirtualNow{0};
    std::atomic<double> mRealOffset{0};  // keeps time monotonic when switching back to real
    double realNow() const;
};

inline double getTimer() { return Clock::instance().nowMs(); }

// A timer with a delay and a repeat count (0: forever). Events TIMER each tick and
// TIMER_COMPLETE after the last; all on the main thread, from Clock::runDueTimers.
// Starting, stopping or destroying any timer from a handler is safe.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;
    double delay;     // may change while running: the new period starts at the next frame
    int repeatCount;
    void start();   // no effect when running; after completion runs a full cycle again
    void stop();    // keeps currentCount
    void reset();   // stops and sets currentCount to 0
    bool running() const { return mRunning; }
    int currentCount() const { return mCount; }

    // Internal, for the clock.
    double dueMs() const { return mDue; }
    void fire();

private:
    bool mRunning = false;
    int mCount = 0;
    double mDue = 0;
    double mScheduledDelay = 0;  // the delay mDue was computed with
    uint64_t mSerial = 0;  // identifies one scheduling; 0 when not scheduled
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    void schedule(double due);
    void unschedule();
    friend class Clock;
};

}  // namespace pf
