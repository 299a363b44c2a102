/*
 * Runs small JSON requests through recogniseSignAreas with one tiny model and compares the
 * nine-number replies. The model's reading is fixed, so what the tests vary is the parsing, the
 * grouping of strokes into signs, the composed reply and the cache. A request is an array of areas
 * whose strokes are flat lists of x, y pairs; one that yields no number must give NOT_RECOGNISED.
 */
#include "recogniser/Recogniser.h"

#include <gtest/gtest.h>

#include "TinyBlock.h"

namespace {

// The tiny block reads every sign as a confident 9.
const RecogniserModel& tinyModel() {
    static const RecogniserModel m = *RecogniserModel::load(test_block::tinyBlock());
    return m;
}

nlohmann::json area(std::vector<std::vector<double>> strokes, double left) {
    return {{"strokes", strokes}, {"left", left}, {"top", 0}, {"right", left + 50}, {"bottom", 100}, {"highlight", 999}};
}

}  // namespace

TEST(Recogniser, ReadsWellFormedRequests) {
    nlohmann::json req = nlohmann::json::array();
    req.push_back(area({{100, 100, 110, 150, 120, 200}}, 88));
    // 0 for a reading, the digit 9, five empty places at -1, 0 for no minus and -1 for no comma.
    EXPECT_EQ(recogniseSignAreas(tinyModel(), req), (RecogniserReply{0, 9, -1, -1, -1, -1, -1, 0, -1}));
    req.push_back(area({{200, 100, 210, 150, 220, 200}, {205, 120, 215, 120}}, 188));
    // The second area's strokes span x 200 to 220 and 205 to 215, so they stay one sign and add a
    // single 9.
    EXPECT_EQ(recogniseSignAreas(tinyModel(), req), (RecogniserReply{0, 9, 9, -1, -1, -1, -1, 0, -1}));
    // Seven digits are no number.
    nlohmann::json seven = nlohmann::json::array();
    // The signs are 10 wide and start 100 apart, so they stay seven, one more than the reply has
    // digit places.
    for (int i = 0; i < 7; ++i) seven.push_back(area({{100.0 + 100 * i, 100, 110.0 + 100 * i, 200}}, 88 + 100 * i));
    EXPECT_EQ(recogniseSignAreas(tinyModel(), seven), SignLayout::NOT_RECOGNISED);
}

TEST(Recogniser, MalformedRequestsAreNotRecognised) {
    const nlohmann::json cases[] = {
        nullptr,
        42,
        "[]",
        nlohmann::json::array(),
        nlohmann::json::array({1, 2, 3}),
        nlohmann::json::array({nlohmann::json::object()}),
        nlohmann::json::array({{{"strokes", 5}}}),
        nlohmann::json::array({{{"strokes", nlohmann::json::array()}}}),
        nlohmann::json::array({{{"strokes", {{"a", "b"}}}}}),
        nlohmann::json::array({{{"strokes", {{1}}}}}),
    };
    for (const auto& c : cases) EXPECT_EQ(recogniseSignAreas(tinyModel(), c), SignLayout::NOT_RECOGNISED) << c.dump();

    // Coordinates at the ends of the double range draw nothing rather than overflow.
    nlohmann::json huge = nlohmann::json::array({area({{-1e308, 0, 1e308, 1e308}}, 0)});
    const RecogniserReply r = recogniseSignAreas(tinyModel(), huge);
    EXPECT_TRUE(r[0] == 0 || r[0] == 10);
    // The width, 2e308, is beyond the largest double (about 1.8e308) and becomes infinite; a NaN
    // from scaling by it would fail the comparison with 0.
    auto img = SignImage::draw({{{-1e308, 0}, {1e308, 1e308}}}, tinyModel().imageParams());
    for (float v : img) EXPECT_EQ(v, 0.0f);

    // A flood of areas is answered at once.
    nlohmann::json flood = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) flood.push_back(area({{10.0 * i, 100, 10.0 * i + 1, 101}}, 10.0 * i));
    EXPECT_EQ(recogniseSignAreas(tinyModel(), flood), SignLayout::NOT_RECOGNISED);
}

TEST(Recogniser, SkipsBrokenStrokesButKeepsTheRest) {
    // One bad stroke in an area, an odd trailing number in another: both areas still count.
    nlohmann::json req = nlohmann::json::parse(R"([
        {"strokes": [[100, 100, 110, 200], [1, "x"]]},
        {"strokes": [[300, 100, 310, 200, 320]]},
        {"strokes": [[]]}
    ])");
    auto areas = parseSignAreas(req);
    // The third area's only stroke is empty, so the whole area is dropped.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].size(), 1u);
    // Five numbers make two points, (300, 100) and (310, 200); the 320 has no y and is left out.
    EXPECT_EQ(areas[1][0].size(), 2u);
    EXPECT_EQ(recogniseSignAreas(tinyModel(), req), (RecogniserReply{0, 9, 9, -1, -1, -1, -1, 0, -1}));
}

TEST(Recogniser, CacheGivesTheSameReadingAndReadsEachAreaOnce) {
    nlohmann::json req = nlohmann::json::array();
    req.push_back(area({{100, 100, 110, 150, 120, 200}}, 88));
    req.push_back(area({{200, 100, 210, 150, 220, 200}}, 188));
    SignCache cache;
    const RecogniserReply plain = recogniseSignAreas(tinyModel(), req);
    EXPECT_EQ(recogniseSignAreas(tinyModel(), req, &cache), plain);
    EXPECT_EQ(cache.hits(), 0u);
    req.push_back(area({{300, 100, 310, 150, 320, 200}}, 288));
    EXPECT_EQ(recogniseSignAreas(tinyModel(), req, &cache), recogniseSignAreas(tinyModel(), req));
    EXPECT_EQ(cache.hits(), 2u);  // only the new area was read
    // Beyond its capacity the least recently used areas go; readings stay right.
    for (size_t i = 0; i < SignCache::CAPACITY + 5; ++i) {
        // At i = 0 this is the first area from above again; after that the first x differs each
        // time, which brings CAPACITY + 4 new areas.
        nlohmann::json one = nlohmann::json::array({area({{100.0 + i, 100, 110, 150, 120, 200}}, 88)});
        EXPECT_EQ(recogniseSignAreas(tinyModel(), one, &cache), recogniseSignAreas(tinyModel(), one));
    }
}
