// The recogniser's request, as any JSON the channel could carry: parsed sign areas are
// classified and composed into a reply whose every element lies in its range.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "games/AnswerArray.h"
#include "platform/Assets.h"
#include "platform/Compression.h"
#include "recogniser/Recogniser.h"

namespace {
const RecogniserModel& model() {
    static std::unique_ptr<RecogniserModel> m = [] {
        auto raw = pf::decompressLzma(pf::embeddedFile("recogniser/VectorCollector.xz"));
        if (!raw) std::abort();
        std::string error;
        auto loaded = RecogniserModel::load(*raw, &error);
        if (!loaded) std::abort();
        return std::make_unique<RecogniserModel>(std::move(*loaded));
    }();
    return *m;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json request = nlohmann::json::parse(data, data + size, nullptr, false);
    if (request.is_discarded()) return 0;
    const RecogniserReply reply = recogniseSignAreas(model(), request);
    const AnswerArray answer(reply.begin(), reply.end());
    if (Answer::outOfRange(answer) >= 0) std::abort();
    return 0;
}
