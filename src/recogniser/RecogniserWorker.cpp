/*
 * Loads the model once, then runs a blocking receive, recognise and send loop on the calling
 * thread, sharing one SignCache across requests.
 */
#include "recogniser/RecogniserWorker.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/Worker.h"
#include "recogniser/Recogniser.h"

void registerRecogniserWorker() { pf::Worker::registerEntry("recogniser", runRecogniserWorker); }

void runRecogniserWorker(pf::WorkerContext& ctx) {
    auto in = ctx.channel("mainToWorker");
    auto out = ctx.channel("workerToMain");
    if (!in || !out) return;
    std::string error;
    const std::optional<RecogniserModel> model = RecogniserModel::load(ctx.bytes(), &error);
    if (!model) std::fprintf(stderr, "recogniser: unusable block (%s)\n", error.c_str());
    SignCache cache;
    while (!ctx.terminating()) {
        std::optional<pf::Message> request = in->receiveBlocking();
        if (!request) break;
        // Without a model a reply still goes out, so a caller pairing answers with requests by
        // order stays in step.
        const RecogniserReply reply = model ? recogniseSignAreas(*model, *request, &cache) : SignLayout::NOT_RECOGNISED;
        out->send(pf::Message(reply));
    }
}
