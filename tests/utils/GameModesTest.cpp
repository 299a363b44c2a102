/*
 * Checks the table of game modes for complete ids, unique names and the right game type, and pins
 * individual values. The first test walks the whole table and probes ids outside it, the second
 * derives the game type from the spelling of each name, and the third compares chosen ids and
 * constants with fixed numbers.
 */
#include "utils/GameModes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The range 0 to 282 has 283 ids, and leaving out 166 makes 282 entries.
TEST(GameModes, CoversZeroTo282Without166) {
    auto modes = allGameModes();
    ASSERT_EQ(modes.size(), 282u);
    std::set<int> ids;
    std::set<std::string> names;
    // Starts below the first id so that 0 passes the strictly greater test, which rules out both
    // disorder and duplicates.
    int prev = -1;
    for (const GameModeInfo& m : modes) {
        EXPECT_GT(m.id, prev) << "table must be sorted and free of duplicates";
        prev = m.id;
        ids.insert(m.id);
        names.insert(m.name);
    }
    EXPECT_EQ(names.size(), 282u);
    for (int id = 0; id <= 282; ++id) EXPECT_EQ(ids.count(id), id == 166 ? 0u : 1u) << id;
    // The gap and the ids just outside both ends give -1, and the gap has no name either.
    EXPECT_EQ(gameTypeOfMode(166), -1);
    EXPECT_EQ(gameModeName(166), nullptr);
    EXPECT_EQ(gameTypeOfMode(-1), -1);
    EXPECT_EQ(gameTypeOfMode(283), -1);
}

TEST(GameModes, NamesCarryTheirGameType) {
    for (const GameModeInfo& m : allGameModes()) {
        std::string n = m.name;
        // Ids 0 to 6 belong to game type 1 and are checked by id, without reading a type from the
        // name.
        if (m.id <= 6) {
            EXPECT_EQ(m.gameType, 1) << n;
        } else if (n.rfind("MODE_REMAKE_", 0) == 0) {
            EXPECT_EQ(m.gameType, 43) << n;
            // The prefix is 12 characters long and the next three are the mode's own id, as in
            // MODE_REMAKE_233_MULTIPLICATION_1x.
            EXPECT_EQ(std::stoi(n.substr(12, 3)), m.id) << n;
        } else {
            // Stops on another prefix before stoi() could throw on text. The two digits after
            // "MODE_0" are the game type, so MODE_038_ gives 38.
            ASSERT_EQ(n.rfind("MODE_0", 0), 0u) << n;
            EXPECT_EQ(std::stoi(n.substr(6, 2)), m.gameType) << n;
        }
    }
}

// The ids of a game type need not be adjacent: 17 and 118 both belong to type 18.
TEST(GameModes, ScatteredGameTypesAndNamedValues) {
    struct Case { int id; int type; };
    const Case cases[] = {{0, 1},    {6, 1},    {7, 17},   {17, 18},  {118, 18}, {55, 24},  {59, 24},
                          {122, 24}, {123, 24}, {69, 26},  {82, 26},  {204, 26}, {214, 26}, {119, 23},
                          {121, 23}, {120, 21}, {124, 27}, {165, 38}, {167, 38}, {203, 36}, {215, 43},
                          {282, 43}};
    for (const Case& c : cases) EXPECT_EQ(gameTypeOfMode(c.id), c.type) << c.id;

    // The topic lines of the shipped configuration, and names kept as they are spelt.
    static_assert(GameEngineModes::MODE_038_ADD_FRAC_WITH_LIKE_DENOM == 160);
    static_assert(GameEngineModes::MODE_038_ADD_FRAC_WITH_UNLIKE_DENOM == 164);
    static_assert(GameEngineModes::MODE_041_ADD_FRAC_WITH_LIKE_DENOM == 187);
    static_assert(GameEngineModes::MODE_041_ADD_FRAC_WITH_UNLIKE_DENOM == 188);
    static_assert(GameEngineModes::MODE_035_ADD_FRAC_WITH_DENOM_10_100 == 138);
    static_assert(GameEngineModes::MODE_041_WRITE_FRAC_LOWEST_TERMS == 186);
    static_assert(GameEngineModes::MODE_026_DVISION_6_7_8_9 == 70);
    static_assert(GameEngineModes::MODE_027_SUBRACT_DECIMALS == 87);
    static_assert(GameEngineModes::MODE_035_SUBTACT_FRAC_WITH_LIKE_DENOM == 133);
    static_assert(GameEngineModes::MODE_035_SUBTRAC_FRAC_WITH_UNLIKE_DENOM == 137);
    static_assert(GameEngineModes::MODE_038_SUBTRAC_FRAC_WITH_LIKE_DENOM == 161);
    static_assert(GameEngineModes::MODE_041_CONVERT_FRAC_TO_DECINALS == 195);
    static_assert(GameEngineModes::MODE_REMAKE_233_MULTIPLICATION_1x == 233);
    EXPECT_STREQ(gameModeName(168), "MODE_038_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM");
}
