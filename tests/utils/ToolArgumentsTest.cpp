#include "utils/ToolArguments.h"

#include <gtest/gtest.h>

TEST(ToolArguments, WholeNumbersInRangeOrAMessageNamingTheArgument) {
    struct Case {
        const char* text;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {"187", true, ""},
        {"0", true, ""},
        {"1000", true, ""},
        {"1001", false, "--mode: '1001' is out of range (0 to 1000)"},
        {"-1", false, "--mode: '-1' is out of range (0 to 1000)"},
        {"4294967456", false, "--mode: '4294967456' is out of range (0 to 1000)"},
        {"99999999999999999999", false, "--mode: '99999999999999999999' is out of range (0 to 1000)"},
        {"", false, "--mode: '' is not a whole number (0 to 1000)"},
        {"12x", false, "--mode: '12x' is not a whole number (0 to 1000)"},
        {"1.5", false, "--mode: '1.5' is not a whole number (0 to 1000)"},
        {" 5", false, "--mode: ' 5' is not a whole number (0 to 1000)"},
    };
    for (const Case& c : cases) {
        long long v = -7;
        std::string error;
        EXPECT_EQ(tool_args::wholeNumber("--mode", c.text, 0, 1000, v, error), c.ok) << c.text;
        EXPECT_EQ(error, c.message);
    }
}
