/*
 * Tests what task managers share: reading a typed answer as a number, drawing random integers, and
 * remembering recent tasks so that they are not repeated. Drawn tuples go into a ring of fixed
 * depth, and a new draw is repeated while its tuple is still in there, up to MAX_REDRAWS. The
 * later tests force that bound and the case of a mode without a generator, and read the trace from
 * stderr.
 */
#include "games/TaskManagerScaffold.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Random.h"

namespace {

// Stubs the two task steps so that the class can be instantiated, and makes the drawing helpers
// callable from the tests. The default depth of 4 keeps the ring short enough to overflow by hand.
struct Scaffold : TaskManagerScaffold {
    Scaffold(unsigned depth = 4) : TaskManagerScaffold(depth, "Scaffold") {}
    void step3GenerateTask() override {}
    bool step4ProcessAnswer(const AnswerArray&) override { return false; }
    using TaskManagerScaffold::drawNewTask;
    using TaskManagerScaffold::drawUnlike;
    using TaskManagerScaffold::redrawWhile;
};

// Elements 1 to 6 hold the digits, with -1 for an empty place. Element 7 is 1 for a negative
// number, and element 8 is the number of digits before the comma, or -1 without one. So digits 1 2
// 5 with a 1 at the end give 125 / 100 = 1.25.
TEST(TaskManagerScaffold, ConverResultToNumberReadsDigitsCommaAndSign) {
    const struct {
        AnswerArray array;
        double value;
    } cases[] = {
        {{0, 3, 4, -1, -1, -1, -1, 0, -1}, 34},
        {{0, 1, 2, 5, -1, -1, -1, 0, 1}, 1.25},
        {{0, 5, -1, -1, -1, -1, -1, 0, 0}, 0.5},
        {{0, 7, -1, -1, -1, -1, -1, 1, -1}, -7},
        {{0, 4, 2, -1, -1, -1, -1, 0, 2}, 42},  // comma after the last digit
        {{0, 0, 7, -1, -1, -1, -1, 0, 1}, 0.7},
        {{0, 0, 0, 7, -1, -1, -1, 0, 1}, 0.07},
        {{0, 3, 0, 7, -1, -1, -1, 0, 1}, 3.07},
        {{0, 9, 9, 9, 9, 9, 9, 0, -1}, 999999},
        {{0, 2, 0, -1, -1, -1, -1, 0, 1}, 2},  // "2,0" is 2
        {{0, 1, 5, -1, -1, -1, -1, 0, 1}, 1.5},
        {{0, 5, 2, -1, -1, -1, -1, 0, 7}, 52},  // s negative: stays undivided
        {{0, 1, 2, 3, -1, -1, -1, 1, 0}, -0.123},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TaskManagerScaffold::converResultToNumber(c.array), c.value);
    // Exactly the double that 0.07 is, so value comparisons of decimals hold.
    EXPECT_EQ(TaskManagerScaffold::converResultToNumber({0, 0, 0, 7, -1, -1, -1, 0, 1}), 0.07);
    EXPECT_EQ(TaskManagerScaffold::converResultToNumber({0, 3, 0, 7, -1, -1, -1, 0, 1}), 3.07);
    // A short or empty array counts its missing elements as empty.
    EXPECT_EQ(TaskManagerScaffold::converResultToNumber(AnswerArray{}), 0);
    // With the sign and comma elements missing, the value is read as positive and whole.
    EXPECT_EQ(TaskManagerScaffold::converResultToNumber({0, 6}), 6);
}

TEST(TaskManagerScaffold, GetRandomIntIncludesBothEnds) {
    // A fixed seed makes the run repeatable, so the check that both ends turn up cannot fail by
    // chance.
    pf::seedRandom(1);
    EXPECT_EQ(TaskManagerScaffold::getRandomInt(1, 1), 1);
    bool seen2 = false, seen10 = false;
    for (int i = 0; i < 5000; ++i) {
        const int v = TaskManagerScaffold::getRandomInt(2, 10);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 10);
        seen2 |= v == 2;
        seen10 |= v == 10;
    }
    EXPECT_TRUE(seen2 && seen10);
}

TEST(TaskManagerScaffold, RingKeepsTheLastTuplesAndReplacesTheOldest) {
    Scaffold s(4);
    // Five tuples in a ring of four: the fifth overwrites 1, and 2 to 5 remain. The next update
    // then replaces 2.
    for (double i = 1; i <= 5; ++i) s.updateDontRepeatList({i});
    EXPECT_FALSE(s.wasTaskAlreadyUsed({1}));
    for (double i = 2; i <= 5; ++i) EXPECT_TRUE(s.wasTaskAlreadyUsed({i}));
    s.updateDontRepeatList({6});
    EXPECT_FALSE(s.wasTaskAlreadyUsed({2}));
    EXPECT_TRUE(s.wasTaskAlreadyUsed({6}));
    // Tuples compare by length and value.
    EXPECT_FALSE(s.wasTaskAlreadyUsed({6, 0}));

    s.resetDontRepeatArray();
    EXPECT_TRUE(s.dontRepeatList().empty());
    EXPECT_FALSE(s.wasTaskAlreadyUsed({6}));

    s.updateDontRepeatList({7});
    // Starting a level empties the ring as well, so tasks of the previous level may come again.
    s.startLevel(160, 0, 2);
    EXPECT_TRUE(s.dontRepeatList().empty());
    EXPECT_EQ(s.taskRange(), 2);
    EXPECT_EQ(s.mConfigTaskMode, 160);
}

TEST(TaskManagerScaffold, RedrawsAreBoundedAndTracedOnce) {
    Scaffold s(4);
    s.startLevel(160, 0, 0);
    int draws = 0;
    // Returns the same tuple each time, which makes every draw after the first a repeat.
    auto same = [&](TaskTuple& t) {
        ++draws;
        t = {1, 2, 3};
        return true;
    };
    ASSERT_TRUE(s.drawNewTask(same));
    EXPECT_EQ(draws, 1);
    testing::internal::CaptureStderr();
    // Both calls use up all redraws and still return true: a repeated task is preferred to none.
    // Hence 1 + 2 * MAX_REDRAWS draws in total.
    ASSERT_TRUE(s.drawNewTask(same));
    ASSERT_TRUE(s.drawNewTask(same));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(draws, 1 + 2 * int(TaskManagerScaffold::MAX_REDRAWS));
    EXPECT_EQ(s.redrawBoundHits(), 2u);
    // One trace line for the level, not one per occurrence.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);

    int entryDraws = 0;
    testing::internal::CaptureStderr();
    // The condition never turns false, so only the bound ends this loop.
    s.redrawWhile([&] { ++entryDraws; }, [] { return true; });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(entryDraws, int(TaskManagerScaffold::MAX_REDRAWS));

    testing::internal::CaptureStderr();
    EXPECT_EQ(s.drawUnlike(2, 2), 2);  // no other denominator exists: gives up
    testing::internal::GetCapturedStderr();
    // With 3 excluded and 4 as the limit, other values remain, so the draw must never fall back to
    // 3.
    for (int i = 0; i < 200; ++i) EXPECT_NE(s.drawUnlike(3, 4), 3);
}

TEST(TaskManagerScaffold, AGeneratorWithoutTheModeDrawsNothing) {
    Scaffold s(3);
    int draws = 0;
    testing::internal::CaptureStderr();
    // Returning false means that the generator does not know the mode. It is asked once, without
    // redraws, and nothing enters the ring.
    EXPECT_FALSE(s.drawNewTask([&](TaskTuple&) {
        ++draws;
        return false;
    }));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no task generator"), std::string::npos);
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(s.dontRepeatList().empty());
}

}  // namespace
