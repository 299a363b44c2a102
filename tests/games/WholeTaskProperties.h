#pragma once
// Seeded draws of a whole-number task manager, checked task by task against a
// mode's properties and the don't-repeat ring.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "games/TaskManagerScaffold.h"
#include "platform/Random.h"

namespace wholetest {

inline bool isWhole(double v) { return v == std::trunc(v); }
inline bool between(double v, double lo, double hi) { return v >= lo && v <= hi; }
// Whether v has at most `places` decimal places.
inline bool places(double v, int n) {
    const double scaled = v * std::pow(10.0, n);
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

// Draws `count` tasks; `check` returns an empty string for a good task or what is wrong.
// `tuple` gives the ring's identity of the task on the manager. Also checks that no
// task equals one of the three before it.
template <class Manager>
void drawAndCheck(Manager& m, int mode, int type, int range, int count,
                  const std::function<std::string(const Manager&)>& check,
                  const std::function<TaskTuple(const Manager&)>& tuple, uint32_t seed = 7) {
    pf::seedRandom(seed);
    m.startLevel(mode, type, range);
    std::deque<TaskTuple> last;
    for (int i = 0; i < count; ++i) {
        m.step3GenerateTask();
        const std::string why = check(m);
        ASSERT_TRUE(why.empty()) << "mode " << mode << " range " << range << " type " << type << " task " << i << ": "
                                 << why;
        const TaskTuple t = tuple(m);
        for (const TaskTuple& seen : last)
            ASSERT_NE(seen, t) << "mode " << mode << " range " << range << " task " << i << " repeats";
        last.push_back(t);
        if (last.size() > 3) last.pop_front();
    }
    EXPECT_EQ(m.redrawBoundHits(), 0u) << "mode " << mode << " range " << range;
}

}  // namespace wholetest
