#pragma once
// One clock drives frames and timers: real (steady clock) or virtual (advanced by tests).
#include <cstdint>

#include "platform/Events.h"

namespace pf {

class Clock {
public:
    static Clock& instance();
    // Milliseconds since start (getTimer).
    double nowMs() const;
    void useVirtual(bool v);           // switches mode; virtual time starts at the current value
    bool isVirtual() const { return mVirtual; }
    void advance(double ms);           // virtual only: moves time on (fires nothing by itself)
    // Fires every timer due at or before nowMs(), in due order (called once per frame by the app).
    void runDueTimers();

private:
    bool mVirtual = false;
    double mVirtualNow = 0;
};

inline double getTimer() { return Clock::instance().nowMs(); }

// A timer with a delay and a repeat count (0: forever). Events TIMER each tick and
// TIMER_COMPLETE after the last; all on the main thread, from Clock::runDueTimers.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;
    double delay;
    int repeatCount;
    void start();   // no effect when running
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
};

}  // namespace pf
