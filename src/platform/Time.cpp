#include "platform/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace pf {

namespace {
using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point kStart = SteadyClock::now();

// Scheduled timers by scheduling serial. Main thread only.
std::map<uint64_t, Timer*>& scheduled() {
    static std::map<uint64_t, Timer*> timers;
    return timers;
}
uint64_t gNextSerial = 1;
}  // namespace

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

double Clock::realNow() const {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - kStart).count() + mRealOffset.load();
}

double Clock::nowMs() const { return mVirtual.load() ? mVirtualNow.load() : realNow(); }

void Clock::useVirtual(bool v) {
    if (v == mVirtual.load()) return;
    if (v) {
        // A whole millisecond, so tests that advance by whole milliseconds add up exactly.
        mVirtualNow = std::ceil(realNow());
    } else {
        double elapsed = std::chrono::duration<double, std::milli>(SteadyClock::now() - kStart).count();
        mRealOffset = mVirtualNow.load() - elapsed;
    }
    mVirtual = v;
}

void Clock::advance(double ms) {
    if (!mVirtual.load() || !(ms > 0)) return;
    mVirtualNow = mVirtualNow.load() + ms;
}

void Clock::runDueTimers() {
    // Sums of fractional frame times drift by rounding: a nanosecond is "now".
    const double now = nowMs() + 1e-6;
    // A running timer whose delay was changed starts its new period now.
    std::vector<Timer*> changed;
    for (auto& [serial, timer] : scheduled())
        if (timer->delay != timer->mScheduledDelay) changed.push_back(timer);
    for (Timer* t : changed) t->schedule(now + std::max(0.0, t->delay));
    // Snapshot first: handlers may start, stop or destroy timers.
    std::vector<std::tuple<double, uint64_t, Timer*>> due;
    for (auto& [serial, timer] : scheduled())
        if (timer->mDue <= now) due.emplace_back(timer->mDue, serial, timer);
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return std::tie(std::get<0>(a), std::get<1>(a)) <
                                                        std::tie(std::get<0>(b), std::get<1>(b)); });
    for (auto& [when, serial, timer] : due) {
        auto it = scheduled().find(serial);
        // Gone, stopped or rescheduled since the snapshot: a rescheduled timer has a new serial.
        if (it == scheduled().end() || it->second != timer) continue;
        timer->fire();
    }
}

double Clock::nextDueMs() const {
    double next = INFINITY;
    for (auto& [serial, timer] : scheduled()) {
        if (timer->delay != timer->mScheduledDelay) return nowMs();
        next = std::min(next, timer->mDue);
    }
    return next;
}

Timer::Timer(double delayMs, int repeatCount_) : delay(delayMs), repeatCount(repeatCount_) {}

Timer::~Timer() {
    *mAlive = false;
    unschedule();
}

void Timer::schedule(double due) {
    unschedule();
    mDue = due;
    mScheduledDelay = delay;
    mSerial = gNextSerial++;
    scheduled()[mSerial] = this;
}

void Timer::unschedule() {
    if (mSerial) scheduled().erase(mSerial);
    mSerial = 0;
}

void Timer::start() {
    if (mRunning) return;
    if (repeatCount > 0 && mCount >= repeatCount) mCount = 0;
    mRunning = true;
    schedule(Clock::instance().nowMs() + std::max(0.0, delay));
}

void Timer::stop() {
    mRunning = false;
    unschedule();
}

void Timer::reset() {
    stop();
    mCount = 0;
}

void Timer::fire() {
    if (!mRunning) return;
    ++mCount;
    const bool complete = repeatCount > 0 && mCount >= repeatCount;
    if (complete) {
        stop();
    } else {
        // Keeps its schedule when late; the clock fires it at most once per frame.
        // A delay changed by now restarts the period from now.
        if (delay != mScheduledDelay) schedule(Clock::instance().nowMs() + std::max(0.0, delay));
        else schedule(mDue + std::max(0.0, delay));
    }
    std::shared_ptr<bool> alive = mAlive;
    TimerEvent tick(TimerEvent::TIMER);
    tick.target = this;
    dispatchEvent(tick);
    if (!*alive || !complete) return;
    TimerEvent done(TimerEvent::TIMER_COMPLETE);
    done.target = this;
    dispatchEvent(done);
}

}  // namespace pf
