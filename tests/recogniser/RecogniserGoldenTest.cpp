// The embedded block, run by the C++ code, must give what the training tool
// computed for the same inputs when it exported the block.
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <iterator>

#include "platform/Assets.h"
#include "platform/Compression.h"
#include "recogniser/Recogniser.h"

namespace {

std::optional<RecogniserModel> embeddedModel() {
    auto raw = pf::decompressLzma(pf::embeddedFile("recogniser/VectorCollector.xz"));
    if (!raw) return std::nullopt;
    return RecogniserModel::load(*raw);
}

nlohmann::json readJson(const char* name) {
    std::ifstream f(std::string(INKSUMS_SOURCE_DIR "/tests/data/recogniser/") + name);
    return f ? nlohmann::json::parse(f) : nlohmann::json();
}

// An untrained block with every layer kind, written by
// tools/recogniser/make_test_block.py.
std::optional<RecogniserModel> layerKindsModel() {
    std::ifstream f(INKSUMS_SOURCE_DIR "/tests/data/recogniser/layer-kinds.block", std::ios::binary);
    const std::vector<uint8_t> raw{std::istreambuf_iterator<char>(f), {}};
    std::string error;
    auto model = RecogniserModel::load(raw, &error);
    EXPECT_TRUE(model) << error;
    return model;
}

SignStrokes strokesOf(const nlohmann::json& flat) {
    SignStrokes out;
    for (const auto& s : flat) {
        SignStroke st;
        for (size_t i = 0; i + 1 < s.size(); i += 2) st.push_back({s[i].get<double>(), s[i + 1].get<double>()});
        out.push_back(st);
    }
    return out;
}

SignStroke line(double x0, double y0, double x1, double y1) {
    SignStroke s;
    for (int i = 0; i <= 10; ++i) s.push_back({x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10});
    return s;
}

// The open top of a 4 as one stroke: down to the left, then the bar.
SignStroke openTopOfAFour() {
    SignStroke open = line(130, 200, 100, 280);
    const SignStroke bar = line(100, 280, 160, 280);
    open.insert(open.end(), bar.begin() + 1, bar.end());
    return open;
}

}  // namespace

TEST(RecogniserGolden, EmbeddedBlockLoads) {
    ASSERT_FALSE(pf::embeddedFile("recogniser/VectorCollector.xz").empty());
    auto raw = pf::decompressLzma(pf::embeddedFile("recogniser/VectorCollector.xz"));
    ASSERT_TRUE(raw);
    std::string error;
    EXPECT_TRUE(RecogniserModel::load(*raw, &error)) << error;
}

TEST(RecogniserGolden, ReproducesTheExportedResults) {
    std::ifstream f(INKSUMS_SOURCE_DIR "/tests/data/recogniser/golden.json");
    ASSERT_TRUE(f) << "golden file missing";
    const nlohmann::json golden = nlohmann::json::parse(f);
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    ASSERT_FALSE(golden["signs"].empty());
    for (const auto& sign : golden["signs"]) {
        const SignStrokes strokes = strokesOf(sign["strokes"]);
        const auto img = SignImage::draw(strokes, model->imageParams());
        double ink = 0;
        for (float v : img) ink += v;
        EXPECT_NEAR(ink, sign["ink"].get<double>(), 1e-3 * std::max(1.0, ink));
        const auto p = model->classify(strokes);
        ASSERT_LE(sign["probs"].size(), size_t(RecogniserModel::NUM_CLASSES));
        for (size_t k = 0; k < sign["probs"].size(); ++k)
            EXPECT_NEAR(p[k], sign["probs"][k].get<double>(), 1e-3) << "class " << k;
    }
    ASSERT_FALSE(golden["answers"].empty());
    for (const auto& a : golden["answers"])
        EXPECT_EQ(recogniseSignAreas(*model, a["request"]), a["reply"].get<RecogniserReply>()) << a["request"].dump();
}

// Convolutions without pooling too (odd sides, part-filled tiles and weight
// blocks): the training tool's arithmetic.
TEST(RecogniserGolden, EveryLayerKindAsTheTrainingToolComputesIt) {
    const nlohmann::json golden = readJson("golden.json"), want = readJson("layer-kinds.json");
    auto model = layerKindsModel();
    ASSERT_TRUE(model);
    ASSERT_EQ(want["probs"].size(), golden["signs"].size());
    for (size_t i = 0; i < want["probs"].size(); ++i) {
        const auto p = model->classify(strokesOf(golden["signs"][i]["strokes"]));
        for (size_t k = 0; k < RecogniserModel::NUM_CLASSES; ++k)
            EXPECT_NEAR(p[k], want["probs"][i][k].get<double>(), 1e-3) << "sign " << i << ", class " << k;
    }
}

// The integer sums are exact, so the wide paths, the plain one and a batch of
// any size give the same bits.
TEST(RecogniserGolden, EveryPathAndBatchGiveTheSameBits) {
    const nlohmann::json golden = readJson("golden.json");
    ASSERT_FALSE(golden.is_null());
    for (auto model : {embeddedModel(), layerKindsModel()}) {
        ASSERT_TRUE(model);
        std::vector<SignStrokes> signs;
        std::vector<std::vector<float>> images;
        for (const auto& sign : golden["signs"]) {
            signs.push_back(strokesOf(sign["strokes"]));
            images.push_back(SignImage::draw(signs.back(), model->imageParams()));
        }
        ASSERT_GT(signs.size() % int8gemm::INPUTS, 0u) << "a batch with a part-filled tile";
        const auto plain = model->classifyImages(images, int8gemm::Path::Portable);
        for (auto path : {int8gemm::Path::Sse2, int8gemm::Path::Avx2})
            if (int8gemm::available(path)) {
                EXPECT_EQ(model->classifyImages(images, path), plain) << "path " << int(path);
            }
        EXPECT_EQ(model->classifyAll(signs), plain);
        for (size_t i = 0; i < signs.size(); ++i) EXPECT_EQ(model->classify(signs[i]), plain[i]) << "sign " << i;
    }
}

TEST(RecogniserGolden, FourInTwoDetachedStrokes) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    const std::vector<SignStrokes> areas = {{openTopOfAFour()}, {line(170, 220, 170, 330)}};
    EXPECT_EQ(recogniseAreas(*model, areas), (RecogniserReply{0, 4, -1, -1, -1, -1, -1, 0, -1}));
    // Standing apart they would have been two signs.
    EXPECT_EQ(recogniseAreas(*model, {areas[1]})[1], 1);
}

TEST(RecogniserGolden, DigitsTheBoardJoinedIntoOneArea) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    // A 1 and a 7 five units apart: one area on the board (its boxes are padded).
    SignStroke seven = line(115, 200, 165, 200);
    SignStroke down = line(165, 200, 130, 300);
    seven.insert(seven.end(), down.begin() + 1, down.end());
    const SignStrokes area = {line(100, 200, 110, 300), seven};
    EXPECT_EQ(recogniseAreas(*model, {area}), (RecogniserReply{0, 1, 7, -1, -1, -1, -1, 0, -1}));

    // A 1 and a 0 touching: no space between them, two signs leaning on each other.
    SignStroke zero;
    for (int i = 0; i <= 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        zero.push_back({140 - 34 * std::sin(a), 250 - 50 * std::cos(a)});
    }
    const SignStrokes touching = {line(108, 200, 104, 300), zero};
    EXPECT_EQ(recogniseAreas(*model, {touching}), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, -1}));
    // A 4 of two strokes is no two signs, though each reads as a digit alone.
    EXPECT_EQ(recogniseAreas(*model, {{openTopOfAFour(), line(150, 220, 150, 330)}})[1], 4);

    // A 0 leaning back over a narrow 1, past the 1's middle.
    SignStroke leaning;
    for (int i = 0; i <= 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        leaning.push_back({122 - 30 * std::sin(a), 250 - 50 * std::cos(a)});
    }
    EXPECT_EQ(recogniseAreas(*model, {{line(100, 200, 104, 300), leaning}}), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, -1}));

    // A 3, and a 4 whose first stroke runs under it: the groups side by side
    // are the 3 with that stroke and the 4's stem, a cut of the whole reads surer.
    SignStroke three;
    for (double bowl : {225, 275})
        for (int i = bowl == 225 ? 0 : 1; i <= 20; ++i) {
            const double a = -M_PI / 2 + M_PI * i / 20;
            three.push_back({125 + 25 * std::cos(a), bowl + 25 * std::sin(a)});
        }
    SignStroke open = line(160, 200, 130, 265);
    const SignStroke bar = line(130, 265, 165, 265);
    open.insert(open.end(), bar.begin() + 1, bar.end());
    EXPECT_EQ(recogniseAreas(*model, {{three, open, line(170, 215, 170, 300)}}),
              (RecogniserReply{0, 3, 4, -1, -1, -1, -1, 0, -1}));
}

TEST(RecogniserGolden, TwoFoursTouchingAreNoOneFour) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    // The second 4's open top touches the first one's bar: the whole reads as
    // a 4 as surely as either 4 alone.
    for (double dx : {55, 60}) {
        SignStrokes area;
        for (double x : {100.0, 100 + dx}) {
            SignStroke open = line(x + 30, 200, x, 280);
            const SignStroke bar = line(x, 280, x + 60, 280);
            open.insert(open.end(), bar.begin() + 1, bar.end());
            area.push_back(open);
            area.push_back(line(x + 50, 220, x + 50, 330));
        }
        EXPECT_EQ(recogniseAreas(*model, {area}), (RecogniserReply{0, 4, 4, -1, -1, -1, -1, 0, -1})) << dx;
    }
}

TEST(RecogniserGolden, BarOfAFiveWrittenApartRightOfItsBody) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    SignStroke body = line(110, 200, 105, 245);
    for (int i = 1; i <= 30; ++i) {
        const double a = -M_PI * 0.75 + 1.5 * M_PI * i / 30;
        body.push_back({130 + 30 * std::cos(a), 270 + 27 * std::sin(a)});
    }
    // Left apart, the bar would be a minus after a digit: no number.
    const std::vector<SignStrokes> areas = {{body}, {line(150, 218, 200, 216)}, {line(230, 200, 232, 300)}};
    EXPECT_EQ(recogniseAreas(*model, areas), (RecogniserReply{0, 5, 1, -1, -1, -1, -1, 0, -1}));
}

TEST(RecogniserGolden, AStrokeOfTheNextSignInTheAreaBefore) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    // The open top of a 4 run into the 1 before it (the board joined the two),
    // its stem apart: read together the 1 and that stroke looked like a 4.
    SignStroke open = line(140, 200, 101, 262);
    const SignStroke bar = line(101, 262, 150, 262);
    open.insert(open.end(), bar.begin() + 1, bar.end());
    const std::vector<SignStrokes> areas = {{line(100, 200, 102, 300), open}, {line(168, 215, 168, 300)}};
    EXPECT_EQ(recogniseAreas(*model, areas), (RecogniserReply{0, 1, 4, -1, -1, -1, -1, 0, -1}));
}

TEST(RecogniserGolden, ACommaOfTwoStrokesIsOneSign) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    SignStroke zero;
    for (int i = 0; i <= 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        zero.push_back({220 - 34 * std::sin(a), 250 - 50 * std::cos(a)});
    }
    // Two short ticks low between the digits: each alone might read as a 1.
    const std::vector<SignStrokes> areas = {
        {line(100, 200, 108, 300)}, {line(140, 285, 137, 310), line(146, 285, 143, 310)}, {zero}};
    EXPECT_EQ(recogniseAreas(*model, areas), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, 1}));
}

TEST(RecogniserGolden, AStrokeBrokenInTwoIsOneSign) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    // A finger lost the glass for a frame halfway down a 1: the board keeps the
    // halves apart, as a 1 over a comma-sized tick.
    const SignStrokes upper = {line(150, 200, 144, 262)}, lower = {line(143, 284, 138, 320)};
    EXPECT_EQ(recogniseAreas(*model, {upper, lower}), (RecogniserReply{0, 1, -1, -1, -1, -1, -1, 0, -1}));
    SignStroke zero;
    for (int i = 0; i <= 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        zero.push_back({220 - 30 * std::sin(a), 260 - 60 * std::cos(a)});
    }
    EXPECT_EQ(recogniseAreas(*model, {upper, lower, {zero}}), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, -1}));
    // A comma set down beside a 1's foot does not go on from it.
    const SignStrokes one = {line(150, 200, 142, 320)}, comma = {line(160, 312, 154, 336)};
    EXPECT_EQ(recogniseAreas(*model, {one, comma, {zero}}), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, 1}));
}

namespace {

// A shaky hand: every point moved by a wave across the sign, `amp` of its
// height, `waves` of them from top to foot.
SignStrokes shaken(SignStrokes sign, double amp, double waves) {
    double left = 1e9, top = 1e9, bottom = -1e9;
    for (const SignStroke& st : sign)
        for (const auto& p : st) left = std::min(left, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const double h = bottom - top;
    for (SignStroke& st : sign)
        for (auto& p : st) {
            const double x = p.x, y = p.y;
            p.x = x + amp * h * std::sin(waves * 2 * M_PI * (y - top) / h + 1);
            p.y = y + amp * h * std::cos(waves * 2 * M_PI * (x - left) / h + 1);
        }
    return sign;
}

}  // namespace

TEST(RecogniserGolden, AShakyHandsSignsAreRead) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    SignStroke one, zero;
    for (int i = 0; i <= 60; ++i) one.push_back({150 - 0.1 * i, 200 + 2.0 * i});
    for (int i = 0; i <= 80; ++i) {
        const double a = 2 * M_PI * i / 80;
        zero.push_back({230 - 32 * std::sin(a), 260 - 60 * std::cos(a)});
    }
    for (const double waves : {2.5, 3.5}) {
        const SignStrokes wavyOne = shaken({one}, 0.045, waves), wavyZero = shaken({zero}, 0.045, waves);
        EXPECT_EQ(recogniseAreas(*model, {wavyOne}), (RecogniserReply{0, 1, -1, -1, -1, -1, -1, 0, -1})) << waves;
        EXPECT_EQ(recogniseAreas(*model, {wavyOne, wavyZero}), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, -1}))
            << waves;
    }
}

TEST(RecogniserGolden, AStrokeGoneOverAgainIsNoNewSign) {
    auto model = embeddedModel();
    ASSERT_TRUE(model);
    // A child went over the middle of a 1 again, a few units aside: one 1,
    // not 11, and a 0 after it makes 10.
    const SignStrokes mended = {line(150, 200, 149, 320), line(152.5, 220, 152, 310)};
    EXPECT_EQ(recogniseAreas(*model, {mended}), (RecogniserReply{0, 1, -1, -1, -1, -1, -1, 0, -1}));
    SignStroke zero;
    for (int i = 0; i <= 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        zero.push_back({220 - 30 * std::sin(a), 260 - 60 * std::cos(a)});
    }
    EXPECT_EQ(recogniseAreas(*model, {mended, {zero}}), (RecogniserReply{0, 1, 0, -1, -1, -1, -1, 0, -1}));
}
