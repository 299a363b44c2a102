#pragma once
// The virtual clock the physics tests run on: it moves only when a test moves it.
#include <gtest/gtest.h>

#include "platform/Time.h"

// n frames of 17 ms, each running the timers that fell due.
inline void tickFrames(int n) {
    for (int i = 0; i < n; ++i) {
        pf::Clock::instance().advance(17);
        pf::Clock::instance().runDueTimers();
    }
}

class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override { pf::Clock::instance().useVirtual(true); }
    void TearDown() override { pf::Clock::instance().useVirtual(false); }
    static void ticks(int n) { tickFrames(n); }
};
