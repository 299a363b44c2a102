// The recogniser runs on the worker thread of a phone: one classification per
// sign area, every stored stroke.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Assets.h"
#include "platform/Compression.h"
#include "recogniser/Recogniser.h"

namespace {

const RecogniserModel& model() {
    static const RecogniserModel m =
        *RecogniserModel::load(*pf::decompressLzma(pf::embeddedFile("recogniser/VectorCollector.xz")));
    return m;
}

// A loop-shaped sign of about 60 points, the size a child writes.
nlohmann::json signArea(double x0) {
    std::vector<double> flat;
    for (int i = 0; i <= 60; ++i) {
        const double t = i * 0.12;
        flat.push_back(x0 + 40 + 40 * std::sin(t));
        flat.push_back(200 + 70 * std::cos(t) + 2 * t);
    }
    return {{"strokes", {flat}}, {"left", x0 - 12}, {"top", 118}, {"right", x0 + 92}, {"bottom", 300}, {"highlight", 0}};
}

void BM_ClassifyOneSign(benchmark::State& state) {
    const SignStrokes strokes = parseSignAreas(nlohmann::json::array({signArea(100)}))[0];
    for (auto _ : state) benchmark::DoNotOptimize(model().classify(strokes));
}
BENCHMARK(BM_ClassifyOneSign)->Unit(benchmark::kMillisecond);

void BM_RecogniseFourSigns(benchmark::State& state) {
    nlohmann::json req = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) req.push_back(signArea(100 + 130 * i));
    for (auto _ : state) benchmark::DoNotOptimize(recogniseSignAreas(model(), req));
}
BENCHMARK(BM_RecogniseFourSigns)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_DrawSignImage(benchmark::State& state) {
    const SignStrokes strokes = parseSignAreas(nlohmann::json::array({signArea(100)}))[0];
    for (auto _ : state) benchmark::DoNotOptimize(SignImage::draw(strokes, model().imageParams()));
}
BENCHMARK(BM_DrawSignImage)->Unit(benchmark::kMillisecond);

}  // namespace
