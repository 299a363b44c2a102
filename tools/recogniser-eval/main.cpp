// Measures the C++ recogniser on the evaluation set that
// tools/recogniser/train.py writes (held-out writers: isolated signs and
// composed answers), with the embedded block or a given one.
//
//   recogniser-eval [eval-set.jsonl] [--model VectorCollector.xz]
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/Compression.h"
#include "recogniser/Recogniser.h"

namespace {

const char* LABELS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", ",", "."};

SignStrokes strokesOf(const nlohmann::json& flat) {
    SignStrokes out;
    for (const auto& s : flat) {
        SignStroke st;
        for (size_t i = 0; i + 1 < s.size(); i += 2) st.push_back({s[i].get<double>(), s[i + 1].get<double>()});
        out.push_back(st);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string setPath = "build/recogniser-train/eval-set.jsonl", modelPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--model" && i + 1 < argc)
            modelPath = argv[++i];
        else
            setPath = a;
    }
    std::vector<uint8_t> packed;
    if (modelPath.empty()) {
        auto e = pf::embeddedFile("recogniser/VectorCollector.xz");
        packed.assign(e.begin(), e.end());
    } else {
        std::ifstream f(modelPath, std::ios::binary);
        packed.assign(std::istreambuf_iterator<char>(f), {});
    }
    auto raw = pf::decompressLzma(packed);
    if (!raw) {
        std::fprintf(stderr, "cannot unpack the recogniser block\n");
        return 1;
    }
    std::string error;
    auto model = RecogniserModel::load(*raw, &error);
    if (!model) {
        std::fprintf(stderr, "bad recogniser block: %s\n", error.c_str());
        return 1;
    }
    std::ifstream in(setPath);
    if (!in) {
        std::fprintf(stderr, "no evaluation set at %s (run tools/recogniser/train.py)\n", setPath.c_str());
        return 1;
    }
    constexpr int K = RecogniserModel::NUM_CLASSES;
    std::array<std::array<long, K>, K> conf{};
    long signs = 0, right = 0, digitSigns = 0, digitRight = 0;
    long answers = 0, exact = 0, rejected = 0, wrong = 0, areasSeen = 0;
    double seconds = 0;
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "sign") {
            const int label = j["label"].get<int>();
            auto p = model->classify(strokesOf(j["strokes"]));
            int best = 0, bestDigit = 0;
            for (int k = 0; k < K; ++k) {
                if (p[k] > p[best]) best = k;
                if (k < 10 && p[k] > p[bestDigit]) bestDigit = k;
            }
            conf[label][best]++;
            ++signs;
            right += best == label;
            if (label < 10) {
                ++digitSigns;
                digitRight += bestDigit == label;
            }
        } else {
            auto t0 = std::chrono::steady_clock::now();
            RecogniserReply got = recogniseSignAreas(*model, j["request"]);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            areasSeen += long(j["request"].size());
            RecogniserReply want = j["expected"].get<RecogniserReply>();
            ++answers;
            if (got == want)
                ++exact;
            else if (got[0] == 10)
                ++rejected;
            else
                ++wrong;
        }
    }
    std::printf("[c++] isolated signs of held-out writers: %ld samples\n", signs);
    std::printf("  13-class accuracy %.2f%%; digits only (argmax over 0-9) %.2f%%\n", 100.0 * right / std::max(signs, 1L),
                100.0 * digitRight / std::max(digitSigns, 1L));
    std::printf("  per class:");
    for (int k = 0; k < K; ++k) {
        long n = 0;
        for (long v : conf[k]) n += v;
        std::printf("%s %s %.1f%%", k ? "," : "", LABELS[k], 100.0 * conf[k][k] / std::max(n, 1L));
    }
    std::printf("\n");
    struct Pair {
        long n;
        int a, b;
    };
    std::vector<Pair> pairs;
    for (int a = 0; a < K; ++a)
        for (int b = 0; b < K; ++b)
            if (a != b && conf[a][b]) pairs.push_back({conf[a][b], a, b});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.n != y.n ? x.n > y.n : (x.a != y.a ? x.a < y.a : x.b < y.b);
    });
    for (size_t i = 0; i < pairs.size() && i < 12; ++i) {
        long n = 0;
        for (long v : conf[pairs[i].a]) n += v;
        std::printf("  %s read as %s: %ld (%.1f%%)\n", LABELS[pairs[i].a], LABELS[pairs[i].b], pairs[i].n,
                    100.0 * pairs[i].n / n);
    }
    std::printf("  composed answers: %ld, exact %.2f%%, not recognised / unsure %.2f%%, wrong number %.2f%%\n", answers,
                100.0 * exact / std::max(answers, 1L), 100.0 * rejected / std::max(answers, 1L),
                100.0 * wrong / std::max(answers, 1L));
    std::printf("  time per sign area %.3f ms\n", 1000.0 * seconds / std::max(areasSeen, 1L));
    return 0;
}
