// The recogniser runs on the worker thread: a request is the board's whole
// sign area list, sent after every stroke. Real strokes from the golden file
// (written as one six-digit answer), one thread; the request benchmarks also
// report the mean and the 99th percentile of single requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/Assets.h"
#include "platform/Compression.h"
#include "recogniser/Recogniser.h"

namespace {

// The embedded block, or the xz block INKSUMS_BENCH_BLOCK names (one not
// yet shipped, to measure).
const RecogniserModel& model() {
    static const RecogniserModel m = [] {
        std::vector<uint8_t> packed;
        if (const char* path = std::getenv("INKSUMS_BENCH_BLOCK")) {
            std::ifstream f(path, std::ios::binary);
            packed.assign(std::istreambuf_iterator<char>(f), {});
        } else {
            const auto embedded = pf::embeddedFile("recogniser/VectorCollector.xz");
            packed.assign(embedded.begin(), embedded.end());
        }
        auto raw = pf::decompressLzma(packed);
        std::string error;
        auto loaded = raw ? RecogniserModel::load(*raw, &error) : std::nullopt;
        if (!loaded) {
            std::fprintf(stderr, "no recogniser block: %s\n", raw ? error.c_str() : "not xz");
            std::exit(2);
        }
        return *loaded;
    }();
    return m;
}

// The golden file's digits 0-9, each scaled to 150 board units high.
const std::vector<SignStrokes>& digits() {
    static const std::vector<SignStrokes> d = [] {
        std::vector<SignStrokes> out;
        std::ifstream f(INKSUMS_SOURCE_DIR "/tests/data/recogniser/golden.json");
        const nlohmann::json golden = nlohmann::json::parse(f, nullptr, false);
        if (golden.is_discarded()) return out;
        for (const auto& sign : golden["signs"]) {
            SignStrokes s;
            double minX = INFINITY, minY = INFINITY, maxY = -INFINITY;
            for (const auto& flat : sign["strokes"]) {
                SignStroke st;
                for (size_t i = 0; i + 1 < flat.size(); i += 2) {
                    st.push_back({flat[i].get<double>(), flat[i + 1].get<double>()});
                    minX = std::min(minX, st.back().x);
                    minY = std::min(minY, st.back().y);
                    maxY = std::max(maxY, st.back().y);
                }
                s.push_back(st);
            }
            const double k = 150 / std::max(maxY - minY, 1.0);
            for (SignStroke& st : s)
                for (SignPoint& p : st) p = {(p.x - minX) * k, (p.y - minY) * k};
            out.push_back(s);
            if (out.size() == 10) break;
        }
        return out;
    }();
    return d;
}

// "305412" on one line, as the board sends it.
nlohmann::json sixSigns(double shift = 0) {
    nlohmann::json req = nlohmann::json::array();
    double x = 100;
    for (int digit : {3, 0, 5, 4, 1, 2}) {
        nlohmann::json strokes = nlohmann::json::array();
        double right = x;
        for (const SignStroke& st : digits()[digit]) {
            nlohmann::json flat = nlohmann::json::array();
            for (const SignPoint& p : st) {
                flat.push_back(x + p.x + (digit == 2 ? shift : 0));
                flat.push_back(200 + p.y);
                right = std::max(right, x + p.x);
            }
            strokes.push_back(flat);
        }
        req.push_back({{"strokes", strokes}, {"left", x - 12}, {"top", 188}, {"right", right + 12}, {"bottom", 362},
                       {"highlight", 0}});
        x = right + 40;
    }
    return req;
}

void reportSpread(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    double mean = 0;
    for (double t : ms) mean += t / ms.size();
    std::sort(ms.begin(), ms.end());
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(0.99 * ms.size()))];
}

template <class F>
void timeRequests(benchmark::State& state, F&& request) {
    if (digits().size() < 10) {
        state.SkipWithError("golden file missing");
        return;
    }
    std::vector<double> ms;
    long i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(request(i++));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    reportSpread(state, ms);
}

// Every area read: the first request of a board, or one without the cache.
void BM_SixSignRequest(benchmark::State& state) {
    const nlohmann::json req = sixSigns();
    timeRequests(state, [&](long) { return recogniseSignAreas(model(), req); });
}
BENCHMARK(BM_SixSignRequest)->Unit(benchmark::kMillisecond);

// As the worker reads it after the last sign's stroke: five areas read
// before, the sixth new (moved a little each time so it is never held).
void BM_SixSignRequestCached(benchmark::State& state) {
    std::vector<nlohmann::json> reqs;
    for (int k = 0; k < 64; ++k) reqs.push_back(sixSigns(0.5 * k));
    SignCache cache;
    timeRequests(state, [&](long i) { return recogniseSignAreas(model(), reqs[i % reqs.size()], &cache); });
}
BENCHMARK(BM_SixSignRequestCached)->Unit(benchmark::kMillisecond);

// The network alone on six signs in one batch, by path (plain, SSE2, AVX2).
void BM_ClassifySixSigns(benchmark::State& state) {
    const auto path = static_cast<int8gemm::Path>(state.range(0));
    if (!int8gemm::available(path) || digits().size() < 10) {
        state.SkipWithError("path not available here, or golden file missing");
        return;
    }
    std::vector<std::vector<float>> images;
    for (int digit : {3, 0, 5, 4, 1, 2}) images.push_back(SignImage::draw(digits()[digit], model().imageParams()));
    for (auto _ : state) benchmark::DoNotOptimize(model().classifyImages(images, path));
}
BENCHMARK(BM_ClassifySixSigns)
    ->Arg(int(int8gemm::Path::Portable))
    ->Arg(int(int8gemm::Path::Sse2))
    ->Arg(int(int8gemm::Path::Avx2))
    ->Unit(benchmark::kMillisecond);

void BM_ClassifyOneSign(benchmark::State& state) {
    if (digits().size() < 10) return state.SkipWithError("golden file missing");
    for (auto _ : state) benchmark::DoNotOptimize(model().classify(digits()[3]));
}
BENCHMARK(BM_ClassifyOneSign)->Unit(benchmark::kMillisecond);

void BM_DrawSignImage(benchmark::State& state) {
    if (digits().size() < 10) return state.SkipWithError("golden file missing");
    for (auto _ : state) benchmark::DoNotOptimize(SignImage::draw(digits()[3], model().imageParams()));
}
BENCHMARK(BM_DrawSignImage)->Unit(benchmark::kMillisecond);

}  // namespace
