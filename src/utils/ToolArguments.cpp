#include "utils/ToolArguments.h"

#include <charconv>
#include <cstring>

namespace tool_args {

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

}  // namespace tool_args
