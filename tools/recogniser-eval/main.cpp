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

// Indexed by class number, so the order must match the model's outputs. The digits have to stay at
// 0 to 9 because the scoring below treats any class under 10 as a digit.
const char* LABELS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", ",", "."};

// Strokes as flat x0, y0, x1, y1, ... lists; false when they are not.
bool strokesOf(const nlohmann::json& flat, SignStrokes& out) {
    if (!flat.is_array()) return false;
    for (const auto& s : flat) {
        if (!s.is_array() || s.size() % 2 != 0) return false;
        SignStroke st;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            if (!s[i].is_number() || !s[i + 1].is_number()) return false;
            st.push_back({s[i].get<double>(), s[i + 1].get<double>()});
        }
        out.push_back(st);
    }
    return true;
}

// The range is tested as long long, before the caller converts the array to a RecogniserReply.
bool isReply(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 9) return false;
    for (const auto& v : j)
        if (!v.is_number_integer() || v.get<long long>() < -1 || v.get<long long>() > 10) return false;
    return true;
}

// Returns the exit status, so main can report and stop in one statement. Totals are printed only
// after the whole set is read, so one bad line means no results at all.
int badLine(const std::string& path, long number, const std::string& why) {
    std::fprintf(stderr, "recogniser-eval: %s line %ld: %s\n", path.c_str(), number, why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string setPath = "build/recogniser-train/eval-set.jsonl", modelPath;
    bool haveSet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--model") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "recogniser-eval: --model needs a file\n");
                return 2;
            }
            // Stepping i here consumes the file name, which would otherwise be taken as the
            // evaluation set on the next pass. If --model is repeated, the last one wins.
            modelPath = argv[++i];
        } else if (a.starts_with("--") || haveSet) {
            // Reached for an unknown option and for a second evaluation set path.
            std::fprintf(stderr, "recogniser-eval: unexpected argument '%s'\n"
                                 "usage: recogniser-eval [eval-set.jsonl] [--model VectorCollector.xz]\n", a.c_str());
            return 2;
        } else {
            setPath = a;
            haveSet = true;
        }
    }
    std::vector<uint8_t> packed;
    if (modelPath.empty()) {
        auto e = pf::embeddedFile("recogniser/VectorCollector.xz");
        packed.assign(e.begin(), e.end());
    } else {
        std::ifstream f(modelPath, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "recogniser-eval: cannot read the model %s\n", modelPath.c_str());
            return 2;
        }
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
    // Rows are the true class and columns the class read. The braces zero the counts, which are
    // only ever incremented.
    std::array<std::array<long, K>, K> conf{};
    long signs = 0, right = 0, digitSigns = 0, digitRight = 0;
    long answers = 0, exact = 0, rejected = 0, wrong = 0, areasSeen = 0;
    double seconds = 0;
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted before they are skipped, so reported numbers match the file.
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, a syntax error gives a discarded value, which the next check
        // catches.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return badLine(setPath, number, "not a JSON object");
        // A missing or non-string kind becomes an empty string and ends in the error branch at the
        // bottom of the loop.
        const std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
        if (kind == "sign") {
            if (!j.contains("label") || !j["label"].is_number_integer() || j["label"].get<long long>() < 0 ||
                j["label"].get<long long>() >= K)
                return badLine(setPath, number, "\"label\" must be a whole number from 0 to " + std::to_string(K - 1));
            // Narrowing to int and indexing conf rely on the range check above.
            const int label = j["label"].get<int>();
            SignStrokes strokes;
            if (!j.contains("strokes") || !strokesOf(j["strokes"], strokes))
                return badLine(setPath, number, "\"strokes\" must be lists of x, y numbers");
            auto p = model->classify(strokes);
            int best = 0, bestDigit = 0;
            for (int k = 0; k < K; ++k) {
                // The strict comparison keeps the lowest class on a tie.
                if (p[k] > p[best]) best = k;
                // Tracks the best digit separately. If "-" scores 0.5 and "1" scores 0.4 for a
                // sign labelled 1, best is 10 and misses, while bestDigit is 1 and counts as right
                // in the digits-only figure.
                if (k < 10 && p[k] > p[bestDigit]) bestDigit = k;
            }
            conf[label][best]++;
            ++signs;
            right += best == label;
            if (label < 10) {
                ++digitSigns;
                digitRight += bestDigit == label;
            }
        } else if (kind == "answer") {
            if (!j.contains("request") || !j["request"].is_array())
                return badLine(setPath, number, "\"request\" must be a list of sign areas");
            if (!j.contains("expected") || !isReply(j["expected"]))
                return badLine(setPath, number, "\"expected\" must be nine whole numbers from -1 to 10");
            // Only the recogniser call is timed; parsing the line and converting the expected
            // reply stay outside.
            auto t0 = std::chrono::steady_clock::now();
            RecogniserReply got = recogniseSignAreas(*model, j["request"]);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            areasSeen += long(j["request"].size());
            RecogniserReply want = j["expected"].get<RecogniserReply>();
            ++answers;
            // Each answer lands in exactly one bucket, so the three shares add up to 100%.
            // Equality is tested first, so a reply starting with 10 counts as exact when that was
            // expected, and as rejected otherwise.
            if (got == want)
                ++exact;
            else if (got[0] == 10)
                ++rejected;
            else
                ++wrong;
        } else {
            return badLine(setPath, number, "\"kind\" must be \"sign\" or \"answer\"");
        }
    }
    std::printf("[c++] isolated signs of held-out writers: %ld samples\n", signs);
    // The floor of 1 on each divisor makes an empty category print 0.00% instead of dividing by
    // zero.
    std::printf("  13-class accuracy %.2f%%; digits only (argmax over 0-9) %.2f%%\n", 100.0 * right / std::max(signs, 1L),
                100.0 * digitRight / std::max(digitSigns, 1L));
    std::printf("  per class:");
    for (int k = 0; k < K; ++k) {
        long n = 0;
        // The row sum is the number of samples whose true class is k, so the diagonal over it is
        // the share read correctly.
        for (long v : conf[k]) n += v;
        std::printf("%s %s %.1f%%", k ? "," : "", LABELS[k], 100.0 * conf[k][k] / std::max(n, 1L));
    }
    std::printf("\n");
    struct Pair {
        long n;
        int a, b;
    };
    // Collects the non-zero cells off the diagonal, that is, each mistake that occurred at least
    // once.
    std::vector<Pair> pairs;
    for (int a = 0; a < K; ++a)
        for (int b = 0; b < K; ++b)
            if (a != b && conf[a][b]) pairs.push_back({conf[a][b], a, b});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        // Most frequent first; ties go by true class, then by read class, so the listing is the
        // same on every run.
        return x.n != y.n ? x.n > y.n : (x.a != y.a ? x.a < y.a : x.b < y.b);
    });
    for (size_t i = 0; i < pairs.size() && i < 12; ++i) {
        long n = 0;
        // No floor is needed here, since the pair itself contributes at least one sample to the
        // row. With 3 misreads among 60 samples the line shows 5.0%.
        for (long v : conf[pairs[i].a]) n += v;
        std::printf("  %s read as %s: %ld (%.1f%%)\n", LABELS[pairs[i].a], LABELS[pairs[i].b], pairs[i].n,
                    100.0 * pairs[i].n / n);
    }
    std::printf("  composed answers: %ld, exact %.2f%%, not recognised / unsure %.2f%%, wrong number %.2f%%\n", answers,
                100.0 * exact / std::max(answers, 1L), 100.0 * rejected / std::max(answers, 1L),
                100.0 * wrong / std::max(answers, 1L));
    // Averaged over areas, not answers: 6 areas taking 0.003 s in total print as 0.500 ms.
    std::printf("  time per sign area %.3f ms\n", 1000.0 * seconds / std::max(areasSeen, 1L));
    // Success means the set was measured; low accuracy does not change the exit status.
    return 0;
}
