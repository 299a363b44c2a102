/*
 * Checks the argument helpers of the tools: whole numbers within a range, and lines or writer
 * names read from plain and xz-packed files. Failures are judged by the returned flag together
 * with the exact message, which names the argument or the path.
 */
#include "utils/ToolArguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Compression.h"

// Text that is no number and a number out of range get different messages. 4294967456 is 2^32 +
// 160, so cutting it to 32 bits would turn it into an acceptable 160; the twenty-digit number does
// not fit a long long either.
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

TEST(ToolArguments, LinesOfPlainAndPackedFilesAndWriterLists) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("inksums-tool-args-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string text = "{\"label\": \"1\"}\n\nab/cd\n";
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is used.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return (dir / name).string();
    };
    const std::vector<uint8_t> plain(text.begin(), text.end());
    const std::string plainPath = write("signs.jsonl", plain), packedPath = write("signs.jsonl.xz", pf::compressXz(plain));
    // The broken file holds plain text under an .xz name, so unpacking it has to fail.
    const std::string brokenPath = write("broken.jsonl.xz", plain), missingPath = (dir / "none.jsonl").string();
    struct Case {
        std::string path;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {plainPath, true, ""},
        {packedPath, true, ""},
        {brokenPath, false, "cannot unpack " + brokenPath},
        {missingPath, false, "cannot read " + missingPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> lines;
        std::string error;
        EXPECT_EQ(tool_args::readLines(c.path, lines, error), c.ok);
        EXPECT_EQ(error, c.error);
        if (c.ok) {
            // The empty line in the middle is kept, while the newline at the end does not add a
            // fourth line.
            EXPECT_EQ(lines, (std::vector<std::string>{"{\"label\": \"1\"}", "", "ab/cd"}));
        }
    }

    std::set<std::string> writers;
    std::string error;
    ASSERT_TRUE(tool_args::readWriters(plainPath, writers, error));
    EXPECT_EQ(writers, (std::set<std::string>{"{\"label\": \"1\"}", "ab/cd"}));  // the empty line passed over
    EXPECT_FALSE(tool_args::readWriters(missingPath, writers, error));
    EXPECT_EQ(error, "cannot read " + missingPath);
    fs::remove_all(dir);
}
