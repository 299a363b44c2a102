#pragma once
// Command-line numbers of the developer tools: a whole number within a range, or
// a message naming the argument and saying what is wrong with it.
#include <string>

namespace tool_args {

bool wholeNumber(const std::string& name, const char* text, long long low, long long high, long long& out,
                 std::string& error);

}  // namespace tool_args
