/*
 * Starts the recogniser as a worker, sends it JSON requests over one channel and reads the replies
 * from another. Replies are matched to requests by position alone, so a bad request or a bad model
 * must still produce a reply in its turn. The expected readings come from calling
 * recogniseSignAreas directly on a model loaded from the same bytes.
 */
#include "recogniser/RecogniserWorker.h"

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Compression.h"
#include "platform/Worker.h"
#include "recogniser/Recogniser.h"

namespace {

struct Link {
    std::unique_ptr<pf::Worker> worker;
    std::shared_ptr<pf::MessageChannel> toWorker, toMain;
};

Link startRecogniser(std::vector<uint8_t> bytes) {
    registerRecogniserWorker();
    Link l;
    l.worker = pf::Worker::create("recogniser", std::move(bytes));
    if (!l.worker) return l;
    l.toWorker = l.worker->createMessageChannel(false);
    l.toMain = l.worker->createMessageChannel(true);
    // Both channels are set before start(), so they are in place when the worker begins to run.
    l.worker->setSharedProperty("mainToWorker", l.toWorker);
    l.worker->setSharedProperty("workerToMain", l.toMain);
    l.worker->start();
    return l;
}

nlohmann::json stroke(double x) {
    // For x = 100 the box is 88 to 122 by 88 to 212, 12 units beyond the stroke on each side.
    return nlohmann::json::array({{{"strokes", {{x, 100, x + 5, 150, x + 10, 200}}},
                                   {"left", x - 12}, {"top", 88}, {"right", x + 22}, {"bottom", 212},
                                   {"highlight", 0}}});
}

}  // namespace

TEST(RecogniserWorker, AnswersEveryRequestInOrder) {
    auto raw = pf::decompressLzma(pf::embeddedFile("recogniser/VectorCollector.xz"));
    ASSERT_TRUE(raw);
    auto model = RecogniserModel::load(*raw);
    ASSERT_TRUE(model);
    Link l = startRecogniser(*raw);
    ASSERT_TRUE(l.worker);
    std::vector<nlohmann::json> requests = {stroke(100), nlohmann::json("garbage"), stroke(300),
                                            nlohmann::json::array()};
    // All four are sent before a reply is read; if the garbage went unanswered, the later replies
    // would move up a place.
    for (const auto& r : requests) l.toWorker->send(r);
    for (const auto& r : requests) {
        auto reply = l.toMain->receiveBlocking();
        ASSERT_TRUE(reply);
        ASSERT_TRUE(reply->is_array());
        EXPECT_EQ(reply->get<RecogniserReply>(), recogniseSignAreas(*model, r)) << r.dump();
    }
    l.worker->terminate();
    EXPECT_FALSE(l.worker->running());
}

TEST(RecogniserWorker, BadBlockStillAnswersNotRecognised) {
    for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(100, 7)}) {
        Link l = startRecogniser(bytes);
        ASSERT_TRUE(l.worker);
        for (int i = 0; i < 3; ++i) l.toWorker->send(stroke(100 + 50 * i));
        for (int i = 0; i < 3; ++i) {
            auto reply = l.toMain->receiveBlocking();
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->get<RecogniserReply>(), SignLayout::NOT_RECOGNISED);
        }
        // Closing the request channel ends the worker.
        l.toWorker->close();
        // The worker may end a little after close() returns, so this polls for up to 200 times 5
        // ms, about a second.
        for (int i = 0; i < 200 && l.worker->running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(l.worker->running());
    }
}
