/*
 * Parses arguments and loads input files for command-line tools. Failures come back as false with
 * a message, except in optionValue(), which ends the program.
 */
#include "utils/ToolArguments.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Compression.h"

namespace tool_args {

// Use out only after true, as it may be written on failure too. "12x" stops the parse early and is
// no whole number, and neither is "+5", since from_chars takes no plus sign; a number too big for
// long long is reported as out of range.
bool wholeNumber(const std::string& name, const char* text, long long low, long long high, long long& out,
                 std::string& error) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    const std::string range = " (" + std::to_string(low) + " to " + std::to_string(high) + ")";
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && ptr == end && (out < low || out > high))) {
        error = name + ": '" + text + "' is out of range" + range;
        return false;
    }
    if (ec != std::errc() || ptr != end || ptr == text) {
        error = name + ": '" + text + "' is not a whole number" + range;
        return false;
    }
    return true;
}

std::string optionValue(int argc, char** argv, int& i) {
    if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        std::exit(2);
    }
    // Taken as it stands, even if it looks like another option.
    return argv[++i];
}

bool readBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    // Replaces what the vector held, whereas readLines() and readWriters() add to their
    // containers.
    bytes.assign(std::istreambuf_iterator<char>(f), {});
    return true;
}

bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readBytes(path, bytes, error)) return false;
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".xz") == 0) {
        auto text = pf::decompressLzma(bytes);
        if (!text) {
            error = "cannot unpack " + path;
            return false;
        }
        bytes = std::move(*text);
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // A newline at the end of the text adds no empty last line, but empty lines in between are
    // kept.
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return true;
}

bool readWriters(const std::string& path, std::set<std::string>& writers, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    for (std::string w; std::getline(f, w);)
        if (!w.empty()) writers.insert(w);
    return true;
}

}  // namespace tool_args
