/*
 * Runs small worker entries on threads of their own and checks the message channels between them
 * and the main side. An entry is registered under a name; a test creates a worker by that name,
 * stores channels and values as shared properties, and then starts it. The entry fetches them by
 * the same keys. Messages for the main side turn into events only while the main side pumps, so
 * the tests pump in a loop until they have what they expect. Termination closes the channels,
 * which is what ends an entry blocked on a receive.
 */
#include "platform/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace pf;

namespace {
// Pumps the main side until pred holds or ten seconds pass.
template <class Pred>
bool pumpUntil(Pred pred) {
    // Uses the steady clock, so a change of system time cannot shorten or stretch the limit.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Worker::pumpMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Registers the test entries from its constructor, so one static object is enough to have them in
// place before any test runs.
struct Entries {
    Entries() {
        // Echoes every message of "in" to "out", tagged with the block's size.
        Worker::registerEntry("test.echo", [](WorkerContext& ctx) {
            // These keys must match the ones the tests set before start(). The loop ends when the
            // blocking receive returns nothing, as it does once the channel is closed.
            auto in = ctx.channel("in");
            auto out = ctx.channel("out");
            while (auto m = in->receiveBlocking()) out->send({{"echo", *m}, {"bytes", ctx.bytes().size()}});
        });
        // Sends "count" numbered messages as fast as it can.
        Worker::registerEntry("test.burst", [](WorkerContext& ctx) {
            auto out = ctx.channel("out");
            int n = ctx.property("count").get<int>();
            for (int i = 0; i < n; ++i) out->send(i);
        });
        Worker::registerEntry("test.throws", [](WorkerContext&) { throw std::runtime_error("boom"); });
    }
};
const Entries entries;
}  // namespace

TEST(Worker, UnknownEntryIsRefused) { EXPECT_EQ(Worker::create("test.none", {}), nullptr); }

TEST(Worker, EchoKeepsOrderAcrossThreads) {
    auto w = Worker::create("test.echo", std::vector<uint8_t>(123, 7));
    ASSERT_NE(w, nullptr);
    // The flag gives the direction: false for messages to the worker, true for messages to the
    // main side, which raise events there.
    auto toWorker = w->createMessageChannel(false);
    auto toMain = w->createMessageChannel(true);
    w->setSharedProperty("in", toWorker);
    w->setSharedProperty("out", toMain);
    std::vector<Message> got;
    int events = 0;
    Listener l([&](Event& e) {
        EXPECT_EQ(e.type, Event::CHANNEL_MESSAGE);
        ++events;
        // Takes one message per event. The later check that events equals n shows that events are
        // not merged when several messages are waiting.
        if (auto m = toMain->receive()) got.push_back(*m);
    });
    toMain->addEventListener(Event::CHANNEL_MESSAGE, l);
    ASSERT_TRUE(w->start());
    // A worker that has been started refuses a second start.
    EXPECT_FALSE(w->start());
    const int n = 2000;
    for (int i = 0; i < n; ++i) toWorker->send({{"i", i}, {"flag", i % 2 == 0}});
    ASSERT_TRUE(pumpUntil([&] { return int(got.size()) == n; })) << got.size();
    EXPECT_EQ(events, n);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(got[i]["echo"]["i"], i);
        ASSERT_TRUE(got[i]["echo"]["flag"].is_boolean());
        ASSERT_EQ(got[i]["bytes"], 123);
    }
    w->terminate();  // unblocks the worker's receive
    EXPECT_FALSE(w->running());
}

TEST(Worker, MessagesAreCopies) {
    auto w = Worker::create("test.echo", {});
    auto toWorker = w->createMessageChannel(false);
    auto toMain = w->createMessageChannel(true);
    w->setSharedProperty("in", toWorker);
    w->setSharedProperty("out", toMain);
    Message m = {{"v", 1}};
    // Sent before the worker starts, so the message waits in the channel. Changing m afterwards
    // must not reach it, and the echo still carries 1.
    toWorker->send(m);
    m["v"] = 2;
    ASSERT_TRUE(w->start());
    ASSERT_TRUE(pumpUntil([&] { return toMain->messageAvailable(); }));
    EXPECT_EQ((*toMain->receive())["echo"]["v"], 1);
}

TEST(Worker, BurstFromWorkerArrivesInOrderOnePerEvent) {
    // Repeated with a new worker each round to give different thread timings a chance. The entry
    // may well have returned before the main side has taken all its messages, and none may be
    // lost.
    for (int round = 0; round < 5; ++round) {
        auto w = Worker::create("test.burst", {});
        auto out = w->createMessageChannel(true);
        w->setSharedProperty("out", out);
        w->setSharedProperty("count", 5000);
        std::vector<int> got;
        Listener l([&](Event&) { got.push_back(out->receive()->get<int>()); });
        out->addEventListener(Event::CHANNEL_MESSAGE, l);
        ASSERT_TRUE(w->start());
        ASSERT_TRUE(pumpUntil([&] { return got.size() == 5000; }));
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(got[i], i);
        // One more pump must not bring a surplus event, so the count stays at 5000.
        Worker::pumpMainThread();
        EXPECT_EQ(got.size(), 5000u);
    }
}

TEST(Worker, TerminateWhileBlockedAndDestroyWithoutJoiningFirst) {
    for (int i = 0; i < 20; ++i) {
        auto w = Worker::create("test.echo", {});
        auto in = w->createMessageChannel(false);
        w->setSharedProperty("in", in);
        w->setSharedProperty("out", w->createMessageChannel(true));
        ASSERT_TRUE(w->start());
        // Odd rounds leave the worker with a message to echo and even rounds leave it without one,
        // so destruction meets it in different states.
        if (i % 2) in->send(1);
        // The destructor closes the channels and joins.
    }
}

TEST(Worker, ChannelClosedWakesReceiverAndDropsLaterSends) {
    MessageChannel ch(false);
    std::atomic<bool> woke{false};
    std::thread t([&] {
        EXPECT_EQ(ch.receiveBlocking(), std::nullopt);
        woke = true;
    });
    // Gives the thread time to block, so that close() has a waiting receiver to wake.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ch.close();
    t.join();
    EXPECT_TRUE(woke);
    // Sending on a closed channel is dropped without an error: nothing is queued and nothing can
    // be received.
    ch.send(1);
    EXPECT_EQ(ch.pending(), 0u);
    EXPECT_EQ(ch.receive(), std::nullopt);
}

TEST(Worker, ExceptionInEntryEndsTheWorker) {
    auto w = Worker::create("test.throws", {});
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(w->start());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Lets the entry end by its own exception before terminate() is called. The text of the
    // exception must show up on stderr instead of bringing the process down.
    while (w->running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    w->terminate();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("boom"), std::string::npos);
    EXPECT_FALSE(w->running());
}
