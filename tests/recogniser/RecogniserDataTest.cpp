// The C++ path on the real handwriting set, when it is present: every tenth
// sample. Guards the image drawing and the network against drifting from what
// the training tool measured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Assets.h"
#include "platform/Compression.h"
#include "recogniser/Recogniser.h"

namespace {

std::filesystem::path dataFile() {
    if (const char* dir = std::getenv("INKSUMS_HANDWRITING_DIR")) return std::filesystem::path(dir) / "train.jsonl.xz";
    return std::filesystem::path(INKSUMS_SHARED_DATA_DIR) / "handwriting" / "train.jsonl.xz";
}

}  // namespace

TEST(RecogniserData, ReadsTheHandwritingSet) {
    const auto path = dataFile();
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no handwriting set at " << path;
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> packed((std::istreambuf_iterator<char>(f)), {});
    auto text = pf::decompressLzma(packed);
    ASSERT_TRUE(text);
    auto raw = pf::decompressLzma(pf::embeddedFile("recogniser/VectorCollector.xz"));
    ASSERT_TRUE(raw);
    auto model = RecogniserModel::load(*raw);
    ASSERT_TRUE(model);

    const std::string labels = "0123456789-,.";
    std::istringstream lines(std::string(text->begin(), text->end()));
    std::string line;
    long n = 0, digits = 0, digitsRight = 0, minus = 0, minusRight = 0;
    while (std::getline(lines, line)) {
        if (n++ % 10) continue;
        auto j = nlohmann::json::parse(line);
        const size_t label = labels.find(j["label"].get<std::string>());
        ASSERT_NE(label, std::string::npos);
        if (label == 11 || label == 12) continue;  // told apart by the layout, not by shape
        auto areas = parseSignAreas(nlohmann::json::array({{{"strokes", j["strokes"]}}}));
        ASSERT_EQ(areas.size(), 1u);
        auto p = model->classify(areas[0]);
        int best = 0;
        for (int k = 1; k < RecogniserModel::NUM_CLASSES; ++k)
            if (p[k] > p[best]) best = k;
        if (label < 10) {
            ++digits;
            digitsRight += best == int(label);
        } else {
            ++minus;
            minusRight += best == RecogniserModel::CLASS_MINUS;
        }
    }
    ASSERT_GT(digits, 900);
    // Mostly training writers: well above the held-out figures.
    EXPECT_GT(double(digitsRight) / digits, 0.96);
    EXPECT_GT(double(minusRight) / minus, 0.9);
}
